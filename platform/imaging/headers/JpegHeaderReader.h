#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::imaging {

/// How many markers (segments, fill bytes and standalone markers) a walk of a JPEG's head
/// goes through at most before giving up on it.
inline constexpr int kMaxJpegSegments = 4096;

/// What a JPEG's marker segments before the scan say. Parsing is bounded: it stops at the
/// first scan, at a damaged segment or after kMaxJpegSegments markers.
struct JpegHeader
{
    int width = 0;
    int height = 0;
    int components = 0;
    int lumaHorizontal = 1; ///< sampling factors of the first component
    int lumaVertical = 1;
    bool progressive = false;
    int densityUnit = 0; ///< JFIF: 0 none, 1 per inch, 2 per cm
    int xDensity = 0;
    int yDensity = 0;
    QByteArray exif; ///< the TIFF structure of the EXIF APP1 (after "Exif\0\0"), if any
    qint64 exifOffsetInFile = -1;
};

std::optional<JpegHeader> ReadJpegHeader(const QString& path);
std::optional<JpegHeader> ParseJpegHeader(const QByteArray& bytes);

/// The kit's format code for a JPEG with this header.
int JpegFormatCode(const JpegHeader& header);

/// Where the EXIF structure keeps its embedded thumbnail (IFD1), bounds-checked against
/// the structure; empty when there is none or the offsets point outside.
QByteArray ExifThumbnailBytes(const QByteArray& exifTiff);

/// X and Y resolution in IFD0 (dots per inch), 0 when absent.
void ExifResolution(const QByteArray& exifTiff, double* x, double* y);

} // namespace platform::imaging
