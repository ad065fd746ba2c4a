// A long caption wraps between words in a narrow button, whole and inside its border.
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "trailbook/window/WrappingButton.h"

using trailbook::WrappingButton;

namespace {

const QString kCaption = QStringLiteral("Search Geographic Names Information System (GNIS)");

TEST(WrappingButton, ANarrowButtonWrapsItsCaptionAndGrowsToHoldIt)
{
    // A plain QPushButton with the same caption is the yardstick: its size hint less the caption's
    // one-line extent is the room the style takes for border and margins.
    const QPushButton oneLine(kCaption);
    const QFontMetrics fm = oneLine.fontMetrics();
    const QSize padding = oneLine.sizeHint() - QSize(fm.horizontalAdvance(kCaption), fm.height());

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new WrappingButton(kCaption);
    layout->addWidget(button);
    layout->addStretch();
    // One button goes from wide to narrow, so its height has to be worked out anew for each width.
    // Events are processed before anything is measured, because the layout settles its sizes
    // through them.
    for (const int width : {600, 200, 130}) {
        window.resize(width, 300);
        window.show();
        QApplication::processEvents();
        EXPECT_LE(button->width(), width) << width;
        const QSize room = button->size() - padding;
        // The height of 10000 sets no real limit: the rectangle's width alone decides where lines
        // break, and the result tells how much room the wrapped caption needs.
        const QRect wrapped
            = fm.boundingRect(QRect(0, 0, room.width(), 10000), Qt::AlignCenter | Qt::TextWordWrap, kCaption);
        EXPECT_LE(wrapped.width(), room.width()) << width;
        EXPECT_LE(wrapped.height(), room.height()) << width;
        if (width < oneLine.sizeHint().width())
            EXPECT_GE(button->height(), 2 * fm.lineSpacing()) << width; // more than one line
        else
            EXPECT_EQ(button->height(), oneLine.sizeHint().height()) << width;
    }
    // No narrower than its longest word.
    EXPECT_EQ(button->minimumSizeHint().width(), fm.horizontalAdvance(QStringLiteral("Information")) + padding.width());
    EXPECT_EQ(button->text(), kCaption);
}

} // namespace
