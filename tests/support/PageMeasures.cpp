/*
 * Scans a page pixel by pixel and unites those near the wanted colour into one rectangle.
 */
#include "support/PageMeasures.h"

namespace testkit {

QRect ColourBox(const QImage& page, const QColor& colour)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The bound is exclusive: a difference of 29 counts, 30 does not.
            if (qAbs(c.red() - colour.red()) < 30 && qAbs(c.green() - colour.green()) < 30
                && qAbs(c.blue() - colour.blue()) < 30)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace testkit
