#pragma once

#include <QDialog>
#include <QImage>

#include "viewer/histogram/HistogramModel.h"

class QLabel;
class QRadioButton;

namespace viewer {

/// "Image Histogram": the 256 levels of one channel of a picture as vertical lines scaled to
/// the most frequent level, with the channel chosen by its option buttons.
class HistogramDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HistogramDialog(QImage picture, QWidget* owner = nullptr);

    const HistogramDrawing& drawing() const { return m_drawing; }
    /// Draws channel k (0 master, 1 red, 2 green, 3 blue), as choosing its option does.
    void showChannel(int k);

private:
    QImage m_picture;
    HistogramDrawing m_drawing;
    QWidget* m_hist = nullptr;
    QLabel* m_yMax = nullptr;
    QLabel* m_yMaxDiv2 = nullptr;
    QRadioButton* m_channels[4] = {};
};

} // namespace viewer
