/*
 * Sorts format codes into EXIF, JPEG and TIFF families by fixed lists. The families overlap: the
 * ExifJpeg codes are both EXIF and JPEG, and the ExifTiff codes both EXIF and TIFF. A code on no
 * list, such as Unknown, answers false to all three.
 */
#include "platform/imaging/FormatCodes.h"

namespace platform::imaging {

bool IsExifFormat(int formatCode)
{
    return formatCode == format::ExifTiffRgb || formatCode == format::ExifTiffYcc || formatCode == format::ExifJpeg422
        || formatCode == format::ExifJpeg411;
}

bool IsJpegFormat(int formatCode)
{
    return formatCode == format::Jfif || formatCode == format::Jfif411 || formatCode == format::Jfif422
        || formatCode == format::ExifJpeg422 || formatCode == format::ExifJpeg411;
}

bool IsTiffFormat(int formatCode)
{
    switch (formatCode) {
    case format::Tiff:
    case format::TiffJpeg444:
    case format::TiffLzwRgb:
    case format::TiffJpeg411:
    case format::TiffJpeg422:
    case format::TiffCcitt:
    case format::TiffCcittG3_1D:
    case format::TiffCcittG3_2D:
    case format::TiffCcittG4:
    case format::TiffCmyk:
    case format::TiffLzwCmyk:
    case format::TiffPackBitsRgb:
    case format::TiffPackBitsCmyk:
    case format::TiffYcc:
    case format::TiffLzwYcc:
    case format::TiffPackBitsYcc:
    case format::ExifTiffRgb:
    case format::ExifTiffYcc:
    case format::TiffJbig:
        return true;
    // TiffCmp and TiffVector end up here as well, although their names begin with Tiff.
    default:
        return false;
    }
}

} // namespace platform::imaging
