#pragma once

#include <QPushButton>

namespace trailbook {

/// A push button whose caption wraps onto further lines, between words, where the button
/// is narrower than the caption: a long caption keeps all its words in a narrow window
/// instead of widening it. Its least width is that of the longest word.
class WrappingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The room the caption has inside the button's border.
    QRect captionRect() const;
    /// Border and padding around the caption, as the style gives a one-line button.
    QSize padding() const;
    QSize captionSize(int width) const;
};

} // namespace trailbook
