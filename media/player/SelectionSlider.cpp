/*
 * Adds a highlighted band to a plain slider: setting a selection stores it and schedules a
 * repaint, which draws it over the base slider.
 */
#include "media/player/SelectionSlider.h"

#include <QPainter>
#include <QStyle>

namespace media {

SelectionSlider::SelectionSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
}

void SelectionSlider::setSelection(int start, int length)
{
    m_start = start;
    m_length = length;
    update();
}

void SelectionSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    // An empty range of values has no scale to place the band on.
    if (m_length <= 0 || maximum() <= minimum())
        return;
    auto at = [this](int value) { return QStyle::sliderPositionFromValue(minimum(), maximum(), value, width()); };
    QPainter painter(this);
    // With a range of 0 to 100 and a width of 200, start 25 and length 25 fill pixels 50 to 100. A
    // very short selection still gets one pixel.
    painter.fillRect(QRect(at(m_start), height() - 4, std::max(1, at(m_start + m_length) - at(m_start)), 3),
                     palette().highlight());
}

} // namespace media
