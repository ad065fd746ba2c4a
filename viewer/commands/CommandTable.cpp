/*
 * Holds the viewer's edit commands as one constant table. Each row ties a menu item's name to the
 * dialog that asks for its values, to what that dialog starts with, and to a function that makes
 * the new picture from the old one and the choices. FindEditCommand gives the row for a menu item;
 * the values chosen in the dialog then go into the row's function as an EffectChoice. The source
 * picture is taken by const reference and the result returned, so commands share no changing
 * state. Most rows call one imaging operation; EdgeEnhance and NightEnhance chain several.
 */
#include "viewer/commands/CommandTable.h"

#include <QStringList>
#include <limits>

#include "platform/imaging/operations/Operations.h"

namespace viewer {

namespace ops = platform::imaging::operations;

namespace {

using K = EffectDialogKind;
using D = CommandDialog;
// A filler for rows that have no adjustment. It equals the value in the mnuBrightness row, so the
// adjustment means something only where the row's dialog is D::Adjust.
constexpr auto kNoAdjust = platform::imaging::Adjustment::Brightness;

// Builds the request for a row that opens an effect dialog. The starting values are four zeros
// unless the row gives its own, as mnuIntenistyDetect does with 0 and 255, and the colour starts
// as white. The kind picks the dialog, and the flags tell apart commands that share one:
// mnuPosterize and mnuMosaic are both K::Change with different flags.
EffectRequest asks(K kind, quint32 flags, std::array<int, 4> initial = {})
{
    return EffectRequest{kind, flags, initial, qRgb(255, 255, 255)};
}

// Angles are in hundredths of a degree: the 90-degree command passes 9000, the 270-degree one
// 27000. The option and the colour, which mnuRotateAngle takes from its dialog, are fixed here to
// true and black.
QImage rotated(const QImage& p, int angle)
{
    return ops::Rotate(p, angle, true, qRgb(0, 0, 0));
}

// The shear angle travels as a 16-bit number: one that does not fit ends the command.
QImage sheared(const QImage& p, const EffectChoice& c)
{
    // An angle outside -32768 to 32767 gives a null picture instead of being cut to 16 bits, where
    // 40000 would turn into -25536 and shear the other way.
    const int angle = c.values[0];
    if (angle < std::numeric_limits<qint16>::min() || angle > std::numeric_limits<qint16>::max())
        return {};
    return ops::Shear(p, angle, c.option, c.fill);
}

// The three values are used by position: the resolution, then the palette code, then the dither
// code.
QImage colourDepth(const QImage& p, const EffectChoice& c)
{
    // The last two are plain casts, so the dialog's codes must be the numbers of the PaletteChoice
    // and DitherChoice enumerators; renumbering either enum would change what a choice means.
    return ops::ChangeColorResolution(p, c.values[0], ops::PaletteChoice(c.values[1]), ops::DitherChoice(c.values[2]));
}

// clang-format off
const EditCommand kCommands[] = {
    {"mnuRotate90", D::None, {}, kNoAdjust, true, [](const QImage& p, const EffectChoice&) { return rotated(p, 9000); }},
    {"mnuRotate180", D::None, {}, kNoAdjust, true, [](const QImage& p, const EffectChoice&) { return rotated(p, 18000); }},
    {"mnuRotate270", D::None, {}, kNoAdjust, true, [](const QImage& p, const EffectChoice&) { return rotated(p, 27000); }},
    {"mnuRotateAngle", D::Effect, asks(K::Angle, 0x40000003), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::Rotate(p, c.values[0], c.option, c.fill); }},
    {"mnuFlipImage", D::None, {}, kNoAdjust, true, [](const QImage& p, const EffectChoice&) { return ops::Flip(p); }},
    {"mnuReverse", D::None, {}, kNoAdjust, true, [](const QImage& p, const EffectChoice&) { return ops::Mirror(p); }},
    {"mnuShear", D::Effect, asks(K::Angle, 0x40000004), kNoAdjust, true, sheared},
    {"mnuResize", D::Resize, {}, kNoAdjust, true, [](const QImage& p, const EffectChoice& c) {
         // The first two values are the new size. The third is a code that ResizeMethodFromCode
         // turns into a method, where colourDepth casts its codes directly.
         return ops::Resize(p, c.values[0], c.values[1], ops::ResizeMethodFromCode(c.values[2])); }},
    {"mnuPosterize", D::Effect, asks(K::Change, 0x40000080), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::Posterize(p, c.values[0]); }},
    {"mnuMosaic", D::Effect, asks(K::Change, 0x40000100), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::Mosaic(p, c.values[0]); }},
    {"mnuAverage", D::Effect, asks(K::Change, 0x40000200), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::AverageFilter(p, c.values[0]); }},
    {"mnuMedian", D::Effect, asks(K::Change, 0x40000400), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::MedianFilter(p, c.values[0]); }},
    {"mnuSharpen", D::Effect, asks(K::Change, 0x40000001), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::Sharpen(p, c.values[0]); }},
    {"mnuEmboss", D::Effect, asks(K::Emboss, 0x40000000), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::Emboss(p, c.values[0], c.values[1]); }},
    {"mnuAddNoise", D::Effect, asks(K::Noise, 0x40000000), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::AddNoise(p, c.values[0], c.values[1]); }},
    {"mnuEdgeEnhance", D::None, {}, kNoAdjust, true, [](const QImage& p, const EffectChoice&) { return EdgeEnhance(p); }},
    {"mnuGradiant", D::Effect, asks(K::Filter, 0x40000001), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::SpatialFilter(p, c.values[0]); }},
    {"mnuLaplacian", D::Effect, asks(K::Filter, 0x40000002), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::SpatialFilter(p, c.values[0]); }},
    {"mnuSobel", D::Effect, asks(K::Filter, 0x40000004), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::SpatialFilter(p, c.values[0]); }},
    {"mnuPrewitt", D::Effect, asks(K::Filter, 0x40000008), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::SpatialFilter(p, c.values[0]); }},
    {"mnuShiftDifference", D::Effect, asks(K::Filter, 0x40000010), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::SpatialFilter(p, c.values[0]); }},
    {"mnuLineSegment", D::Effect, asks(K::Filter, 0x40000020), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::SpatialFilter(p, c.values[0]); }},
    {"mnuErosion", D::Effect, asks(K::Filter, 0x40000040), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::BinaryFilter(p, c.values[0]); }},
    {"mnuDialation", D::Effect, asks(K::Filter, 0x40000080), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::BinaryFilter(p, c.values[0]); }},
    {"mnuGrayscale", D::None, {}, kNoAdjust, true, [](const QImage& p, const EffectChoice&) { return ops::Grayscale(p); }},
    {"mnuChangeColorDepth", D::Effect, asks(K::ColourDepth, 0x0FFFFFFD), kNoAdjust, true, colourDepth},
    {"mnuHalftone", D::Effect, asks(K::Change, 0x40000040), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::Halftone(p, c.values[0]); }},
    {"mnuInvert", D::None, {}, kNoAdjust, true, [](const QImage& p, const EffectChoice&) { return ops::Invert(p); }},
    {"mnuBrightness", D::Adjust, {}, platform::imaging::Adjustment::Brightness, true,
     [](const QImage& p, const EffectChoice& c) { return ops::ChangeBrightness(p, c.values[0]); }},
    {"mnuContrast", D::Adjust, {}, platform::imaging::Adjustment::Contrast, true,
     [](const QImage& p, const EffectChoice& c) { return ops::ChangeContrast(p, c.values[0]); }},
    {"mnuHistogramContrast", D::Effect, asks(K::Change, 0x40000010), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::HistogramContrast(p, c.values[0]); }},
    {"mnuHue", D::Effect, asks(K::Change, 0x40000020), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::ChangeHue(p, c.values[0]); }},
    {"mnuSaturation", D::Effect, asks(K::Change, 0x40000008), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::ChangeSaturation(p, c.values[0]); }},
    {"mnuHistogramEqualize", D::None, {}, kNoAdjust, true,
     [](const QImage& p, const EffectChoice&) { return ops::EqualizeHistogram(p); }},
    {"mnuStretchIntensity", D::None, {}, kNoAdjust, true,
     [](const QImage& p, const EffectChoice&) { return ops::StretchIntensity(p); }},
    {"mnuGammaCorrection", D::Effect, asks(K::Gamma, 0x40000000), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::GammaCorrect(p, c.values[0]); }},
    {"mnuIntenistyDetect", D::Effect, asks(K::Intensity, 0x40000000, {0, 255, 0, 0}), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::IntensityDetect(p, c.values[0], c.values[1]); }},
    {"mnuContourFill", D::Effect, asks(K::Contour, 125, {0, 0, 0, 31}), kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::ContourFill(p, c.values[0], c.values[3] & 1, c.values[1], c.values[2]);
     }},
    {"mnuFill", D::Colour, {}, kNoAdjust, true,
     [](const QImage& p, const EffectChoice& c) { return ops::Fill(p, c.fill); }},
    {"mnuNightEnhance", D::None, {}, kNoAdjust, false,
     [](const QImage& p, const EffectChoice&) { return NightEnhance(p); }},
};
// clang-format on

} // namespace

