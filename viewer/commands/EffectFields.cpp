/*
 * Describes the parameter dialogs as data: for a request's kind and flags it gives the title, the
 * fields with their ranges and start values, and the extra option. One-value and filter dialogs
 * come from two tables searched by flags, the other kinds from fixedForm(). EffectFormFor() then
 * puts the request's own initial values over the start values where they fit. The order of the
 * fields is the order of EffectChoice::values, so moving a field changes what the command reads.
 */
#include "viewer/commands/EffectFields.h"

#include <algorithm>

#include "platform/imaging/operations/Operations.h"

namespace viewer {

namespace ops = platform::imaging::operations;

namespace {

// A spin box field: the empty choiceNames mark it as one. EffectField holds step before start, the
// reverse of the parameters here.
EffectField number(const char* label, int minimum, int maximum, int start, int step = 1)
{
    return EffectField{QLatin1String(label), minimum, maximum, step, start, {}, {}};
}

// A drop-down field. Names and values are paired by position and must be equally long, since the
// dialog uses the chosen row as index into the values. The range covers rows, not values: seven
// choices give 0 to 6.
EffectField choice(const char* label, const QStringList& names, const std::vector<int>& values)
{
    return EffectField{QLatin1String(label), 0, int(values.size()) - 1, 1, 0, names, values};
}

// The one-value dialogs, by their dialog flags.
struct ChangeLine
{
    // Compared as a whole, not bit by bit, so a combination of two flags finds no line. The filter
    // table reuses the same numbers, and only the request's kind tells them apart: 0x40000001 is
    // Sharpen here and Gradient there.
    quint32 flags;
    const char* title;
    EffectField field;
};

// Angles count hundredths of a degree, so 18000 is 180 degrees and a step of 100 is one degree.
// For Average and Median, step 2 from 3 takes the arrows through 3, 5, 7 and on to 15.
const ChangeLine kChanges[] = {
    {0x40000001, "Sharpen", number("Amount (tenths of a per cent)", -1000, 1000, 500)},
    {0x40000008, "Saturation", number("Amount (tenths of a per cent)", -1000, 1000, 0)},
    {0x40000010, "Histogram Contrast", number("Amount (tenths of a per cent)", -1000, 1000, 0)},
    {0x40000020, "Hue", number("Angle (hundredths of a degree)", -18000, 18000, 0, 100)},
    {0x40000040, "Halftone", number("Screen angle (hundredths of a degree)", -9000, 9000, 4500, 100)},
    {0x40000080, "Posterize", number("Levels", 2, 64, 8)},
    {0x40000100, "Mosaic", number("Tile size (pixels)", 2, 64, 8)},
    {0x40000200, "Average", number("Window size (pixels)", 3, 15, 3, 2)},
    {0x40000400, "Median", number("Window size (pixels)", 3, 15, 3, 2)},
};

// One filter dialog: the flags that select it and its drop-down, where names[i] stands for the
// filter code codes[i]. An entry added to one list needs its partner at the same place in the
// other.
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

// Forms of the kinds that need no table. Flags matter only to the angle dialog.
EffectForm fixedForm(EffectDialogKind kind, quint32 flags)
{
    using K = EffectDialogKind;
    switch (kind) {
    case K::Gamma:
        return {QStringLiteral("Gamma Correction"), {number("Gamma (hundredths)", 1, 500, 100)}, {}, false};
    case K::Noise:
        return {QStringLiteral("Add Noise"),
                {number("Range (tenths of a per cent)", 0, 1000, 100),
                 choice("Channel", {"All", "Red", "Green", "Blue"}, {0, 1, 2, 3})},
                {},
                false};
    case K::Emboss:
        return {QStringLiteral("Emboss"),
                {number("Direction (degrees)", 0, 315, 45, 45), number("Depth", 0, 1000, 100)},
                {},
                false};
    case K::Intensity:
        return {QStringLiteral("Intensity Detect"), {number("Low", 0, 255, 0), number("High", 0, 255, 255)}, {}, false};
    // The list reports the bit count itself: the fourth row gives 8, not 3.
    case K::ColourDepth:
        return {QStringLiteral("Change Color Depth"),
                {choice("Bits per pixel", {"1", "2", "4", "8", "16", "24", "32"}, {1, 2, 4, 8, 16, 24, 32}),
                 choice("Palette", {"Fixed", "Optimized", "Grey"}, {0, 1, 2}),
                 choice("Dither", {"None", "Floyd-Steinberg", "Ordered"}, {0, 1, 2})},
                {},
                false};
    case K::Contour:
        return {QStringLiteral("Contour Fill"),
                {number("Threshold", 0, 255, 60), number("Delta direction", 0, 255, 0),
                 number("Maximum error", 0, 255, 0), choice("Outline", {"On white", "On the picture"}, {0, 1})},
                {},
                false};
    case K::Angle: {
        // Only this exact flag value means Shear, limited to 45 degrees either way; any other
        // value gives Rotate with 360. The two share one form, so the option's caption changes
        // with the command while its place in the answer stays the same.
        const bool shear = flags == 0x40000004;
        const int limit = shear ? 4500 : 36000;
        return {shear ? QStringLiteral("Shear") : QStringLiteral("Rotate"),
                {number("Angle (hundredths of a degree)", -limit, limit, 0, 100)},
                shear ? QStringLiteral("Horizontal") : QStringLiteral("Enlarge the canvas"),
                true};
    }
    // Change and Filter would end here with an empty form, but EffectFormFor() handles them before
    // calling.
    default:
        return {};
    }
}

} // namespace

EffectForm EffectFormFor(const EffectRequest& request)
{
    // Stays empty when no table line has the request's flags: the dialog then has no title and no
    // fields, and its values are all 0.
    EffectForm form;
    if (request.kind == EffectDialogKind::Change) {
        for (const ChangeLine& line : kChanges)
            if (line.flags == request.flags)
                form = {QLatin1String(line.title), {line.field}, {}, false};
    } else if (request.kind == EffectDialogKind::Filter) {
        for (const FilterFamily& family : kFilters)
            if (family.flags == request.flags)
                form = {QLatin1String(family.title), {choice("Filter", family.names, family.codes)}, {}, false};
    } else {
        form = fixedForm(request.kind, request.flags);
    }
    // A request's initial value is used where it lies in the field's range (Posterize
    // cannot start at 0 levels).
    for (size_t i = 0; i < form.fields.size() && i < request.initial.size(); ++i) {
        // The index counts drop-downs too, though they keep their first row: Add Noise with
        // initial values {200, 2} starts its range at 200 and its channel at All. Zero is used
        // like any other value, so a request that sets no initial values starts Sharpen at 0
        // instead of the table's 500, while Posterize keeps its 8.
        EffectField& field = form.fields[i];
        if (field.choiceNames.isEmpty() && request.initial[i] >= field.minimum && request.initial[i] <= field.maximum)
            field.start = request.initial[i];
    }
    return form;
}

} // namespace viewer
