#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

namespace platform::media {

/// Draws the frames a media control hands it, keeping their aspect ratio on black, and
/// passes keys and mouse presses on as the control's events. Full screen is a second,
/// top-level surface showing the same frames, so the window's layout is never touched.
class VideoSurface : public QWidget
{
    Q_OBJECT

public:
    explicit VideoSurface(QWidget* parent = nullptr);
    ~VideoSurface() override;

    void showFrame(const QImage& frame);
    /// Frames shown since the surface was made.
    qint64 framesShown() const { return m_framesShown; }
    void clearFrame();
    /// Where the last frame is drawn: its own shape, as large as the surface allows,
    /// centred; empty when there is no frame.
    QRect pictureRect() const;

    bool isFullScreenShown() const { return m_fullScreen != nullptr; }
    void setFullScreenShown(bool on);

signals:
    void keyDown(int& key, int shift);
    void mouseDown(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_frame;
    qint64 m_framesShown = 0;
    std::unique_ptr<VideoSurface> m_fullScreen;
};

} // namespace platform::media
