// DicomFile.h over the module LumoraDicom, which holds the calls into DCMTK (DicomFile.cpp):
// loaded at the first DICOM file, so that starting a program does not load DCMTK.
#include "platform/component/ProgramModule.h"
#include "platform/imaging/ErrorText.h"
#include "platform/imaging/codecs/DicomFile.h"
#include "platform/imaging/codecs/DicomModule.h"

namespace platform::imaging {

namespace {

// DCMTK's functions; null, with the reason in *reason, when the module cannot be loaded.
const dicom::Functions* Dcmtk(QString* reason = nullptr)
{
    using Get = const dicom::Functions* (*)();
    QString why;
    const auto get
        = reinterpret_cast<Get>(component::ModuleFunction(QStringLiteral("LumoraDicom"), dicom::kFunctions, &why));
    if (!get && reason)
        *reason = QStringLiteral("DICOM files cannot be read here: %1").arg(why);
    return get ? get() : nullptr;
}

} // namespace

std::optional<ImageInfo> ReadDicomInfo(const QString& path)
{
    const dicom::Functions* dcmtk = Dcmtk();
    return dcmtk ? dcmtk->readInfo(path) : std::nullopt;
}

QMap<int, SlotValue> ReadDicomSlots(const QString& path)
{
    QMap<int, SlotValue> values;
    if (const dicom::Functions* dcmtk = Dcmtk()) {
        const QMap<int, QByteArray> stored = dcmtk->readSlotBytes(path);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            if (const QString text = DecodeStoredText(it.value()); !text.isEmpty())
                values.insert(it.key(), SlotValue::fromText(text));
    }
    return values;
}

QImage DecodeDicom(const QString& path, int frame, QString* error)
{
    QString reason;
    const dicom::Functions* dcmtk = Dcmtk(&reason);
    if (!dcmtk) {
        Failed(error, reason);
        return {};
    }
    const auto info = dcmtk->readInfo(path);
    if (!info) {
        Failed(error, QStringLiteral("not a readable DICOM file"));
        return {};
    }
    if (!CheckPixelBudget(info->width, info->height, error))
        return {};
    const QImage image = dcmtk->decodeFrame(path, frame, &reason);
    if (image.isNull())
        Failed(error, reason);
    return image;
}

BudgetedDecode DecodeDicomThumbnail(const QString& path)
{
    BudgetedDecode result;
    const dicom::Functions* dcmtk = Dcmtk(&result.error);
    const auto info = dcmtk ? dcmtk->readInfo(path) : std::nullopt;
    if (!info || info->width <= 0 || info->height <= 0) {
        if (dcmtk)
            result.error = QStringLiteral("not a readable DICOM file");
        return result;
    }
    // DCMTK holds the stored samples, an intermediate copy of up to four bytes a sample and
    // the 8-bit output at once.
    const qint64 storedBytes = qMax(1, (info->bitsPerPixel + 7) / 8);
    const qint64 samples = info->bitsPerPixel > 16 ? 3 : 1;
    result.overBudget = qint64(info->width) * info->height * (storedBytes + 5 * samples) > kThumbnailDecodeBudget;
    if (!result.overBudget)
        result.image = dcmtk->decodeFrame(path, 0, &result.error);
    return result;
}

bool WriteDicomComment(const QString& source, const QString& dest, const QString& comment, QString* error)
{
    QString reason;
    const dicom::Functions* dcmtk = Dcmtk(&reason);
    if (!dcmtk) {
        if (error)
            *error = reason;
        return false;
    }
    return dcmtk->writeComment(source, dest, comment, error);
}

} // namespace platform::imaging
