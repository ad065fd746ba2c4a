#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/shell/FakeKeyState.h"
#include "platform/shell/KeyState.h"

namespace {

void SendKey(QWidget& target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &press);
}

TEST(DesktopKeyState, LatchesAnEscPressUntilItIsAskedFor)
{
    platform::KeyState& keys = platform::keyState();
    QWidget widget;
    keys.forgetEscape();
    EXPECT_FALSE(keys.escapePressed());
    SendKey(widget, Qt::Key_A);
    EXPECT_FALSE(keys.escapePressed());
    SendKey(widget, Qt::Key_Escape);
    EXPECT_TRUE(keys.escapePressed());
    EXPECT_FALSE(keys.escapePressed()); // asking clears the memory
    SendKey(widget, Qt::Key_Escape);
    keys.forgetEscape();
    EXPECT_FALSE(keys.escapePressed());
}

TEST(FakeKeyStateTest, PressesAtTheChosenQuestionAndInstallsItself)
{
    platform::FakeKeyState fake;
    EXPECT_EQ(&platform::keyState(), &fake);
    fake.pressEscapeAtQuestion(2);
    EXPECT_FALSE(platform::keyState().escapePressed());
    EXPECT_TRUE(platform::keyState().escapePressed());
    EXPECT_FALSE(platform::keyState().escapePressed());
    EXPECT_EQ(fake.questions, 3);
}

} // namespace
