#pragma once

#include <memory>

#include "platform/shell/KeyState.h"

namespace platform {

/// The held keys of the X server the application shows its windows on, read over the Qt
/// platform plugin's own connection; null when it runs on another platform (offscreen).
std::unique_ptr<HeldKeys> MakeX11HeldKeys();

} // namespace platform
