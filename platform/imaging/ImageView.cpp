/*
 * Draws a held image, or a preview standing in for it, and turns mode, zoom and scroll state into
 * one target rectangle. Setters store their value, most clamp the scroll position again, and
 * changed() schedules a repaint unless automatic repainting is off. paintEvent() takes the
 * rectangle from imageRect() and either copies a cached reduced picture or enlarges just the
 * visible source part. The cache must be dropped whenever the pixels change, because its key holds
 * only a size.
 */
#include "platform/imaging/ImageView.h"

#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace platform::imaging {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
    // Qt then does not clear the background first, so paintEvent() has to fill the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::setImage(const Image& image, const QImage& reduced)
{
    m_image = image;
    // Has to come before the reduced picture is stored, since it empties that cache.
    imageChanged();
    if (!reduced.isNull()) {
        m_reduced = reduced;
        m_reducedKey = (qint64(reduced.width()) << 32) | reduced.height();
    }
}

QImage ImageView::reduced(const QImage& pixels, QSize size)
{
    return pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ImageView::imageChanged()
{
    m_preview = QImage();
    m_reduced = QImage();
    m_reducedKey = 0;
    clampScroll();
    changed();
}

void ImageView::setPreview(const QImage& preview, QSize fullSize)
{
    // shownPixels() and sourceSize() prefer the held image, so it must go for the preview to show.
    m_image.clear();
    m_preview = preview;
    m_previewFullSize = fullSize.isValid() ? fullSize : preview.size();
    m_reduced = QImage();
    m_reducedKey = 0;
    changed();
}

void ImageView::setPaintSizeMode(int mode)
{
    // Any code other than 3 or 4 becomes Normal.
    m_mode = (mode == Fit || mode == Zoom) ? mode : Normal;
    if (m_mode == Fit)
        m_fitDecides = true;
    clampScroll();
    changed();
}

void ImageView::setZoomFactor(double percent)
{
    m_zoom = qBound(kMinZoom, percent, kMaxZoom);
    m_fitDecides = false;
    clampScroll();
    changed();
}

void ImageView::setScrollEnabled(bool on)
{
    m_scroll = on;
    clampScroll();
    changed();
}

void ImageView::scrollTo(QPoint position)
{
    m_scrollPos = position;
    clampScroll();
    changed();
}

void ImageView::setAutoRepaint(bool on)
{
    m_autoRepaint = on;
    if (on)
        update();
}

void ImageView::setAutoDisplayRect(bool on)
{
    m_autoDisplay = on;
    clampScroll();
    changed();
}

// With scrolling on, an 800 x 600 image fitted into a 400 x 400 control lies at (0, 50) with scale
// 0.5. Choosing 100 x 100 at (100, 100) gives origin (200, 100) in image pixels, enlarge 4, zoom
// 200 and scroll position (400, 200).
bool ImageView::zoomToRect(const QRect& area)
{
    const QRect shown = imageRect();
    const QRect target = area & shown;
    if (target.isEmpty() || sourceSize().isEmpty())
        return false;
    const double scale = double(shown.width()) / sourceSize().width();
    const QPointF origin = QPointF(target.topLeft() - shown.topLeft()) / scale;
    const double enlarge = std::min(double(width()) / target.width(), double(height()) / target.height());
    m_autoDisplay = true;
    setZoomFactor(scale * enlarge * 100);
    // Uses m_zoom rather than the computed factor, because setZoomFactor() may have bounded it.
    scrollTo((origin * m_zoom / 100).toPoint());
    return true;
}

void ImageView::changed()
{
    if (m_autoRepaint)
        update();
}

QSize ImageView::sourceSize() const
{
    if (!m_image.isNull())
        return QSize(m_image.width(), m_image.height());
    return m_preview.isNull() ? QSize() : m_previewFullSize;
}

QSize ImageView::displaySize() const
{
    if (!m_autoDisplay)
        return size();
    return displayedSize(sourceSize(), size(), fitsToControl(), m_zoom);
}

QSize ImageView::displayedSize(QSize source, QSize control, bool fits, double zoom)
{
    if (fits)
        return source.scaled(control, Qt::KeepAspectRatio);
    // At least one pixel each way, so a tiny zoom never yields an empty size.
    return QSize(qMax(1, int(source.width() * zoom / 100)), qMax(1, int(source.height() * zoom / 100)));
}

void ImageView::clampScroll()
{
    // Without a picture or with scrolling off the range collapses to 0, which resets the position.
    // Otherwise a 1000-pixel-wide display in a 400-pixel control scrolls from 0 to 600.
    const QSize shown = sourceSize().isEmpty() || !m_scroll ? QSize() : displaySize();
    m_scrollPos.setX(qBound(0, m_scrollPos.x(), qMax(0, shown.width() - width())));
    m_scrollPos.setY(qBound(0, m_scrollPos.y(), qMax(0, shown.height() - height())));
}

QRect ImageView::imageRect() const
{
    if (sourceSize().isEmpty())
        return {};
    if (!m_autoDisplay)
        return rect();
    const QSize shown = displaySize();
    if (fitsToControl())
        return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    return QRect(-m_scrollPos, shown);
}

void ImageView::resizeEvent(QResizeEvent*)
{
    // A larger control shortens the scroll range, so the old position may lie past its end.
    clampScroll();
}

void ImageView::wheelEvent(QWheelEvent* event)
{
    if (!m_scroll || fitsToControl()) {
        event->ignore();
        return;
    }
    // A usual wheel notch reports 120, which moves the picture 60 pixels.
    const QPoint step = event->angleDelta() / 2;
    const bool across = event->modifiers().testFlag(Qt::ShiftModifier);
    scrollTo(m_scrollPos - (across ? QPoint(step.y(), step.x()) : step));
}

const QImage& ImageView::shownPixels() const
{
    return m_image.isNull() ? m_preview : m_image.pixels();
}

// A picture drawn smaller than it is gets reduced once per displayed size, so that
// repaints while scrolling or after a resize only copy pixels.
const QImage& ImageView::reducedPixels(QSize size) const
{
    // Width in the upper 32 bits and height in the lower make one comparable number per size.
    const qint64 key = (qint64(size.width()) << 32) | size.height();
    if (m_reducedKey != key || m_reduced.isNull()) {
        m_reduced = reduced(shownPixels(), size);
        m_reducedKey = key;
    }
    return m_reduced;
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    const QImage& pixels = shownPixels();
    if (pixels.isNull())
        return;
    const QRect target = imageRect();
    const QRect visible = target & event->rect();
    if (visible.isEmpty())
        return;
    if (target.width() <= pixels.width() && target.height() <= pixels.height()) {
        const QImage& reduced = target.size() == pixels.size() ? pixels : reducedPixels(target.size());
        painter.drawImage(visible.topLeft(), reduced, visible.translated(-target.topLeft()));
        // Ended before the signal, so receivers run with no painter active on this widget.
        painter.end();
        emit picturePainted();
        return;
    }
    // Enlarged: only the source pixels under the visible part are scaled.
    const double sx = double(pixels.width()) / target.width();
    const double sy = double(pixels.height()) / target.height();
    // Control coordinates become source coordinates: 100 pixels shown 400 wide give sx 0.25, so 40
    // visible pixels read 10.
    const QRectF source((visible.x() - target.x()) * sx, (visible.y() - target.y()) * sy, visible.width() * sx,
                        visible.height() * sy);
    painter.drawImage(QRectF(visible), pixels, source);
    painter.end();
    emit picturePainted();
}

} // namespace platform::imaging
