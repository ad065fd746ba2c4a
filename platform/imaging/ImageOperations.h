#pragma once

#include "platform/imaging/Image.h"

namespace platform::imaging {

/// Image operations with the kit's fixed arguments; each changes the held pixels in place,
/// keeps the metadata, and is false (nothing changed) for an empty image.
/// Amounts run from -1000 to 1000 (tenths of a per cent of the full range); larger values
/// are clamped.

/// Adds amount / 1000 of full white (negative: of black) to every channel.
bool ChangeBrightness(Image& image, int amount);
/// Spreads (positive) or pulls together (negative) the channels around the middle grey.
bool ChangeContrast(Image& image, int amount);

/// Resize types: 0 and 1 pick nearest pixels (fast); 2 averages; 4 is bicubic (see
/// operations/Operations.h, where every operation and its units live).
bool Resize(Image& image, int width, int height, int resizeType);

} // namespace platform::imaging
