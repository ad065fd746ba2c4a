#pragma once

#include <QImage>
#include <QWidget>

#include "platform/imaging/Image.h"

namespace platform::imaging {

/// The visible image control: shows a held image in one of the kit's paint size modes.
///
/// Display rule: mode 4 always shows the image at the zoom factor; in modes 0 and 3,
/// whichever of "mode 3 set" and "zoom factor set" happened last decides between fitting
/// and the factor (mode 0 shows the factor, 100 until one is set). So a view set to fit
/// and then given a factor shows that factor while its mode still reads 3.
///
/// With scrolling on, an image larger than the control can be moved with the wheel
/// (Shift for across) or scrollTo(); the display rectangle is where the whole image lies
/// in control coordinates, the clip rectangle the part of the control it covers.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    /// 0 shows the image from the top left; 3 fits it into the control keeping its aspect
    /// ratio; 4 shows it at zoomFactor per cent.
    enum PaintSizeMode
    {
        Normal = 0,
        Fit = 3,
        Zoom = 4
    };

    /// The zoom factors the control accepts; a factor outside is brought inside.
    static constexpr double kMinZoom = 1;
    static constexpr double kMaxZoom = 3200;

    explicit ImageView(QWidget* parent = nullptr);

    Image& image() { return m_image; }
    const Image& image() const { return m_image; }
    /// reduced, when given, is reduced(image's pixels, its size), made beforehand (off the
    /// window's thread): a paint at that size then only copies it.
    void setImage(const Image& image, const QImage& reduced = {});
    /// The picture as the control shows it at a size smaller than its own.
    static QImage reduced(const QImage& pixels, QSize size);
    /// Replaces the held image's pixels in place (after an operation) and repaints.
    void imageChanged();
    /// Shows a reduced copy of a picture of fullSize until setImage() brings the picture
    /// itself: a large file can show at once while it is still being decoded.
    void setPreview(const QImage& preview, QSize fullSize);

    void setPaintSizeMode(int mode);
    int paintSizeMode() const { return m_mode; }
    void setZoomFactor(double percent);
    double zoomFactor() const { return m_zoom; }
    /// Whether the current display fits the image into the control (see the display rule).
    bool fitsToControl() const { return m_mode == Fit && m_fitDecides; }

    void setScrollEnabled(bool on);
    /// Moves the image so that this point of the displayed image is at the top left.
    void scrollTo(QPoint position);

    /// While off, changes to the image do not repaint (the kit's automatic repaint).
    void setAutoRepaint(bool on);
    void forceRepaint() { update(); }

    /// While off, the image fills the whole control whatever the mode and zoom factor say;
    /// they are kept and rule again once it is switched back on. On at the start.
    void setAutoDisplayRect(bool on);
    bool autoDisplayRect() const { return m_autoDisplay; }
    /// Zooms and scrolls so that this rectangle of the control (a part of the shown image)
    /// fills the control as far as its aspect allows; false, and nothing changes, when the
    /// rectangle is empty or shows no image.
    bool zoomToRect(const QRect& area);

    /// The size a picture of source's size is shown at in a control of control's size, fitted
    /// into it or at zoom per cent (the display rule decides which).
    static QSize displayedSize(QSize source, QSize control, bool fits, double zoom);

    /// Where the whole image lies in control coordinates in the current display.
    QRect imageRect() const;
    QRect displayRect() const { return imageRect(); }

signals:
    /// A paint drew a picture (the image or its preview) and is done.
    void picturePainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize sourceSize() const;
    QSize displaySize() const;
    void changed();
    void clampScroll();
    const QImage& shownPixels() const;
    const QImage& reducedPixels(QSize size) const;

    Image m_image;
    QImage m_preview;
    QSize m_previewFullSize;
    int m_mode = Normal;
    double m_zoom = 100;
    bool m_fitDecides = false;
    bool m_scroll = false;
    QPoint m_scrollPos;
    bool m_autoRepaint = true;
    bool m_autoDisplay = true;
    mutable QImage m_reduced; ///< the picture at the displayed size, when smaller than it
    mutable qint64 m_reducedKey = 0;
};

} // namespace platform::imaging
