/*
 * Holds the table of picture functions and applies the one a photo's choices name.
 * ApplyImageFunction has the typed text turned into clamped integers by the parameter helpers and
 * passes them to the matching operation. LeastPixelsFor tells the loader beforehand how many
 * pixels a resize needs; both go through ResizeTarget with the photo's size in its file, and so
 * agree on the target.
 */
#include "photoapps/convert/ImageFunctions.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>

#include "metadata/text/LeadingNumber.h"
#include "platform/imaging/operations/Operations.h"

namespace photoapps::convert {

namespace {

namespace ops = platform::imaging::operations;

constexpr const char* kAngleHint = "(Enter value between 0 - 360 deg.)";
constexpr const char* kLeastMostHint = "(-100 = Least, 0 = Unchanges, 100 = Most)";

// The position is the function number: the cases in applied, kResize and the 12 tested in
// ApplyImageFunction depend on this order.
constexpr std::array<ImageFunction, 16> kFunctions{{
    {"None", {}},
    {"Rotate 90 deg. Right", {}},
    {"Rotate 180 deg.", {}},
    {"Rotate 90 deg. Left", {}},
    {"Rotate by Angle", {"Enter deg's to Rotate:", kAngleHint, false}},
    {"Flip", {}},
    {"Mirror", {}},
    {"Adjust Brightness", {"Enter Brightness Value:", "(-100 = Darkest, 0 = Unchanges, 100 = Brightest)", false}},
    {"Adjust Contrast", {"Enter Contrast Value:", kLeastMostHint, false}},
    {"Adjust Hue", {"Enter Angle (deg):", kAngleHint, false}},
    {"Adjust Saturation", {"Enter Saturation Value:", kLeastMostHint, false}},
    {"Histogram Equalize", {}},
    {"Grayscale", {}},
    {"Invert", {}},
    {"Resize", {"Width:", nullptr, true}},
    {"Night Enhance", {}},
}};

constexpr int kMaxSide = 32767;
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

int roundedWhole(const QString& text)
{
    // Negative values are let through because ResizeTarget treats them differently from 0.
    return ScaledParameter(text, 1.0, -32768, 32767);
}

int capSide(double side)
{
    // Clamped before narrowing: a 100 x 30000 photo set to 2000 wide would be 600000 high and gets
    // 32767.
    return int(std::nearbyint(std::clamp(side, 0.0, double(kMaxSide))));
}

QImage applied(const QImage& pixels, const FunctionInput& input, QSize photo)
{
    switch (input.function) {
    case 1:
        // Angles are in hundredths of a degree, the scale AngleParameter produces.
        return ops::Rotate(pixels, 9000, true, kBlack);
    case 2:
        return ops::Rotate(pixels, 18000, true, kBlack);
    case 3:
        return ops::Rotate(pixels, 27000, true, kBlack);
    case 4:
        return ops::Rotate(pixels, AngleParameter(input.process), true, kWhite);
    case 5:
        return ops::Flip(pixels);
    case 6:
        return ops::Mirror(pixels);
    case 7:
        return ops::ChangeBrightness(pixels, AmountParameter(input.process));
    case 8:
        return ops::ChangeContrast(pixels, AmountParameter(input.process));
    case 9:
        return ops::ChangeHue(pixels, AngleParameter(input.process));
    case 10:
        return ops::ChangeSaturation(pixels, AmountParameter(input.process));
    case 11:
        return ops::EqualizeHistogram(pixels);
    case 12:
        return ops::Grayscale(pixels);
    case 13:
        return ops::Invert(pixels);
    case 14: {
        // Worked out from the size in the file, so a photo decoded smaller ends at the same size
        // as one decoded whole.
        const QSize target = ResizeTarget(input.process, input.process1, input.keepAspect, photo);
        return ops::Resize(pixels, target.width(), target.height(),
                           ops::ResizeMethodFromCode(ResizeMethodCode(input.resizeOption)));
    }
    case 15:
        // Runs from the inside out: gamma, brightness, contrast, saturation. On AmountParameter's
        // scale 100 is a typed 10 and 400 a typed 40.
        return ops::ChangeSaturation(
            ops::ChangeContrast(ops::ChangeBrightness(ops::GammaCorrect(pixels, 150), 100), 100), 400);
    default:
        return pixels;
    }
}

} // namespace

std::span<const ImageFunction> ImageFunctions()
{
    return kFunctions;
}

int ScaledParameter(const QString& text, double factor, int low, int high)
{
    // Clamped while still a double: a typed 1e30 must not overflow the narrowing.
    const double value = metadata::LeadingNumber(text) * factor;
    // std::clamp would pass NaN through, and converting that to int is undefined.
    if (std::isnan(value))
        return std::clamp(0, low, high);
    return int(std::nearbyint(std::clamp(value, double(low), double(high))));
}

int AngleParameter(const QString& text)
{
    // "45.5" gives 4550, "-90" gives 0 and "400" gives 36000.
    return ScaledParameter(text, 100.0, 0, 36000);
}

int AmountParameter(const QString& text)
{
    // "-12.5" gives -125, and "250" is held at 1000.
    return ScaledParameter(text, 10.0, -1000, 1000);
}

QSize ResizeTarget(const QString& width, const QString& height, bool keepAspect, QSize photo)
{
    int w = std::min(roundedWhole(width), kMaxSide);
    int h = std::min(roundedWhole(height), kMaxSide);
    // A negative side becomes 1, while 0 stays and means "not given" when the aspect is kept.
    if (w < 0)
        w = 1;
    if (h < 0)
        h = 1;
    if (w == 0 && h == 1)
        w = h = 100;
    // The width wins when both are given: for a 6000 x 4000 photo, width 1200 gives 1200 x 800,
    // and width 0 with height 1000 gives 1500 x 1000. The 100 x 100 default is adjusted too, to
    // 100 x 67.
    if (keepAspect && photo.width() > 0 && photo.height() > 0) {
        if (w != 0)
            h = capSide(double(photo.height()) * w / photo.width());
        else
            w = capSide(double(photo.width()) * h / photo.height());
    }
    return {w, h};
}

int ResizeMethodCode(int resizeOption)
{
    return resizeOption == 0 ? 0 : resizeOption == 1 ? 2 : 4;
}

QSize LeastPixelsFor(const FunctionInput& input, QSize photo)
{
    // The invalid size asks for the whole picture; resize method code 0 gets it as well.
    if (input.function != kResize || ResizeMethodCode(input.resizeOption) == 0)
        return {};
    const QSize target = ResizeTarget(input.process, input.process1, input.keepAspect, photo);
    // A target with a zero side says nothing about the pixels needed, so the photo is loaded
    // whole.
    return target.isEmpty() ? QSize() : target;
}

bool ApplyImageFunction(platform::imaging::Image& image, const FunctionInput& input, QString* error)
{
    // "None" and numbers outside the table succeed and leave the image untouched.
    if (input.function <= 0 || input.function >= int(kFunctions.size()))
        return true;
    const QSize photo = image.fileSize().isValid() ? image.fileSize() : image.pixels().size();
    const QImage result = applied(image.pixels(), input, photo);
    if (result.isNull()) {
        if (error)
            *error = QStringLiteral("\"%1\" cannot be applied to this picture")
                         .arg(QLatin1String(kFunctions[size_t(input.function)].caption));
        return false;
    }
    // Grayscale (12) brings the depth down to 8 bits; the other functions keep the image's own.
    image.setPixels(result, input.function == 12 ? 8 : image.bitsPerPixel());
    return true;
}

} // namespace photoapps::convert
