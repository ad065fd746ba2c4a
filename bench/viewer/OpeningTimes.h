#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace bench {

/// How long a wait for the viewer gives it before the round counts as failed.
constexpr qint64 kGiveUpMs = 20000;

/// Times one opening of the viewer, as an event filter on the application: the first paint
/// of any widget outside the owner's window (the viewer shows something) and the end of the
/// image control's first paint of a picture (picturePainted() is connected to its
/// ImageView::picturePainted).
class PaintWatch : public QObject
{
public:
    QElapsedTimer clock;
    QWidget* owner = nullptr;
    double windowMs = -1;
    double pictureMs = -1;
    QByteArray marker; ///< opened (and failing) once the picture is painted, for strace
    QWidget* view = nullptr;
    bool timeNextPaint = false; ///< time the view's next paint (the whole picture's first)
    QElapsedTimer paintClock;
    double paintMs = -1;

    void picturePainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// Sleeps in the event loop between events until condition holds, as the program's own loop
/// does (a loop that polled would take a core from the decode it waits for); false after
/// kGiveUpMs.
bool WaitFor(const std::function<bool()>& condition);

/// The peer: libjpeg-turbo reading the file and decoding it with tjDecompress2 at
/// eighths/8 (accurate IDCT, BGRX), in milliseconds; -1 on failure.
double TurboDecodeMs(const QString& photo, int eighths);

double Median(std::vector<double> values);
/// "min-max (median m)" with one decimal.
QString Range(std::vector<double> values);

} // namespace bench
