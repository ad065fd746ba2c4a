#include "viewer/commands/EffectFields.h"

#include <algorithm>

#include "platform/imaging/operations/Operations.h"

namespace viewer {

namespace ops = platform::imaging::operations;

namespace {

EffectField Number(const char* label, int minimum, int maximum, int start, int step = 1)
{
    return EffectField{QLatin1String(label), minimum, maximum, step, start, {}, {}};
}

EffectField Choice(const char* label, const QStringList& names, const std::vector<int>& values)
{
    return EffectField{QLatin1String(label), 0, int(values.size()) - 1, 1, 0, names, values};
}

// The one-value dialogs, by their dialog flags.
struct ChangeLine
{
    quint32 flags;
    const char* title;
    EffectField field;
};

const ChangeLine kChanges[] = {
    {0x40000001, "Sharpen", Number("Amount (tenths of a per cent)", -1000, 1000, 500)},
    {0x40000008, "Saturation", Number("Amount (tenths of a per cent)", -1000, 1000, 0)},
    {0x40000010, "Histogram Contrast", Number("Amount (tenths of a per cent)", -1000, 1000, 0)},
    {0x40000020, "Hue", Number("Angle (hundredths of a degree)", -18000, 18000, 0, 100)},
    {0x40000040, "Halftone", Number("Screen angle (hundredths of a degree)", -9000, 9000, 4500, 100)},
    {0x40000080, "Posterize", Number("Levels", 2, 64, 8)},
    {0x40000100, "Mosaic", Number("Tile size (pixels)", 2, 64, 8)},
    {0x40000200, "Average", Number("Window size (pixels)", 3, 15, 3, 2)},
    {0x40000400, "Median", Number("Window size (pixels)", 3, 15, 3, 2)},
};

struct FilterFamily
{
    quint32 flags;
    const char* title;
    QStringList names;
    std::vector<int> codes;
};

const FilterFamily kFilters[] = {
    {0x40000001,
     "Gradient",
     {"North", "North-east", "East", "South-east", "South", "South-west", "West", "North-west"},
     {ops::GradientNorth, ops::GradientNorthEast, ops::GradientEast, ops::GradientSouthEast, ops::GradientSouth,
      ops::GradientSouthWest, ops::GradientWest, ops::GradientNorthWest}},
    {0x40000002,
     "Laplacian",
     {"Eight neighbours", "Four neighbours", "Diagonal", "Sharpening"},
     {ops::Laplacian8, ops::Laplacian4, ops::LaplacianDiagonal, ops::LaplacianSharpen}},
    {0x40000004, "Sobel", {"Horizontal", "Vertical"}, {ops::SobelHorizontal, ops::SobelVertical}},
    {0x40000008, "Prewitt", {"Horizontal", "Vertical"}, {ops::PrewittHorizontal, ops::PrewittVertical}},
    {0x40000010,
     "Shift and Difference",
     {"Diagonal", "Horizontal", "Vertical"},
     {ops::ShiftDiagonal, ops::ShiftHorizontal, ops::ShiftVertical}},
    {0x40000020,
     "Line Segment",
     {"Horizontal", "Vertical", "Left diagonal", "Right diagonal"},
     {ops::LineHorizontal, ops::LineVertical, ops::LineLeftDiagonal, ops::LineRightDiagonal}},
    {0x40000040,
     "Erosion",
     {"All around", "Horizontal", "Vertical", "Diagonal"},
     {ops::ErodeOmni, ops::ErodeHorizontal, ops::ErodeVertical, ops::ErodeDiagonal}},
    {0x40000080,
     "Dilation",
     {"All around", "Horizontal", "Vertical", "Diagonal"},
     {ops::DilateOmni, ops::DilateHorizontal, ops::DilateVertical, ops::DilateDiagonal}},
};

EffectForm FixedForm(EffectDialogKind kind, quint32 flags)
{
    using K = EffectDialogKind;
    switch (kind) {
    case K::Gamma:
        return {QStringLiteral("Gamma Correction"), {Number("Gamma (hundredths)", 1, 500, 100)}, {}, false};
    case K::Noise:
        return {QStringLiteral("Add Noise"),
                {Number("Range (tenths of a per cent)", 0, 1000, 100),
                 Choice("Channel", {"All", "Red", "Green", "Blue"}, {0, 1, 2, 3})},
                {},
                false};
    case K::Emboss:
        return {QStringLiteral("Emboss"),
                {Number("Direction (degrees)", 0, 315, 45, 45), Number("Depth", 0, 1000, 100)},
                {},
                false};
    case K::Intensity:
        return {QStringLiteral("Intensity Detect"), {Number("Low", 0, 255, 0), Number("High", 0, 255, 255)}, {}, false};
    case K::ColourDepth:
        return {QStringLiteral("Change Color Depth"),
                {Choice("Bits per pixel", {"1", "2", "4", "8", "16", "24", "32"}, {1, 2, 4, 8, 16, 24, 32}),
                 Choice("Palette", {"Fixed", "Optimized", "Grey"}, {0, 1, 2}),
                 Choice("Dither", {"None", "Floyd-Steinberg", "Ordered"}, {0, 1, 2})},
                {},
                false};
    case K::Contour:
        return {QStringLiteral("Contour Fill"),
                {Number("Threshold", 0, 255, 60), Number("Delta direction", 0, 255, 0),
                 Number("Maximum error", 0, 255, 0), Choice("Outline", {"On white", "On the picture"}, {0, 1})},
                {},
                false};
    case K::Angle: {
        const bool shear = flags == 0x40000004;
        const int limit = shear ? 4500 : 36000;
        return {shear ? QStringLiteral("Shear") : QStringLiteral("Rotate"),
                {Number("Angle (hundredths of a degree)", -limit, limit, 0, 100)},
                shear ? QStringLiteral("Horizontal") : QStringLiteral("Enlarge the canvas"),
                true};
    }
    default:
        return {};
    }
}

} // namespace

EffectForm EffectFormFor(const EffectRequest& request)
{
    EffectForm form;
    if (request.kind == EffectDialogKind::Change) {
        for (const ChangeLine& line : kChanges)
            if (line.flags == request.flags)
                form = {QLatin1String(line.title), {line.field}, {}, false};
    } else if (request.kind == EffectDialogKind::Filter) {
        for (const FilterFamily& family : kFilters)
            if (family.flags == request.flags)
                form = {QLatin1String(family.title), {Choice("Filter", family.names, family.codes)}, {}, false};
    } else {
        form = FixedForm(request.kind, request.flags);
    }
    // A request's initial value is used where it lies in the field's range (Posterize
    // cannot start at 0 levels).
    for (size_t i = 0; i < form.fields.size() && i < request.initial.size(); ++i) {
        EffectField& field = form.fields[i];
        if (field.choiceNames.isEmpty() && request.initial[i] >= field.minimum && request.initial[i] <= field.maximum)
            field.start = request.initial[i];
    }
    return form;
}

} // namespace viewer
