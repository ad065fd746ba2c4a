#pragma once

#include <memory>

namespace platform {

/// The asynchronous state of the Esc key, for loops that must notice a cancel request
/// without serving the window queue. escapePressed() answers true when Esc is held now
/// or was pressed since the previous question (the answer clears that memory).
///
/// The process uses one KeyState, reached through keyState(); tests install a FakeKeyState.
class KeyState
{
public:
    virtual ~KeyState() = default;
    virtual bool escapePressed() = 0;
    /// Forgets an Esc press seen before now (a new listing starts with a clean slate); an
    /// Esc still held counts again once it has been released and pressed anew.
    virtual void forgetEscape() = 0;
    /// A box that Esc answers is up (true) or has closed (false): meanwhile Esc reads as
    /// not pressed, and the presses the box took are forgotten as it closes.
    virtual void boxShown(bool shown) = 0;
};

/// What the desktop's key state reads from the display: whether Esc is held at this moment.
/// Each read is a round trip to the display server.
class HeldKeys
{
public:
    virtual ~HeldKeys() = default;
    virtual bool escapeHeld() = 0;
};

/// How seldom the desktop's key state reads the held keys, however often it is asked: about
/// once a frame.
constexpr int kHeldKeysReadMs = 15;

/// A desktop key state: the Esc presses the application's event queue passes are latched,
/// and between them the held keys are read from held (the display's own when null), at
/// most once every kHeldKeysReadMs.
std::unique_ptr<KeyState> MakeDesktopKeyState(std::unique_ptr<HeldKeys> held = nullptr);

/// The process-wide key state: the desktop's own unless a test installed another.
KeyState& keyState();

/// Installs a key state for the process (nullptr restores the desktop's); the caller
/// keeps ownership and must keep it alive while it is installed.
void installKeyState(KeyState* replacement);

/// For its lifetime a box is up whose Esc answers it ("Delete Files?"): that Esc is the
/// box's, never also a cancel of work running behind it.
class EscapeAnswersBox
{
public:
    EscapeAnswersBox() { keyState().boxShown(true); }
    ~EscapeAnswersBox() { keyState().boxShown(false); }
    EscapeAnswersBox(const EscapeAnswersBox&) = delete;
    EscapeAnswersBox& operator=(const EscapeAnswersBox&) = delete;
};

} // namespace platform
