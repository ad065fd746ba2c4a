#pragma once

#include <QImage>
#include <array>

/// Image operations as plain functions on pixels: each takes an image and gives the changed
/// copy, never touching metadata or files. The viewer's editing commands and the batch
/// applications share them, so one photo gives the same result in both.
///
/// Units, fixed here once for every caller:
///   - angles in hundredths of a degree, positive turning clockwise (9000 = a quarter turn
///     to the right, 36000 = a full turn);
///   - amounts (brightness, contrast, saturation) in tenths of a per cent, -1000 to 1000;
///     larger values are clamped, 0 changes nothing;
///   - gamma in hundredths (150 = 1.5; larger brightens the mid-tones), at least 1;
///   - sizes in pixels.
/// Every function gives a null image for a null image. The result keeps the input's format
/// where that format can hold it: a paletted image keeps its palette for the point
/// operations (the palette entries change); geometry on a paletted image keeps the palette.
namespace platform::imaging::operations {

/// Resize methods: Nearest picks pixels (fast, hard edges); Resample averages the covered
/// pixels; Bicubic weighs 4 x 4 neighbours with a Catmull-Rom kernel widened when shrinking.
enum class ResizeMethod
{
    Nearest = 0,
    Resample = 2,
    Bicubic = 4,
};
/// The kit's method codes 0, 1, 2 and 4 (1 behaves as 0; anything else as 4).
ResizeMethod ResizeMethodFromCode(int code);

// Geometry (Geometry.cpp).
/// Turns by angle (clockwise). Quarter turns are exact pixel moves; other angles paint
/// the turned picture smoothly over a canvas filled with fill. growCanvas: the canvas
/// takes the turned picture's bounding box; otherwise it keeps the original size.
QImage Rotate(const QImage& image, int hundredthsOfDegree, bool growCanvas, QRgb fill);
/// Top to bottom.
QImage Flip(const QImage& image);
/// Left to right (the kit's "reverse").
QImage Mirror(const QImage& image);
/// Null when width or height is below 1.
QImage Resize(const QImage& image, int width, int height, ResizeMethod method);

// Point operations (PointOperations.cpp).
/// Adds amount / 1000 of full white (negative: of black) to every channel.
QImage ChangeBrightness(const QImage& image, int amount);
/// Spreads (positive) or pulls together (negative) the channels around the middle grey;
/// -1000 gives flat grey, +1000 only black and white.
QImage ChangeContrast(const QImage& image, int amount);
/// c' = 255 * (c / 255) ^ (100 / gamma).
QImage GammaCorrect(const QImage& image, int gammaHundredths);
/// 255 - c in every colour channel; alpha kept.
QImage Invert(const QImage& image);
/// 8-bit grey from 0.299 R + 0.587 G + 0.114 B (Format_Grayscale8).
QImage Grayscale(const QImage& image);
/// The same 256-entry table applied to the red, green and blue channels.
QImage ApplyChannelTable(const QImage& image, const std::array<uchar, 256>& table);

// Colour operations (ColourOperations.cpp).
/// Turns every colour's hue by the angle; greys stay.
QImage ChangeHue(const QImage& image, int hundredthsOfDegree);
/// Scales HSL saturation by 1 + amount / 1000 (-1000 gives grey); clamped at full colour.
QImage ChangeSaturation(const QImage& image, int amount);
/// Spreads each channel's values evenly over 0 to 255 by its cumulative histogram.
QImage EqualizeHistogram(const QImage& image);

} // namespace platform::imaging::operations
