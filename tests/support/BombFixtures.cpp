/*
 * Produces pictures whose stated size far exceeds the bytes that hold them, in two different ways.
 * The TIFF really encodes all its rows through libtiff and stays small because they repeat, while
 * the DICOM file and the PNG merely state sizes that their data does not match. The first two go
 * to disk, and the PNG is assembled in memory from chunks framed by PngChunk.
 */
#include "tests/support/BombFixtures.h"

#include <QFile>
#include <dcmtk/dcmdata/dctk.h>
#include <tiffio.h>
#include <vector>
#include <zlib.h>

namespace fixtures {

QString WriteBilevelBomb(const QString& path, uint32_t rowsPerStrip)
{
    constexpr uint32_t kSide = 20000;
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kSide);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kSide);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    // A strip decodes to rowsPerStrip rows of 20000 / 8 = 2500 bytes: 20000 gives a single strip
    // of 50 MB, 1 gives 20000 strips of 2500 bytes.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    std::vector<unsigned char> row(kSide / 8, 0);
    for (uint32_t y = 0; y < kSide; ++y) {
        std::fill(row.begin(), row.end(), y < kSide / 2 ? 0xFF : 0x00);
        if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0) {
            TIFFClose(tiff);
            return {};
        }
    }
    TIFFClose(tiff);
    return path;
}

QString WriteDicomBomb(const QString& path)
{
    DcmFileFormat file;
    DcmDataset* data = file.getDataset();
    data->putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    data->putAndInsertString(DCM_SOPInstanceUID, "1.2.3.4.5.6.7");
    data->putAndInsertUint16(DCM_Rows, 30000);
    data->putAndInsertUint16(DCM_Columns, 30000);
    data->putAndInsertUint16(DCM_BitsAllocated, 16);
    data->putAndInsertUint16(DCM_BitsStored, 16);
    data->putAndInsertUint16(DCM_HighBit, 15);
    data->putAndInsertUint16(DCM_SamplesPerPixel, 1);
    data->putAndInsertUint16(DCM_PixelRepresentation, 0);
    data->putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    const Uint16 pixels[8] = {};
    // Rows and Columns call for 30000 x 30000 x 2 bytes, 1.8 GB, but the element holds 8 values,
    // 16 bytes.
    data->putAndInsertUint16Array(DCM_PixelData, pixels, 8);
    if (file.saveFile(QFile::encodeName(path).constData(), EXS_LittleEndianExplicit).bad())
        return {};
    return path;
}

namespace {

QByteArray be32(quint32 v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

} // namespace

QByteArray PngChunk(const QByteArray& type, const QByteArray& data, qint64 length)
{
    const QByteArray body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
    // The CRC covers type and data but not the length field, so a chunk with a false length still
    // carries the right CRC for its real bytes. Any negative length means the data's own size.
    return be32(quint32(length < 0 ? data.size() : length)) + body + be32(quint32(crc));
}

QByteArray PngWithHugeTextChunk(const QByteArray& chunkType)
{
    const QByteArray header = be32(1) + be32(1) + QByteArray("\x08\x02\0\0\0", 5); // 8-bit RGB
    const QByteArray row("\0\xFF\0\0", 4);                                         // no filter, one red pixel
    // Keyword, then the compression flags zTXt and iTXt have, then text.
    QByteArray text = QByteArray("Comment", 7) + '\0';
    // For iTXt the four zeros are the compression flag and method, then the ends of an empty
    // language tag and an empty translated keyword.
    if (chunkType == "zTXt")
        text += '\0';
    else if (chunkType == "iTXt")
        text += QByteArray(4, '\0');
    text += QByteArray(300, 'x');
    // qCompress puts a four-byte size before the zlib stream; mid(4) drops it, since IDAT holds
    // the bare stream.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk(chunkType, text, 1'700'000'000)
        + PngChunk("IDAT", qCompress(row).mid(4)) + PngChunk("IEND", {});
}

} // namespace fixtures
