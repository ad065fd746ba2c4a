/*
 * Draws a push button whose caption wraps between words, and tells layouts how tall it must be at
 * a given width. The room the style adds around a one-line caption is worked out once and applied
 * alike to the minimum size, the height for a width and the rectangle the caption is painted in.
 */
#include "trailbook/window/WrappingButton.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace trailbook {

namespace {

constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap;

} // namespace

WrappingButton::WrappingButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    // Narrower than the one-line caption down to the longest word, the height following.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Layouts ask for heightForWidth only when the policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize WrappingButton::padding() const
{
    // A one-line hint of 90 by 30 around text 60 wide and 16 high leaves 30 by 14.
    const QSize oneLine = QPushButton::sizeHint();
    return QSize(std::max(0, oneLine.width() - fontMetrics().horizontalAdvance(text())),
                 std::max(0, oneLine.height() - fontMetrics().height()));
}

QSize WrappingButton::captionSize(int width) const
{
    // The very large height leaves the width as the only limit on the wrapping; a width of zero or
    // less counts as 1.
    return fontMetrics().boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), kFlags, text()).size();
}

QSize WrappingButton::minimumSizeHint() const
{
    int widest = 0;
    for (const QString& word : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    const QSize pad = padding();
    return QSize(widest + pad.width(), captionSize(widest).height() + pad.height());
}

int WrappingButton::heightForWidth(int width) const
{
    const QSize pad = padding();
    const int oneLine = QPushButton::sizeHint().height();
    return std::max(oneLine, captionSize(width - pad.width()).height() + pad.height());
}

QRect WrappingButton::captionRect() const
{
    const QSize pad = padding();
    // An odd padding gives its extra pixel to the right or bottom: 15 splits into 7 and 8.
    return rect().adjusted(pad.width() / 2, pad.height() / 2, -(pad.width() - pad.width() / 2),
                           -(pad.height() - pad.height() / 2));
}

// The style draws the button without its caption; the caption follows, wrapped.
void WrappingButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.drawItemText(captionRect(), kFlags, palette(), isEnabled(), text(), QPalette::ButtonText);
}

} // namespace trailbook
