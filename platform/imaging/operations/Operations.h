#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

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
///   - sizes in pixels; filter sizes are odd edge lengths of a square window (3 = 3 x 3);
///   - channel levels 0 to 255;
///   - filter and structuring-element codes from the tables below (SpatialFilterCode,
///     BinaryFilterCode); an unknown code fails (null image).
/// Neighbourhood filters repeat the edge pixels beyond the border. Every function gives a
/// null image for a null image, and for a result of more than kMaxImagePixels
/// (PixelBudget.h) or one that could not be allocated: the caller's image stays as it was. The result keeps the input's
/// format where that format can hold it: a paletted image keeps its palette for the point operations (the palette
/// entries change); geometry on a paletted image keeps the palette.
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

// Canvas operations (Canvas.cpp).
/// Shears by angle (-4500 to 4500, else null) along x (horizontal) or y; the canvas grows
/// to hold the slanted picture and its uncovered corners take fill.
QImage Shear(const QImage& image, int hundredthsOfDegree, bool horizontal, QRgb fill);
/// The part of the image inside rect, clipped to the image; null when nothing is left.
QImage Trim(const QImage& image, const QRect& rect);
/// The whole image in one colour (alpha kept when the image has it).
QImage Fill(const QImage& image, QRgb colour);

/// How Combine puts the source onto the destination (the kit's flags 768 and 288).
enum class CombineMode
{
    Add = 768,     ///< each colour channel added, limited to 255
    Replace = 288, ///< the source pixels replace the destination's
};
/// Puts source, from sourceOrigin on, onto the image at target (both in pixels). Only pixels
/// inside target, inside both images and, when region is not empty, inside region (image
/// pixels of the destination) change. Null for a mode that is not one of the two.
QImage Combine(const QImage& image, const QRect& target, const QImage& source, QPoint sourceOrigin, CombineMode mode,
               const QPainterPath& region = {});
/// changed where region covers it, original elsewhere (same sizes; otherwise changed whole).
QImage LimitToRegion(const QImage& original, const QImage& changed, const QPainterPath& region);

/// A text drawn into an image: font family, size in points at 96 pixels per inch.
struct TextStamp
{
    QString text;
    QString family = QStringLiteral("Arial");
    int pointSize = 18;
    bool bold = false;
    bool italic = false;
    QRgb colour = qRgb(255, 0, 0);
};
/// Width and height of the text in its font, in pixels.
QSize TextSize(const TextStamp& stamp);
/// The image with the text drawn at topLeft (its box's top left corner).
QImage DrawText(const QImage& image, const TextStamp& stamp, QPoint topLeft);

// Tone and colour effects (Effects.cpp).
/// Each channel reduced to levels (2 to 64, clamped) evenly spaced values.
QImage Posterize(const QImage& image, int levels);
/// The darkest and brightest channel value of the image moved to 0 and 255, linearly.
QImage StretchIntensity(const QImage& image);
/// White where the pixel's intensity (0.299 R + 0.587 G + 0.114 B) lies within low..high,
/// black elsewhere.
QImage IntensityDetect(const QImage& image, int low, int high);
/// Contrast about the image's mean intensity instead of the middle grey: amount as for
/// ChangeContrast (-1000 flattens to the mean).
QImage HistogramContrast(const QImage& image, int amount);
/// Uniform noise of up to +-range tenths of a per cent of full scale (0 to 1000) added to
/// channel 0 all, 1 red, 2 green, 3 blue; the same seed gives the same noise.
QImage AddNoise(const QImage& image, int range, int channel, std::uint32_t seed = 1);
/// A clustered-dot black-and-white screen (8-pixel cells) turned by angle; the picture's
/// mean grey is kept. Format_Mono.
QImage Halftone(const QImage& image, int hundredthsOfDegree);
/// Palettes for ChangeColorResolution.
enum class PaletteChoice
{
    Fixed = 0,     ///< evenly spaced colours (a colour cube)
    Optimized = 1, ///< the picture's own most used colours
    Grey = 2,      ///< grey levels
};
/// Dithering for ChangeColorResolution.
enum class DitherChoice
{
    None = 0,
    Diffuse = 1, ///< error diffusion (Floyd-Steinberg)
    Ordered = 2,
};
/// The image at bits per pixel: 1, 2, 4, 8 give a paletted image of at most 2^bits
/// colours (Format_Mono for 1, Format_Indexed8 otherwise), 16, 24, 32 direct colour.
/// Null for any other depth.
QImage ChangeColorResolution(const QImage& image, int bits, PaletteChoice palette, DitherChoice dither);
/// Outlines: where the edge strength (Sobel on intensity) exceeds threshold (0 to 255) the
/// pixel is black; elsewhere white (option 0) or the picture itself (option 1). With
/// maxError above 0 only edges whose brightening direction lies within maxError of
/// direction are drawn; both count 256 steps to a full turn, clockwise from "brighter to
/// the right" (64: brighter below). maxError 0 draws edges of every direction.
QImage ContourFill(const QImage& image, int threshold, int option, int direction = 0, int maxError = 0);

