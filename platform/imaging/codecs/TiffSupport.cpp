/*
 * Opens libtiff handles on files or on bytes in memory and reads back which format code a page
 * corresponds to. Both ways of opening take their options from one helper, which sets message
 * handlers for that handle alone and caps its allocations. For bytes in memory a small cursor
 * object on the heap goes with the handle: libtiff passes it to the read, seek and size
 * procedures, and the close procedure frees it.
 */
#include "platform/imaging/codecs/TiffSupport.h"

#include "platform/imaging/FormatCodes.h"

#include <cstdio>
#include <cstring>

namespace platform::imaging {

namespace {

// A nonzero return tells libtiff the message is dealt with, so its global handler, which prints by
// default, is not called.
int quietHandler(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// Every error is counted but only the first is kept, since later ones often follow from it. The
// text is cut at 511 characters.
int countingHandler(TIFF*, void* errors, const char* module, const char* format, va_list arguments)
{
    auto* counted = static_cast<TiffErrors*>(errors);
    if (counted->count++ == 0) {
        char text[512];
        vsnprintf(text, sizeof text, format, arguments);
        counted->first = module
            ? QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(module), QString::fromLocal8Bit(text))
            : QString::fromLocal8Bit(text);
    }
    return 1;
}

TIFFOpenOptions* quietOptions(qint64 maxSingleAllocation, TiffErrors* errors = nullptr)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (errors)
        TIFFOpenOptionsSetErrorHandlerExtR(options, countingHandler, errors);
    else
        TIFFOpenOptionsSetErrorHandlerExtR(options, quietHandler, nullptr);
    // Warnings are dropped without being counted, so a page that only warns does not pass for
    // damaged.
    TIFFOpenOptionsSetWarningHandlerExtR(options, quietHandler, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(maxSingleAllocation));
    return options;
}

// Client procedures over a block of memory: reads and seeks move a cursor, the mapping is
// the block itself, writes are refused.
struct MemoryFile
{
    const char* data;
    toff_t size;
    toff_t position = 0;
};

MemoryFile* memoryOf(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle);
}

// Near the end the count comes out short: with 100 bytes, position 90 and 20 asked for, 10 are
// read. A position past the end reads nothing.
tmsize_t memoryRead(thandle_t handle, void* buffer, tmsize_t size)
{
    MemoryFile* file = memoryOf(handle);
    const toff_t left = file->position < file->size ? file->size - file->position : 0;
    const tmsize_t count = size < 0 ? 0 : tmsize_t(qMin<toff_t>(toff_t(size), left));
    memcpy(buffer, file->data + file->position, size_t(count));
    file->position += toff_t(count);
    return count;
}

tmsize_t memoryWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

// offset is unsigned, so a step back arrives wrapped round and the sum wraps it back: from 90, -10
// gives 80. No bound is applied here; memoryRead deals with a position past the end.
toff_t memorySeek(thandle_t handle, toff_t offset, int whence)
{
    MemoryFile* file = memoryOf(handle);
    const toff_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->size : 0;
    file->position = base + offset;
    return file->position;
}

// Frees the cursor only; the bytes belong to the caller.
int memoryClose(thandle_t handle)
{
    delete memoryOf(handle);
    return 0;
}

toff_t memorySize(thandle_t handle)
{
    return memoryOf(handle)->size;
}

int memoryMap(thandle_t handle, void** base, toff_t* size)
{
    *base = const_cast<char*>(memoryOf(handle)->data);
    *size = memoryOf(handle)->size;
    return 1;
}

void memoryUnmap(thandle_t, void*, toff_t) { }

} // namespace

TIFF* OpenTiff(const QString& path, const char* mode, qint64 maxSingleAllocation, TiffErrors* errors)
{
    TIFFOpenOptions* options = quietOptions(maxSingleAllocation, errors);
    TIFF* tiff = TIFFOpenExt(path.toLocal8Bit().constData(), mode, options);
    // libtiff copies the options while opening, so they are freed at once whether or not it
    // succeeds.
    TIFFOpenOptionsFree(options);
    return tiff;
}

TIFF* OpenTiffBytes(const QByteArray& bytes, qint64 maxSingleAllocation)
{
    if (bytes.isEmpty())
        return nullptr;
    auto* file = new MemoryFile{bytes.constData(), toff_t(bytes.size())};
    TIFFOpenOptions* options = quietOptions(maxSingleAllocation);
    // TIFFClose calls the close procedure, which frees file; a failed open does not.
    TIFF* tiff = TIFFClientOpenExt("memory", "rm", file, memoryRead, memoryWrite, memorySeek, memoryClose, memorySize,
                                   memoryMap, memoryUnmap, options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        delete file;
    return tiff;
}

// Layouts without a code of their own fall back to format::Tiff: an LZW page in grey, for example,
// comes out as the uncompressed code.
int TiffFormatCode(TIFF* tiff)
{
    uint16_t compression = COMPRESSION_NONE, photometric = PHOTOMETRIC_RGB;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    toff_t exifOffset = 0;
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
        // Outside YCbCr the factors stay 1 and 1, which gives TiffJpeg444. A YCbCr page without
        // the tag gets the default 2 and 2, hence TiffJpeg411.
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
