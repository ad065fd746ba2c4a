// DCMTK's side of the DICOM functions: the module LumoraDicom (see DicomModule.h).
#include <QFile>
#include <QFileInfo>
#include <dcmtk/dcmdata/dcrledrg.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimage/diregist.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <dcmtk/dcmjpeg/djdecode.h>
#include <mutex>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/codecs/DicomModule.h"

namespace platform::imaging::dicom {

namespace {

// Header elements only: large values (the pixel data) stay on disk.
bool loadHeader(const QString& path, DcmFileFormat& file)
{
    // A value longer than 4096 bytes is not read here; DCMTK fetches it from the file when
    // something asks for it. EXS_Unknown leaves the transfer syntax to be found from the file
    // itself.
    const OFCondition status
        = file.loadFile(QFile::encodeName(path).constData(), EXS_Unknown, EGL_noChange, 4096, ERM_autoDetect);
    return status.good();
}

// All values of the element as one string, still joined by backslashes. A missing element and an
// empty one both come back empty; the bytes stay undecoded, as the loader turns them into text.
QByteArray elementBytes(DcmDataset* dataset, const DcmTagKey& key)
{
    OFString value;
    if (dataset->findAndGetOFStringArray(key, value).bad())
        return {};
    return QByteArray(value.c_str(), qsizetype(value.length()));
}

void fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

struct SlotElement
{
    int slot;
    DcmTagKey key;
};

const SlotElement kSlotElements[] = {
    {3, DCM_ImageComments},     {10, DCM_PatientName},       {11, DCM_PatientID},
    {12, DCM_PatientBirthDate}, {13, DCM_PatientSex},        {14, DCM_StudyInstanceUID},
    {15, DCM_StudyDate},        {16, DCM_StudyTime},         {17, DCM_ReferringPhysicianName},
    {18, DCM_Modality},         {19, DCM_SeriesInstanceUID}, {20, DCM_SeriesNumber},
};

// The result is a copy, since the buffer from getOutputData belongs to the local DicomImage and
// goes with it. A negative frame counts as the first.
QImage decodeFrame(const QString& path, int frame, QString* error)
{
    static std::once_flag codecs;
    // The decoders are registered for the whole process and must be there before a DicomImage
    // opens compressed data; call_once makes other threads wait until they are.
    std::call_once(codecs, [] {
        DJDecoderRegistration::registerCodecs();
        DcmRLEDecoderRegistration::registerCodecs();
    });
    DicomImage image(QFile::encodeName(path).constData(), CIF_UsePartialAccessToPixelData, ulong(qMax(frame, 0)), 1);
    if (image.getStatus() == EIS_Normal)
        image.setMinMaxWindow();
    // Asks for 8 bits a sample and interleaved colour, as Format_RGB888 needs. The frame index is
    // 0 whatever frame was asked for: it counts within the one frame loaded above.
    const void* data = image.getStatus() == EIS_Normal ? image.getOutputData(8, 0, 0) : nullptr;
    if (!data || image.getWidth() == 0 || image.getHeight() == 0) {
        fail(error, QStringLiteral("the DICOM image data cannot be decoded"));
        return {};
    }
    const int width = int(image.getWidth());
    const int height = int(image.getHeight());
    const bool mono = image.isMonochrome();
    QImage out(width, height, mono ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (out.isNull()) {
        fail(error, QStringLiteral("not enough memory for a %1 x %2 image").arg(width).arg(height));
        return {};
    }
    // DCMTK packs its rows while QImage pads each to a multiple of 4 bytes, so they are copied one
    // by one: an RGB row of 5 pixels fills 15 bytes of a 16-byte scan line. The qint64 offset
    // keeps large frames from overflowing int.
    const int rowBytes = width * (mono ? 1 : 3);
    for (int y = 0; y < height; ++y)
        memcpy(out.scanLine(y), static_cast<const uchar*>(data) + qint64(y) * rowBytes, size_t(rowBytes));
    return out;
}

std::optional<ImageInfo> readInfo(const QString& path)
{
    DcmFileFormat file;
    if (!loadHeader(path, file))
        return std::nullopt;
    DcmDataset* dataset = file.getDataset();
    Uint16 rows = 0, columns = 0, bitsAllocated = 0, samples = 1;
    if (dataset->findAndGetUint16(DCM_Rows, rows).bad() || dataset->findAndGetUint16(DCM_Columns, columns).bad())
        return std::nullopt;
    dataset->findAndGetUint16(DCM_BitsAllocated, bitsAllocated);
    dataset->findAndGetUint16(DCM_SamplesPerPixel, samples);
    Sint32 frames = 1;
    if (dataset->findAndGetSint32(DCM_NumberOfFrames, frames).bad() || frames < 1)
        frames = 1;
    const bool color = samples >= 3;
    const E_TransferSyntax syntax = dataset->getOriginalXfer();
    const DcmXfer xfer(syntax);
    ImageInfo info;
    info.width = columns;
    info.height = rows;
    // Bits of the whole pixel: 8 allocated bits with 3 samples give 24. DecodeDicomThumbnail tells
    // colour from grey by this number.
    info.bitsPerPixel = int(bitsAllocated ? bitsAllocated : 8) * samples;
    info.pageCount = frames;
    info.fileSize = QFileInfo(path).size();
    // RLE is tested first because it is encapsulated too and would otherwise be reported as JPEG.
    if (syntax == EXS_RLELossless) {
        info.formatCode = color ? format::DicomColorRle : format::DicomGrayRle;
        info.compression = QStringLiteral("RLE");
    } else if (xfer.isEncapsulated()) {
        info.formatCode = color ? format::DicomColorJpeg : format::DicomGrayJpeg;
        info.compression = QStringLiteral("JPEG");
    } else {
        info.formatCode = color ? format::DicomColor : format::DicomGray;
        info.compression = QStringLiteral("Uncompressed");
    }
    return info;
}

QMap<int, QByteArray> readSlotBytes(const QString& path)
{
    QMap<int, QByteArray> values;
    DcmFileFormat file;
    if (!loadHeader(path, file))
        return values;
    for (const SlotElement& element : kSlotElements) {
        const QByteArray bytes = elementBytes(file.getDataset(), element.key);
        if (!bytes.isEmpty())
            values.insert(element.slot, bytes);
    }
    return values;
}

bool writeComment(const QString& source, const QString& dest, const QString& comment, QString* error)
{
    DcmFileFormat file;
    if (file.loadFile(QFile::encodeName(source).constData()).bad()) {
        if (error)
            *error = QStringLiteral("cannot read the DICOM file %1").arg(source);
        return false;
    }
    DcmDataset* dataset = file.getDataset();
    // Saving in the syntax the file was read in keeps compressed pixel data from being encoded
    // again.
    const E_TransferSyntax syntax = dataset->getOriginalXfer();
    OFCondition status
        = comment.isEmpty() ? EC_Normal : dataset->putAndInsertString(DCM_ImageComments, comment.toUtf8().constData());
    // remove detaches the element and leaves deleting it to the caller; it gives null when there
    // was no comment, which delete accepts.
    if (comment.isEmpty())
        delete dataset->remove(DCM_ImageComments);
    // Skipped when the comment could not be set, so dest is not written then.
    if (status.good())
        status = file.saveFile(QFile::encodeName(dest).constData(), syntax);
    if (status.bad()) {
        if (error)
            *error = QStringLiteral("cannot write the DICOM file: %1").arg(QString::fromLatin1(status.text()));
        return false;
    }
    return true;
}

} // namespace

} // namespace platform::imaging::dicom

extern "C" Q_DECL_EXPORT const platform::imaging::dicom::Functions* lumora_dicom_functions()
{
    using namespace platform::imaging::dicom;
    // The order must follow the members of Functions. Being static, the table outlives the call
    // that hands out its address.
    static const Functions functions{&readInfo, &readSlotBytes, &decodeFrame, &writeComment};
    return &functions;
}
