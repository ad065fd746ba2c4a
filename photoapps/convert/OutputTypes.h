#pragma once

#include <QString>
#include <span>

namespace photoapps::convert {

/// How the run picks the depth it saves at, decided by the output type's extension.
enum class DepthRule
{
    Own,       ///< the photo's own bits per pixel
    Eight,     ///< 8 bits
    EightGrey, ///< 8 bits, the photo turned into grey first
    TwentyFour,
    One,
};

struct OutputType
{
    const char* caption;
    const char* extension;
    int formatCode; ///< 0: taken from the sub-format list
    DepthRule depth;
};

struct SubFormat
{
    const char* caption;
    int formatCode;
};

/// The sixteen output types in the order of the type list.
std::span<const OutputType> OutputTypes();
/// The five JPEG and seventeen TIFF sub-formats, in list order.
std::span<const SubFormat> JpegSubFormats();
std::span<const SubFormat> TiffSubFormats();

inline constexpr int kJpegType = 0;
inline constexpr int kTiffType = 12;
inline constexpr int kPngType = 8;

/// The sub-formats of a type (empty for types without), and the one selected on filling.
std::span<const SubFormat> SubFormatsOf(int typeIndex);
int DefaultSubFormat(int typeIndex);

/// What a run's start fixes: the extension, the format code, and whether the quality box
/// counts for this choice.
struct ResolvedFormat
{
    QString extension;
    int formatCode = 0;
    bool usesQuality = false;
};
ResolvedFormat ResolveOutputFormat(int typeIndex, int subFormatIndex);

/// The depth rule of an output extension (".gif" -> Eight, ...).
DepthRule DepthRuleForExtension(const QString& extension);

} // namespace photoapps::convert
