#include "tests/support/BombFixtures.h"

#include <QFile>
#include <dcmtk/dcmdata/dctk.h>
#include <tiffio.h>
#include <vector>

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
    data->putAndInsertUint16Array(DCM_PixelData, pixels, 8);
    if (file.saveFile(QFile::encodeName(path).constData(), EXS_LittleEndianExplicit).bad())
        return {};
    return path;
}

} // namespace fixtures
