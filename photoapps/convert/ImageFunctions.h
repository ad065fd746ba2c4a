#pragma once

#include <QSize>
#include <QString>
#include <span>

#include "platform/imaging/Image.h"

namespace photoapps::convert {

/// Which parameter fields a function shows.
struct FunctionFields
{
    const char* label = nullptr; ///< first parameter's label; null: first parameter hidden
    const char* hint = nullptr;  ///< hint under it; null: hidden
    bool resize = false;         ///< the second parameter, the resize methods and the aspect box
};

struct ImageFunction
{
    const char* caption;
    FunctionFields fields;
};

/// The sixteen image functions in list order ("None" first).
std::span<const ImageFunction> ImageFunctions();

inline constexpr int kRotateByAngle = 4;
inline constexpr int kResize = 14;

/// What the run reads of the window for one photo's function.
struct FunctionInput
{
    int function = 0;
    QString process;      ///< `txtProcess`
    QString process1;     ///< `txtProcess1`
    int resizeOption = 0; ///< which `optResize` is on: 0 Resize, 1 Resample, 2 Bicubic
    bool keepAspect = false;
};

/// The typed number as the kit takes it: leading number, times the factor, rounded (halves to
/// even), kept within low..high before it is narrowed.
int ScaledParameter(const QString& text, double factor, int low, int high);
/// Angles: degrees to hundredths, 0 to 36000 (turns go one way only).
int AngleParameter(const QString& text);
/// Brightness, contrast, saturation: -100..100 to -1000..1000.
int AmountParameter(const QString& text);
/// The size "Resize" asks for from the typed width and height and the photo's size.
QSize ResizeTarget(const QString& width, const QString& height, bool keepAspect, QSize photo);
/// The kit's method code of the chosen resize option: 0, 2 or 4.
int ResizeMethodCode(int resizeOption);

/// The least size of pixels the function gives the same picture from as from the whole
/// photo of the given size: the target of a shrinking "Resize" that averages (Resample,
/// Bicubic). Invalid, for the whole picture, for every other function, and for "Resize"'s
/// nearest pixel, which picks single pixels that a smaller decode would already have mixed.
QSize LeastPixelsFor(const FunctionInput& input, QSize photo);

/// Applies the function to the held image; false with a reason when it is refused. A resize
/// that keeps the aspect ratio keeps the photo's (Image::fileSize()), also when the pixels
/// were decoded smaller.
bool ApplyImageFunction(platform::imaging::Image& image, const FunctionInput& input, QString* error);

} // namespace photoapps::convert
