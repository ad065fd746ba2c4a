/*
 * Keeps the save formats in one fixed table and finds an entry by its format code. The save dialog
 * fills its list from the table, then uses the lookup for the depths, suffix and options of the
 * chosen format.
 */
#include "platform/imaging/dialogs/SaveFormats.h"

#include "platform/imaging/FormatCodes.h"

namespace platform::imaging {

const QVector<SaveFormat>& SaveFormats()
{
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid.
    static const QVector<SaveFormat> formats = {
        {format::ExifJpeg411, "JPEG with EXIF (4:1:1)", "jpg", {24, 8}, true, false},
        {format::ExifJpeg422, "JPEG with EXIF (4:2:2)", "jpg", {24, 8}, true, false},
        {format::Jfif, "JPEG (4:4:4)", "jpg", {24, 8}, true, false},
        {format::Png, "PNG", "png", {24, 32, 8, 4, 1}, false, false},
        {format::ExifTiffRgb, "TIFF with EXIF (RGB)", "tif", {24}, false, true},
        {format::Tiff, "TIFF (uncompressed)", "tif", {24, 32, 8, 4, 1}, false, true},
        {format::TiffLzwRgb, "TIFF (LZW)", "tif", {24, 8}, false, true},
        {format::TiffCcittG4, "TIFF (CCITT group 4)", "tif", {1}, false, true},
        {format::Bmp, "Windows BMP", "bmp", {24, 8, 4, 1}, false, false},
        {format::Gif, "CompuServe GIF", "gif", {8, 4, 1}, false, false},
        {format::PpmBinary, "Portable pixmap", "ppm", {24}, false, false},
        {format::PgmBinary, "Portable greymap", "pgm", {8}, false, false},
    };
    return formats;
}

// The pointer leads into the shared table; the caller must not delete it.
const SaveFormat* FindSaveFormat(int formatCode)
{
    for (const SaveFormat& f : SaveFormats())
        if (f.formatCode == formatCode)
            return &f;
    return nullptr;
}

} // namespace platform::imaging
