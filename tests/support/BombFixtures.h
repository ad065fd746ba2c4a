#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

/// Decompression bombs: tiny files that declare vast pictures, for the tests and the
/// listing benchmark that bound what a thumbnail may allocate.
namespace fixtures {

/// 20,000 x 20,000 bilevel pixels, deflated in strips of rowsPerStrip rows: a few dozen
/// kilobytes on disk, 1.6 GB as RGBA. The upper half is white, the lower half black.
/// Returns path, or empty when it cannot be written.
QString WriteBilevelBomb(const QString& path, uint32_t rowsPerStrip);

/// A DICOM header that declares 30,000 x 30,000 16-bit pixels over a few bytes of data.
/// Returns path, or empty when it cannot be written.
QString WriteDicomBomb(const QString& path);

/// A 1 x 1 PNG of about 400 bytes whose text chunk (tEXt, zTXt or iTXt) declares 1.7 GB:
/// a decoder that trusts the length allocates that much before it finds the bytes missing.
QByteArray PngWithHugeTextChunk(const QByteArray& chunkType);

/// One PNG chunk with its CRC; length is what the chunk declares (its data's size when -1).
QByteArray PngChunk(const QByteArray& type, const QByteArray& data, qint64 length = -1);

} // namespace fixtures
