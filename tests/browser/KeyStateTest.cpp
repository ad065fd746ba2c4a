#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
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

// The desktop's key state over scripted held keys.
struct ScriptedDesktopKeys
{
    QElapsedTimer clock;
    QList<qint64> readsAt;
    bool held = false;
    std::unique_ptr<platform::KeyState> keys;

    ScriptedDesktopKeys()
    {
        clock.start();
        auto scripted = std::make_unique<ScriptedHeldKeys>();
        scripted->clock = &clock;
        scripted->readsAt = &readsAt;
        scripted->held = &held;
        keys = platform::MakeDesktopKeyState(std::move(scripted));
    }
};

// Asked without pause, the key state reads the display at most once a frame; Esc held down
// is still told within a frame or so, and a press through the queue at once.
TEST(DesktopKeyState, ReadsTheHeldKeysAtMostOnceAFrame)
{
    ScriptedDesktopKeys desktop;
    QElapsedTimer& clock = desktop.clock;
    QList<qint64>& readsAt = desktop.readsAt;
    bool& held = desktop.held;
    platform::KeyState* keys = desktop.keys.get();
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

// Asked once the display may be read again: past the frame since the last read.
bool AskedAfterARead(platform::KeyState& keys)
{
    QThread::msleep(platform::kHeldKeysReadMs + 5);
    return keys.escapePressed();
}

// An Esc forgotten while it is held (the press a box took) is not told as held for as long
// as it stays down; let go and pressed again, it is.
TEST(DesktopKeyState, AnEscForgottenWhileHeldCountsOnlyOncePressedAnew)
{
    ScriptedDesktopKeys desktop;
    bool& held = desktop.held;
    platform::KeyState* keys = desktop.keys.get();
    held = true;
    EXPECT_TRUE(AskedAfterARead(*keys));
    keys->forgetEscape();
    EXPECT_FALSE(AskedAfterARead(*keys));
    EXPECT_FALSE(AskedAfterARead(*keys));
    held = false;
    EXPECT_FALSE(AskedAfterARead(*keys));
    held = true;
    EXPECT_TRUE(AskedAfterARead(*keys));
    EXPECT_GE(desktop.readsAt.size(), 5);
}

// While a box that Esc answers is up, Esc is the box's: neither its presses nor the key
// held are told, then or after it closes, until Esc is pressed anew.
TEST(DesktopKeyState, TheEscABoxTakesIsNotToldAfterIt)
{
    ScriptedDesktopKeys desktop;
    bool& held = desktop.held;
    platform::KeyState* keys = desktop.keys.get();
    platform::installKeyState(keys);
    QWidget box;
    keys->forgetEscape();
    {
        const platform::EscapeAnswersBox answering;
        SendKey(box, Qt::Key_Escape);
        held = true;
        EXPECT_FALSE(AskedAfterARead(*keys));
    }
    EXPECT_FALSE(AskedAfterARead(*keys));
    held = false;
    EXPECT_FALSE(AskedAfterARead(*keys));
    SendKey(box, Qt::Key_Escape);
    EXPECT_TRUE(keys->escapePressed());
    platform::installKeyState(nullptr);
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
