/*
 * Holds the tables behind the output type and sub-format lists and answers lookups on them. List
 * positions are the keys: ResolveOutputFormat turns a type index and a sub-format index into an
 * extension, a format code and the quality flag. DepthRuleForExtension starts from the extension
 * instead. The tables are constants with static storage, so the spans handed out stay valid.
 */
#include "photoapps/convert/OutputTypes.h"

#include <array>

#include "platform/imaging/FormatCodes.h"

namespace photoapps::convert {

namespace {

namespace f = platform::imaging::format;

// kJpegType, kPngType and kTiffType are positions in this table (0, 8 and 12), so a row added or
// moved must move them too.
constexpr std::array<OutputType, 16> kTypes{{
    {"JPEG (*.jpg,*.jif,*.jpeg)", ".jpg", 0, DepthRule::TwentyFour},
    {"Encapsulated PostScript (*.eps,*.ai,*.ps)", ".eps", f::Eps, DepthRule::EightGrey},
    {"CompuServe Graphic Interchange (*.gif)", ".gif", f::Gif, DepthRule::Eight},
    {"Macintosh PICT (*.pct)", ".pct", f::Pict, DepthRule::Own},
    {"MacPaint (*.mac)", ".mac", f::MacPaint, DepthRule::One},
    {"Microsoft Paint (*.msp)", ".msp", f::Msp, DepthRule::One},
    {"OS/2 Bitmap (*.bmp)", ".bmp", f::Os2Bmp, DepthRule::TwentyFour},
    {"Zsoft Paintbursh (*.pcx)", ".pcx", f::Pcx, DepthRule::Own},
    {"Portable Network Graphic (*.png)", ".png", f::Png, DepthRule::Own},
    {"PhotoShop (*.psd)", ".psd", f::Psd, DepthRule::Own},
    {"Sun Raster Image (*.ras)", ".ras", f::SunRaster, DepthRule::Own},
    {"Truevision Targa (*.tga)", ".tga", f::Tga, DepthRule::Own},
    {"Tagged Image File Format (*.tif, *.tiff)", ".tif", 0, DepthRule::Own},
    {"Windows Bitmap (*.bmp)", ".bmp", f::Bmp, DepthRule::TwentyFour},
    {"Windows Meta File (*.wmf)", ".wmf", f::Wmf, DepthRule::Own},
    {"WordPerfect Bitmap (*wpg)", ".wpg", f::Wpg, DepthRule::Eight},
}};

constexpr std::array<SubFormat, 5> kJpeg{{
    {"JPEG File Interchange Format", f::Jfif},
    {"JPEG File YUV 4:2:2", f::Jfif422},
    {"JPEG File YUV 4:1:1", f::Jfif411},
    {"Exif File JPEG compressed YUV 4:2:2", f::ExifJpeg422},
    {"Exif File JPEG compressed YUV 4:1:1", f::ExifJpeg411},
}};

// Rows 9 to 11 are the JPEG-compressed ones. ResolveOutputFormat tests for those numbers, so a row
// put in before them shifts that test.
constexpr std::array<SubFormat, 17> kTiff{{
    {"Uncompressed RGB", f::Tiff},
    {"Uncompressed CMYK", f::TiffCmyk},
    {"Uncompressed YCbCr", f::TiffYcc},
    {"PackBits Compression RGB", f::TiffPackBitsRgb},
    {"PackBits Compression CMYK", f::TiffPackBitsCmyk},
    {"PackBits Compression YCbCr", f::TiffPackBitsYcc},
    {"CMP Compression", f::TiffCmp},
    {"JBIG Compression", f::TiffJbig},
    {"Vector Image", f::TiffVector},
    {"JPEG Compression YUV 4:4:4", f::TiffJpeg444},
    {"JPEG Compression YUV 4:2:2", f::TiffJpeg422},
    {"JPEG Compression YUV 4:1:1", f::TiffJpeg411},
    {"Exif File uncompressed RGB", f::ExifTiffRgb},
    {"Exif File uncompressed YCbCr", f::ExifTiffYcc},
    {"LZW Compression and RGB", f::TiffLzwRgb},
    {"LZW Compression and CMYK", f::TiffLzwCmyk},
    {"LZW Compression and YCbCr", f::TiffLzwYcc},
}};

} // namespace

std::span<const OutputType> OutputTypes()
{
    return kTypes;
}

std::span<const SubFormat> JpegSubFormats()
{
    return kJpeg;
}

std::span<const SubFormat> TiffSubFormats()
{
    return kTiff;
}

std::span<const SubFormat> SubFormatsOf(int typeIndex)
{
    if (typeIndex == kJpegType)
        return kJpeg;
    if (typeIndex == kTiffType)
        return kTiff;
    return {};
}

int DefaultSubFormat(int typeIndex)
{
    // JPEG starts on the Exif 4:2:2 row, TIFF on uncompressed RGB; -1 is a combo box's "nothing
    // selected".
    return typeIndex == kJpegType ? 3 : typeIndex == kTiffType ? 0 : -1;
}

ResolvedFormat ResolveOutputFormat(int typeIndex, int subFormatIndex)
{
    ResolvedFormat out;
    // An index outside the table gives an empty extension, code 0 and no quality.
    if (typeIndex < 0 || typeIndex >= int(kTypes.size()))
        return out;
    const OutputType& type = kTypes[size_t(typeIndex)];
    out.extension = QString::fromLatin1(type.extension);
    out.formatCode = type.formatCode;
    const auto subs = SubFormatsOf(typeIndex);
    // A sub-format index out of range leaves the type's own code, which is 0 for JPEG and TIFF.
    if (!subs.empty() && subFormatIndex >= 0 && subFormatIndex < int(subs.size())) {
        out.formatCode = subs[size_t(subFormatIndex)].formatCode;
        // Type 12 with sub-format 10 uses the quality; type 12 with sub-format 0 does not.
        out.usesQuality = typeIndex == kJpegType || (subFormatIndex >= 9 && subFormatIndex <= 11);
    }
    return out;
}

DepthRule DepthRuleForExtension(const QString& extension)
{
    // The first matching row wins. Two rows share ".bmp", which works because both have the same
    // depth rule.
    for (const OutputType& type : kTypes)
        if (extension.compare(QLatin1String(type.extension), Qt::CaseInsensitive) == 0)
            return type.depth;
    return DepthRule::Own;
}

} // namespace photoapps::convert
