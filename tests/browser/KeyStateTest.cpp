#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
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

// The display's held keys as a test scripts them, each read counted with its time.
struct ScriptedHeldKeys : platform::HeldKeys
{
    QElapsedTimer* clock = nullptr;
    QList<qint64>* readsAt = nullptr;
    bool* held = nullptr;
    bool escapeHeld() override
    {
        readsAt->append(clock->elapsed());
        return *held;
    }
};

// Asked without pause, the key state reads the display at most once a frame; Esc held down
// is still told within a frame or so, and a press through the queue at once.
TEST(DesktopKeyState, ReadsTheHeldKeysAtMostOnceAFrame)
{
    QElapsedTimer clock;
    clock.start();
    QList<qint64> readsAt;
    bool held = false;
    auto scripted = std::make_unique<ScriptedHeldKeys>();
    scripted->clock = &clock;
    scripted->readsAt = &readsAt;
    scripted->held = &held;
    const std::unique_ptr<platform::KeyState> keys = platform::MakeDesktopKeyState(std::move(scripted));
    QWidget widget;

    int questions = 0;
    while (clock.elapsed() < 100) {
        EXPECT_FALSE(keys->escapePressed());
        ++questions;
    }
    EXPECT_GT(questions, 1000);
    ASSERT_GE(readsAt.size(), 2);
    EXPECT_LE(readsAt.size(), 100 / platform::kHeldKeysReadMs + 1);
    for (int i = 1; i < readsAt.size(); ++i)
        ASSERT_GE(readsAt[i] - readsAt[i - 1], platform::kHeldKeysReadMs) << "reads " << i - 1 << " and " << i;

    SendKey(widget, Qt::Key_Escape);
    EXPECT_TRUE(keys->escapePressed()); // a press that came through the queue, between two reads

    held = true;
    const int readsBefore = int(readsAt.size());
    QDeadlineTimer bound(5000);
    while (!keys->escapePressed() && !bound.hasExpired()) { }
    EXPECT_EQ(readsAt.size(), readsBefore + 1) << "Esc held was not told at the next read";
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