// Neighbourhood filters (Filters.cpp, Kernels.cpp).
/// Each channel's mean over a size x size window (odd, 3 to 15, else null).
QImage AverageFilter(const QImage& image, int size);
/// Each channel's median over a size x size window (odd, 3 to 15, else null).
QImage MedianFilter(const QImage& image, int size);
/// c + amount / 1000 * (c - mean of the 3 x 3 window); negative amounts blur.
QImage Sharpen(const QImage& image, int amount);
/// Every tile of size x size pixels (2 to 64, clamped; edge tiles smaller) in its mean colour.
QImage Mosaic(const QImage& image, int size);
/// Relief: 128 + depth / 100 * (c(p + d) - c(p - d)) / 2 per channel, d the unit step
/// towards direction (degrees, 0 = right, counter-clockwise, rounded to 45), depth 0 to 1000.
QImage Emboss(const QImage& image, int directionDegrees, int depth);

/// The 3 x 3 kernels of the spatial filters; the filter dialog offers each family's codes.
enum SpatialFilterCode
{
    GradientNorth = 0,
    GradientNorthEast,
    GradientEast,
    GradientSouthEast,
    GradientSouth,
    GradientSouthWest,
    GradientWest,
    GradientNorthWest,
    Laplacian8 = 16, ///< Edge Enhance's filter: -1 around, 8 in the middle
    Laplacian4 = 17,
    LaplacianDiagonal = 18,
    LaplacianSharpen = 19,
    SobelHorizontal = 24,
    SobelVertical = 25,
    PrewittHorizontal = 28,
    PrewittVertical = 29,
    ShiftDiagonal = 32,
    ShiftHorizontal = 33,
    ShiftVertical = 34,
    LineHorizontal = 40,
    LineVertical = 41,
    LineLeftDiagonal = 42,
    LineRightDiagonal = 43,
};
/// Kernel rows top to bottom, weights applied to the neighbour at that place (correlation).
std::array<int, 9> SpatialKernel(int code, bool* known = nullptr);
/// The kernel of code applied per channel, the sum clamped to 0..255.
QImage SpatialFilter(const QImage& image, int code);

/// Structuring elements of the binary filters: Erode* takes each channel's minimum over the
/// element, Dilate* its maximum.
enum BinaryFilterCode
{
    ErodeOmni = 0,
    ErodeHorizontal,
    ErodeVertical,
    ErodeDiagonal,
    DilateOmni = 4,
    DilateHorizontal,
    DilateVertical,
    DilateDiagonal,
};
QImage BinaryFilter(const QImage& image, int code);

// Statistics (Statistics.cpp).
/// Histogram channels: Master counts the red, green and blue value of every pixel.
enum class HistogramChannel
{
    Master = 0,
    Red = 1,
    Green = 2,
    Blue = 3,
};
/// 256 counts; all 0 for a null image.
std::array<qint64, 256> Histogram(const QImage& image, HistogramChannel channel);
/// How many different 24-bit colours the image holds (alpha ignored).
qint64 CountUniqueColors(const QImage& image);

} // namespace platform::imaging::operations
