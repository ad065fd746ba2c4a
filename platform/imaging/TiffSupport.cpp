/*
 * Opens TIFF files with libtiff's output silenced and maps a directory's tags to one format code.
 * The code is chosen by compression first, then by colour model, and for JPEG data by chroma
 * subsampling; combinations without a code of their own fall back to format::Tiff.
 */
#include "platform/imaging/TiffSupport.h"

#include "platform/imaging/FormatCodes.h"

namespace platform::imaging {

namespace {

// A non-zero result tells libtiff the message is dealt with, so its global handlers, which print
// to stderr by default, are not called.
int quietHandler(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

} // namespace

TIFF* OpenTiff(const QString& path, const char* mode)
{
    // The options apply to this handle alone, leaving libtiff's global handlers untouched. libtiff
    // copies them while opening, so they can be freed whether or not the open succeeded.
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, quietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quietHandler, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(1) << 31);
    TIFF* tiff = TIFFOpenExt(path.toLocal8Bit().constData(), mode, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

int TiffFormatCode(TIFF* tiff)
{
    uint16_t compression = COMPRESSION_NONE, photometric = PHOTOMETRIC_RGB;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    // A file without this tag leaves the variable as it was, so it counts as RGB.
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    toff_t exifOffset = 0;
    // An offset of zero counts as no EXIF directory. The result matters only for uncompressed RGB
    // and YCbCr.
    const bool hasExif = TIFFGetField(tiff, TIFFTAG_EXIFIFD, &exifOffset) && exifOffset != 0;
    const bool rgb = photometric == PHOTOMETRIC_RGB;
    const bool cmyk = photometric == PHOTOMETRIC_SEPARATED;
    const bool ycc = photometric == PHOTOMETRIC_YCBCR;
    switch (compression) {
    case COMPRESSION_NONE:
        if (rgb)
            return hasExif ? format::ExifTiffRgb : format::Tiff;
        if (ycc)
            return hasExif ? format::ExifTiffYcc : format::TiffYcc;
        if (cmyk)
            return format::TiffCmyk;
        return format::Tiff;
    case COMPRESSION_LZW:
        if (cmyk)
            return format::TiffLzwCmyk;
        if (ycc)
            return format::TiffLzwYcc;
        return rgb ? format::TiffLzwRgb : format::Tiff;
    case COMPRESSION_PACKBITS:
        if (cmyk)
            return format::TiffPackBitsCmyk;
        if (ycc)
            return format::TiffPackBitsYcc;
        return rgb ? format::TiffPackBitsRgb : format::Tiff;
    case COMPRESSION_CCITTRLE:
        return format::TiffCcitt;
    case COMPRESSION_CCITTFAX3: {
        uint32_t options = 0;
        TIFFGetField(tiff, TIFFTAG_GROUP3OPTIONS, &options);
        return (options & GROUP3OPT_2DENCODING) ? format::TiffCcittG3_2D : format::TiffCcittG3_1D;
    }
    case COMPRESSION_CCITTFAX4:
        return format::TiffCcittG4;
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG: {
        // Stays 1 x 1 unless the data is YCbCr, so JPEG data in RGB or CMYK gets TiffJpeg444.
        // YCbCr without the tag reads as libtiff's default of 2 x 2 and gets TiffJpeg411; 2 x 1
        // gets TiffJpeg422.
        uint16_t h = 1, v = 1;
        if (ycc)
            TIFFGetFieldDefaulted(tiff, TIFFTAG_YCBCRSUBSAMPLING, &h, &v);
        if (h == 2 && v == 2)
            return format::TiffJpeg411;
        if (h == 2)
            return format::TiffJpeg422;
        return format::TiffJpeg444;
    }
    default:
        return format::Tiff;
    }
}

} // namespace platform::imaging
