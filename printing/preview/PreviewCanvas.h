#pragma once

#include <QImage>
#include <QWidget>

namespace printing {

/// A preview window's page: one persistent image of a whole sheet at screen resolution,
/// painted from memory whenever it shows again; nothing redraws it on request.
class PreviewCanvas : public QWidget
{
    Q_OBJECT
public:
    PreviewCanvas(QSize pagePixels, QWidget* parent);

    QImage& page() { return m_page; }
    const QImage& page() const { return m_page; }
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_page;
};

/// Screen resolution of the canvas and of its text measurements.
inline constexpr int kCanvasDotsPerMeter = 3780; // 96 dpi

} // namespace printing
