#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "platform/imaging/headers/FileSniffer.h"

namespace platform::imaging {

/// What a file's headers say about its image; no pixel data is decoded.
struct ImageInfo
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; ///< true depth: 1 for a bilevel TIFF, 4 for a 16-colour PNG
    int formatCode = 0;   ///< the kit's code (FormatCodes.h)
    int pageCount = 0;
    double xResolution = 0; ///< dots per inch; 0 when the file names none
    double yResolution = 0;
    qint64 fileSize = 0;
    QString compression; ///< "JPEG", "LZW", "Uncompressed", "Deflate", ...

    /// The decoded size as the kit counts it: 32-bit aligned rows times the height.
    qint64 memorySize() const { return qint64((qint64(width) * bitsPerPixel + 31) / 32) * 4 * height; }
};

/// The file's image information; std::nullopt for a file this layer cannot read.
std::optional<ImageInfo> ReadImageInfo(const QString& path);
/// The same for one page (page 0 is ReadImageInfo); std::nullopt for a page the file lacks.
std::optional<ImageInfo> ReadPageInfo(const QString& path, int page);

struct JpegHeader;
/// The facts of a JPEG from its parsed header.
ImageInfo JpegImageInfo(const JpegHeader& header);
/// One page's facts from a file's bytes, its container already known (OpenedPhoto reads
/// through this); path serves the readers that open files themselves (DICOM).
std::optional<ImageInfo> ParsePageInfo(Container container, const QByteArray& bytes, const QString& path, int page);

} // namespace platform::imaging
