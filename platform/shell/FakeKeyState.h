#pragma once

#include "platform/Seam.h"
#include "platform/shell/KeyState.h"

namespace platform {

/// A key state for tests: Esc reads as pressed at a chosen question (counted from 1),
/// and the fake installs itself for its lifetime.
class FakeKeyState : public InstalledWhileAlive<KeyState>
{
public:
    bool escapePressed() override;
    void forgetEscape() override { }
    void boxShown(bool) override { }

    /// Esc will read as pressed at the n-th question from now (0: never).
    void pressEscapeAtQuestion(int n);

    int questions = 0; ///< how many times escapePressed() was asked

private:
    int m_pressAt = 0;
};

} // namespace platform
