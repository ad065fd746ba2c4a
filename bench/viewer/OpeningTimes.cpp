/*
 * Times the opening of a viewer window and the decode it is compared with. The caller sets the
 * times to -1 and starts the clock, then WaitFor runs the event loop in which PaintWatch sees the
 * paints. Each time keeps its first value until the caller resets it. Median and Range sum up the
 * rounds.
 */
#include "bench/viewer/OpeningTimes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <fcntl.h>
#include <turbojpeg.h>
#include <unistd.h>

namespace bench {

void PaintWatch::picturePainted()
{
    // Ends the span that eventFilter began at the view's paint event; paintClock is invalid for
    // paints nobody asked to time.
    if (paintClock.isValid() && paintMs < 0)
        paintMs = paintClock.nsecsElapsed() / 1e6;
    if (pictureMs >= 0 || !clock.isValid())
        return;
    pictureMs = clock.nsecsElapsed() / 1e6;
    // A failed open gives -1, which close merely rejects, so the marker file need not exist.
    if (!marker.isEmpty())
        ::close(::open(marker.constData(), O_RDONLY));
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget && widget->window() != owner && clock.isValid() && windowMs < 0)
        windowMs = clock.nsecsElapsed() / 1e6;
    // The filter runs before the widget's own paint handler, so the clock covers the whole paint.
    if (event->type() == QEvent::Paint && watched == view && timeNextPaint) {
        timeNextPaint = false;
        paintClock.start();
    }
    return false;
}

bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    QTimer tick; // wakes the wait now and then to look at the clock
    tick.start(50);
    while (!condition()) {
        if (waited.elapsed() > kGiveUpMs)
            return false;
        // This sleeps until an event arrives; without the tick a silent program would never reach
        // the time limit.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double TurboDecodeMs(const QString& photo, int eighths)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(photo);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, sampling = 0, colours = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    tjDecompressHeader3(handle, data, (unsigned long)bytes.size(), &width, &height, &sampling, &colours);
    const tjscalingfactor factor{eighths, 8};
    // TJSCALED rounds up: a width of 4001 at 3/8 gives 1501.
    const int w = TJSCALED(width, factor), h = TJSCALED(height, factor);
    std::vector<unsigned char> pixels(size_t(w) * h * 4);
    const int status
        = tjDecompress2(handle, data, (unsigned long)bytes.size(), pixels.data(), w, w * 4, h, TJPF_BGRX, 0);
    tjDestroy(handle);
    return status == 0 ? clock.nsecsElapsed() / 1e6 : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // An even count takes the upper middle: 1, 2, 3, 4 gives 3.
    return values.empty() ? -1 : values[values.size() / 2];
}

QString Range(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return QStringLiteral("-");
    return QStringLiteral("%1-%2 (median %3)")
        .arg(values.front(), 0, 'f', 1)
        .arg(values.back(), 0, 'f', 1)
        .arg(Median(values), 0, 'f', 1);
}

} // namespace bench
