/*
 * Answers Esc by comparing a running question count with one scheduled count.
 */
#include "platform/shell/FakeKeyState.h"

namespace platform {

bool FakeKeyState::escapePressed()
{
    ++questions;
    return m_pressAt > 0 && questions == m_pressAt;
}

void FakeKeyState::pressEscapeAtQuestion(int n)
{
    // After 3 questions, n = 2 schedules the fifth.
    m_pressAt = n > 0 ? questions + n : 0;
}

} // namespace platform
