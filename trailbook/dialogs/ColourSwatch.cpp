/*
 * Paints a frame in a colour held as one packed number and lets the user replace it through the
 * platform's colour dialog. A click and Tab focus lead to the same chooser, and only a confirmed
 * choice emits the signal; setting the colour from code stays silent.
 */
#include "trailbook/dialogs/ColourSwatch.h"

#include <QColorDialog>
#include <QFocusEvent>

namespace trailbook {

ColourSwatch::ColourSwatch(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setMinimumSize(60, 20);
}

void ColourSwatch::setColour(int rgb)
{
    m_colour = rgb;
    QPalette p = palette();
    // 255 gives pure red, 65280 pure green.
    p.setColor(QPalette::Window, QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    setPalette(p);
}

void ColourSwatch::mousePressEvent(QMouseEvent*)
{
    choose();
}

void ColourSwatch::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        choose();
}

void ColourSwatch::choose()
{
    const QColor current(m_colour & 0xFF, (m_colour >> 8) & 0xFF, (m_colour >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(current, this);
    // Cancel gives an invalid colour: the old one stays and no signal goes out.
    if (!chosen.isValid())
        return;
    setColour(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    emit colourChosen();
}

} // namespace trailbook
