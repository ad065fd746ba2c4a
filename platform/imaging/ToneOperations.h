#pragma once

#include <QImage>

/// Tone operations on pixels, each giving the changed copy (a null image for a null image);
/// brightness and contrast are in ImageOperations.h. Units as for every image operation:
/// gamma in hundredths (150 = 1.5; larger brightens the mid-tones), at least 1; amounts in
/// tenths of a per cent, -1000 to 1000, larger values clamped, 0 changing nothing.
namespace platform::imaging {

/// c' = 255 * (c / 255) ^ (100 / gamma) in every colour channel; alpha kept.
QImage GammaCorrect(const QImage& image, int gammaHundredths);
/// Scales HSL saturation by 1 + amount / 1000 (-1000 gives grey), clamped at full colour.
QImage ChangeSaturation(const QImage& image, int amount);

} // namespace platform::imaging
