#pragma once

#include <QWidget>

#include "platform/imaging/Image.h"

namespace platform::imaging {

/// The visible image control: shows a held image in one of the kit's paint size modes.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    /// 0 shows the image at full size from the top left; 3 fits it into the control keeping
    /// its aspect ratio; 4 shows it at zoomFactor per cent.
    enum PaintSizeMode
    {
        Normal = 0,
        Fit = 3,
        Zoom = 4
    };

    explicit ImageView(QWidget* parent = nullptr);

    Image& image() { return m_image; }
    const Image& image() const { return m_image; }
    void setImage(const Image& image);

    void setPaintSizeMode(int mode);
    int paintSizeMode() const { return m_mode; }
    void setZoomFactor(int percent);
    int zoomFactor() const { return m_zoom; }
    /// While off, changes to the image do not repaint (the kit's automatic repaint).
    void setAutoRepaint(bool on);
    bool autoRepaint() const { return m_autoRepaint; }
    void forceRepaint() { update(); }

    /// Where the image is drawn inside the control in the current mode.
    QRect imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    Image m_image;
    int m_mode = Normal;
    int m_zoom = 100;
    bool m_autoRepaint = true;
};

} // namespace platform::imaging