// Compares the whole name, case included, and gives null for a name not in the table. The pointer
// leads into the constant table, so it stays good for the whole run and is not to be deleted.
const EditCommand* FindEditCommand(const QString& menuItem)
{
    // Spellings count as they stand: a menu item must be called mnuDialation or mnuIntenistyDetect
    // exactly as in the table, and changing one side alone would leave the item without a command.
    // Were a name entered twice, the first row would win.
    for (const EditCommand& command : kCommands)
        if (menuItem == QLatin1String(command.name))
            return &command;
    return nullptr;
}

// Gives the names in table order, built afresh at each call, so a caller can go through the
// commands without seeing the table.
QStringList EditCommandNames()
{
    QStringList names;
    for (const EditCommand& command : kCommands)
        names << QLatin1String(command.name);
    return names;
}

// Works in two steps, a Laplacian filter and then a combination of its result with itself.
QImage EdgeEnhance(const QImage& picture)
{
    const QImage edges = ops::SpatialFilter(picture, ops::Laplacian8);
    // The filtered picture is both target and source, over its full area and from its top left
    // corner, so the two line up pixel for pixel. The original picture enters only through the
    // filter.
    return ops::Combine(edges, edges.rect(), edges, QPoint(0, 0), ops::CombineMode::Add);
}

// Read from the inside out: gamma 150, then brightness 100, then contrast 100, and saturation 400
// last.
QImage NightEnhance(const QImage& picture)
{
    // Each operation works on the result of the one before, so changing the order changes the
    // picture. The amounts are fixed, as the mnuNightEnhance row opens no dialog; they are in the
    // same units the single commands pass to these operations.
    return ops::ChangeSaturation(ops::ChangeContrast(ops::ChangeBrightness(ops::GammaCorrect(picture, 150), 100), 100),
                                 400);
}

} // namespace viewer
