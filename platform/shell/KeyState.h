#pragma once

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
    /// Forgets an Esc press seen before now (a new listing starts with a clean slate).
    virtual void forgetEscape() = 0;
};

/// The process-wide key state: the desktop's own unless a test installed another.
KeyState& keyState();

/// Installs a key state for the process (nullptr restores the desktop's); the caller
/// keeps ownership and must keep it alive while it is installed.
void installKeyState(KeyState* replacement);

} // namespace platform
