#pragma once

#include <QFrame>

namespace trailbook {

/// A colour swatch: its background is the colour (RGB with red in the low byte); a
/// click or reaching it with the Tab key opens the colour chooser. It never opens on
/// the focus it gets back when the chooser closes.
class ColourSwatch : public QFrame
{
    Q_OBJECT

public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    int colour() const { return m_colour; }
    void setColour(int rgb);

signals:
    void colourChosen();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void choose();

    int m_colour = 0;
};

} // namespace trailbook
