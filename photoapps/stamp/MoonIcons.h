#pragma once

#include <QImage>

namespace photoapps::stamp {

/// The icon of phase index 0 to 7 (MoonPhaseIndex): a yellow moon on a black ground,
/// kMoonIconSize pixels square. Drawn, not loaded, so its black ground is exactly black and
/// adds nothing to the photo it is combined onto.
inline constexpr int kMoonIconSize = 32;
QImage MoonIcon(int phaseIndex);

/// Adds each colour channel of icon onto image at (x, y), limited to 255; the part that
/// would leave the image is cut off. image must be RGB32 or ARGB32.
void AddSaturating(QImage& image, const QImage& icon, int x, int y);

} // namespace photoapps::stamp
