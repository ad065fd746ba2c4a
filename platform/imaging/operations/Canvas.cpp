/*
 * Shears, crops, fills, merges and labels images, returning a new image and leaving the one passed
 * in unchanged. Fill, Combine and DrawText paint on a WorkCopy() and pass it through BackTo() with
 * the input's format. Combine is the core of region work: it clips the target to both bitmaps,
 * then copies or adds pixels under an optional mask, and LimitToRegion uses it to confine a
 * finished change. TextSize and DrawText share stampFont(), so the measured and the drawn text
 * agree.
 */
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <cmath>

#include "platform/imaging/operations/Operations.h"
#include "platform/imaging/operations/PixelWork.h"

namespace platform::imaging::operations {

using namespace detail;

namespace {

// The region as coverage over area (image pixels): 255 where a pixel's centre lies inside.
QImage regionMask(const QPainterPath& region, const QRect& area)
{
    QImage mask(area.size(), QImage::Format_Grayscale8);
    if (mask.isNull())
        return {};
    mask.fill(0);
    QPainter painter(&mask);
    // Moves the area's top left corner to the mask's origin, because the region is given in image
    // coordinates while the mask covers just the area.
    painter.translate(-area.topLeft());
    painter.fillPath(region, Qt::white);
    return mask;
}

// Adds channel by channel and stops at 255, so 200 + 100 gives 255 instead of spilling into the
// next channel. Alpha stays that of the pixel below.
QRgb added(QRgb under, QRgb over)
{
    return qRgba(std::min(255, qRed(under) + qRed(over)), std::min(255, qGreen(under) + qGreen(over)),
                 std::min(255, qBlue(under) + qBlue(over)), qAlpha(under));
}

QFont stampFont(const TextStamp& stamp)
{
    QFont font(stamp.family);
    // Points at 96 pixels per inch, whatever the screen: 18 points are 24 pixels.
    font.setPixelSize(std::max(1, int(std::lround(stamp.pointSize * 96.0 / 72.0))));
    font.setBold(stamp.bold);
    font.setItalic(stamp.italic);
    return font;
}

} // namespace

// Accepts -45 to 45 degrees, a slope between -1 and 1, and gives a null image beyond that. The
// canvas grows to hold the slanted picture: 100 x 50 pixels sheared horizontally by 45 degrees
// need 150 x 50. The corners left bare show fill.
QImage Shear(const QImage& image, int hundredthsOfDegree, bool horizontal, QRgb fill)
{
    if (image.isNull() || hundredthsOfDegree < -4500 || hundredthsOfDegree > 4500)
        return {};
    const double slope = std::tan(hundredthsOfDegree / 100.0 * M_PI / 180.0);
    const QTransform shear = horizontal ? QTransform().shear(slope, 0) : QTransform().shear(0, slope);
    const QRectF bounds = shear.mapRect(QRectF(image.rect()));
    QImage canvas = NewImage(bounds.toAlignedRect().size(),
                             image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (canvas.isNull())
        return {};
    canvas.fill(fill);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A negative angle pushes the picture to negative coordinates, and this shift brings it back
    // onto the canvas. The shear must be combined with it (true below), since replacing the
    // transform would drop the shift.
    painter.translate(-bounds.topLeft());
    painter.setTransform(shear, true);
    painter.drawImage(QPointF(0, 0), image);
    return canvas;
}

QImage Trim(const QImage& image, const QRect& rect)
{
    // A rectangle reaching over the edge is cut to the image: 30 x 30 at (-10, -10) leaves 20 x
    // 20. One wholly outside gives a null image.
    const QRect inside = rect.normalized() & image.rect();
    if (image.isNull() || inside.isEmpty())
        return {};
    return image.copy(inside);
}

QImage Fill(const QImage& image, QRgb colour)
{
    QImage result = WorkCopy(image);
    if (result.isNull())
        return {};
    result.fill(image.hasAlphaChannel() ? colour : (colour | 0xff000000u));
    return BackTo(image.format(), result);
}

QImage Combine(const QImage& image, const QRect& target, const QImage& source, QPoint sourceOrigin, CombineMode mode,
               const QPainterPath& region)
{
    if (mode != CombineMode::Add && mode != CombineMode::Replace)
        return {};
    QImage result = WorkCopy(image);
    if (result.isNull() || source.isNull())
        return result.isNull() ? QImage() : BackTo(image.format(), result);
    // Kept inside both bitmaps: only pixels that exist in the destination and in the source.
    const QPoint shift = target.topLeft() - sourceOrigin;
    // shift leads from source to destination coordinates. With target at (50, 40) and sourceOrigin
    // (10, 0) it is (40, 40), so destination pixel (50, 40) reads source pixel (10, 0).
    // Intersecting with the moved source rectangle keeps the row reads below in bounds.
    QRect area = target.normalized() & result.rect() & source.rect().translated(shift);
    if (!region.isEmpty())
        area &= region.boundingRect().toAlignedRect();
    if (area.isEmpty())
        return BackTo(image.format(), result);
    // Both images need the same pixel layout, as the loop reads their rows as QRgb.
    const QImage over = source.convertToFormat(result.format());
    const QImage mask = region.isEmpty() ? QImage() : regionMask(region, area);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* out = Row(result, y);
        const QRgb* in = Row(over, y - shift.y());
        const uchar* covered = mask.isNull() ? nullptr : mask.constScanLine(y - area.top());
        for (int x = area.left(); x <= area.right(); ++x) {
            if (covered && covered[x - area.left()] < 128)
                continue;
            const QRgb s = in[x - shift.x()];
            out[x] = mode == CombineMode::Add ? added(out[x], s) : s;
        }
    }
    return BackTo(image.format(), result);
}

// Takes the changed pixels inside the region and the original ones outside. An empty region means
// no limit, and images of different size cannot be matched pixel by pixel; in both cases changed
// is returned as it is.
QImage LimitToRegion(const QImage& original, const QImage& changed, const QPainterPath& region)
{
    if (region.isEmpty() || changed.isNull() || original.size() != changed.size())
        return changed;
    QImage limited = Combine(original, original.rect(), changed, QPoint(0, 0), CombineMode::Replace, region);
    return limited.format() == changed.format() ? limited : limited.convertToFormat(changed.format());
}

QSize TextSize(const TextStamp& stamp)
{
    const QFontMetrics metrics(stampFont(stamp));
    return {metrics.horizontalAdvance(stamp.text), metrics.height()};
}

QImage DrawText(const QImage& image, const TextStamp& stamp, QPoint topLeft)
{
    QImage result = WorkCopy(image);
    if (result.isNull())
        return {};
    QPainter painter(&result);
    painter.setFont(stampFont(stamp));
    // QColor::fromRgb ignores the alpha of the value, so the text is drawn opaque.
    painter.setPen(QColor::fromRgb(stamp.colour));
    painter.drawText(QRect(topLeft, TextSize(stamp)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, stamp.text);
    // Painting must be finished before the image is handed on for conversion.
    painter.end();
    return BackTo(image.format(), result);
}

} // namespace platform::imaging::operations
