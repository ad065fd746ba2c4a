#include "platform/imaging/metadata/MetadataBlock.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <functional>
#include <mutex>

#include "platform/imaging/ErrorText.h"
#include "platform/imaging/Logging.h"
#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/SafeReplace.h"
#include "platform/imaging/codecs/DicomFile.h"
#include "platform/imaging/headers/GifBlocks.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/headers/JpegHeadBytes.h"
#include "platform/imaging/headers/OpenedPhoto.h"
#include "platform/imaging/headers/PngChunks.h"
#include "platform/imaging/metadata/ExifSlots.h"
#include "platform/imaging/metadata/Exiv2Edit.h"
#include "platform/imaging/metadata/SlotNumbers.h"

namespace platform::imaging {

namespace {

// Tags that describe the layout of one particular encoding: a new encoding writes its own.
const char* const kStructureKeys[] = {
    "Exif.Image.NewSubfileType",
    "Exif.Image.SubfileType",
    "Exif.Image.ImageWidth",
    "Exif.Image.ImageLength",
    "Exif.Image.BitsPerSample",
    "Exif.Image.Compression",
    "Exif.Image.PhotometricInterpretation",
    "Exif.Image.FillOrder",
    "Exif.Image.StripOffsets",
    "Exif.Image.SamplesPerPixel",
    "Exif.Image.RowsPerStrip",
    "Exif.Image.StripByteCounts",
    "Exif.Image.PlanarConfiguration",
    "Exif.Image.Predictor",
    "Exif.Image.ColorMap",
    "Exif.Image.TileWidth",
    "Exif.Image.TileLength",
    "Exif.Image.TileOffsets",
    "Exif.Image.TileByteCounts",
    "Exif.Image.ExtraSamples",
    "Exif.Image.SampleFormat",
    "Exif.Image.YCbCrSubSampling",
    "Exif.Image.YCbCrCoefficients",
    "Exif.Image.JPEGTables",
    "Exif.Image.JPEGInterchangeFormat",
    "Exif.Image.JPEGInterchangeFormatLength",
    "Exif.Image.SubIFDs",
    "Exif.Image.T4Options",
    "Exif.Image.T6Options",
};

// The slots a PNG keeps as text chunks: the ones the general tags show.
bool isPngTextSlot(int slot)
{
    return !PngKeywordForSlot(slot).isEmpty();
}

void eraseKey(Exiv2::ExifData& exif, const char* key)
{
    try {
        auto it = exif.findKey(Exiv2::ExifKey(key));
        while (it != exif.end()) {
            exif.erase(it);
            it = exif.findKey(Exiv2::ExifKey(key));
        }
    } catch (...) {
        qCDebug(lcImaging) << "exiv2 could not remove" << key;
    }
}

void eraseGroup(Exiv2::ExifData& exif, const std::string& group)
{
    for (auto it = exif.begin(); it != exif.end();) {
        if (it->groupName() == group)
            it = exif.erase(it);
        else
            ++it;
    }
}

bool hasPhotoDirectory(const Exiv2::ExifData& exif)
{
    return std::any_of(exif.begin(), exif.end(), [](const Exiv2::Exifdatum& d) { return d.groupName() == "Photo"; });
}

// An EXIF directory made by this save states the picture's size, as EXIF asks. A file's own
// directory keeps its tag set: size tags it had are renewed when they no longer hold, and
// none are added.
void setPixelSizeTags(Exiv2::ExifData& exif, const QSize& size, bool newDirectory)
{
    if (newDirectory && !hasPhotoDirectory(exif))
        return;
    const auto set = [&exif, newDirectory](const char* key, long value) {
        const auto it = exif.findKey(Exiv2::ExifKey(key));
        if (it == exif.end()) {
            if (newDirectory)
                exif[key] = uint32_t(value);
        } else if (it->count() != 1 || it->toLong() != value) {
            *it = uint32_t(value);
        }
    };
    set("Exif.Photo.PixelXDimension", size.width());
    set("Exif.Photo.PixelYDimension", size.height());
}

QByteArray jpegBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", 85);
    return bytes;
}

// The rewritten head ends with the start-of-scan marker it was read up to, which the old
// file's image data carries on from.
bool writeJpegWithHead(const QString& temp, const QByteArray& head, QFile& original, qint64 headSize, QString* error)
{
    if (!head.endsWith(QByteArrayView("\xFF\xDA", 2)))
        return Failed(error, QStringLiteral("cannot write the metadata of %1").arg(original.fileName()));
    return WriteWithTail(temp, head, original, headSize, error);
}

// Rewrites a file the encoder has just written; rewrite gives empty bytes on failure.
bool rewriteWritten(const QString& path, const std::function<QByteArray(const QByteArray&)>& rewrite, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(error, QStringLiteral("cannot read back %1").arg(path));
    const QByteArray rewritten = rewrite(file.readAll());
    file.close();
    return !rewritten.isEmpty() && OverwriteFile(path, rewritten, error);
}

// A GIF holds the description slot alone, as its comment; an empty one leaves the file as
// the encoder wrote it.
bool writeGifComment(const QString& path, const QString& comment, QString* error)
{
    if (comment.isEmpty())
        return true;
    return rewriteWritten(
        path, [&](const QByteArray& gif) { return RewriteGifComment(gif, comment, error); }, error);
}

void setThumbnail(Exiv2::ExifData& exif, const QImage& thumb)
{
    const QByteArray bytes = jpegBytes(thumb);
    Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(bytes.constData()),
                                            long(bytes.size()));
}

// The encoder's later directories of a TIFF are pages of the file: they stay as written.
void keepPageDirectories(const Exiv2::Image& image, Exiv2::ExifData& exif)
{
    for (const Exiv2::Exifdatum& datum : image.exifData()) {
        const std::string group = datum.groupName();
        if (group != "Image" && group != "Photo" && group != "GPSInfo" && group != "Iop"
            && group.rfind("MakerNote", 0) != 0)
            exif.add(datum);
    }
}

bool updateGifComment(const QString& path, const QByteArray& bytes, const QMap<int, SlotValue>& changes, QString* error)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        if (it.key() != kDescriptionSlot)
            return Failed(error, QStringLiteral("a GIF file holds only the comment (slot 3)"));
    if (!changes.contains(kDescriptionSlot))
        return true;
    const QByteArray rewritten = RewriteGifComment(bytes, changes.value(kDescriptionSlot).toText(), error);
    return !rewritten.isEmpty() && ReplaceFileContents(path, rewritten, error);
}

bool updateDicomComment(const QString& path, const QMap<int, SlotValue>& changes, QString* error)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        if (it.key() != kDescriptionSlot)
            return Failed(error, QStringLiteral("only the image comments (slot 3) of a DICOM file can be written"));
    if (!changes.contains(kDescriptionSlot))
        return true;
    SafeReplace replace(path);
    const TargetTermsOnExit terms(replace, error);
    if (!replace.isValid())
        return Failed(error, replace.error());
    if (!WriteDicomComment(path, replace.tempPath(), changes.value(kDescriptionSlot).toText(), error))
        return false;
    if (!VerifyWritten(replace.tempPath(), changes, error))
        return false;
    return replace.commit() || Failed(error, replace.error());
}

// Which changes go into a PNG's text chunks and which into EXIF; false for a slot that
// neither holds.
bool sortChanges(Container container, const QMap<int, SlotValue>& changes, QMap<QString, QString>* pngTexts,
                 QMap<int, SlotValue>* exifChanges, QString* error)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (container == Container::Png && isPngTextSlot(it.key()))
            pngTexts->insert(PngKeywordForSlot(it.key()), it.value().toText());
        else if (!ExifKeyForSlot(it.key()).empty())
            exifChanges->insert(it.key(), it.value());
        else
            return Failed(error, QStringLiteral("slot %1 cannot be written to this file").arg(it.key()));
    }
    return true;
}

// The file's bytes with the changed EXIF slots; empty on failure.
QByteArray withExifChanges(const QByteArray& bytes, const QMap<int, SlotValue>& exifChanges, QString* error)
{
    return EditBytesWithExiv2(
        bytes,
        [&](Exiv2::Image& image, QString* error) {
            Exiv2::ExifData exif = image.exifData();
            for (auto it = exifChanges.begin(); it != exifChanges.end(); ++it) {
                if (!SetExifSlot(exif, it.key(), it.value())) {
                    if (error)
                        *error = QStringLiteral("the value for slot %1 does not suit its tag").arg(it.key());
                    return false;
                }
            }
            image.setExifData(exif);
            // The XMP packet goes back as it was read: exiv2 would otherwise write it
            // anew in its own form, changing metadata the edit never touched.
            image.writeXmpFromPacket(true);
            return true;
        },
        error);
}

} // namespace

void InitExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        // The XMP toolkit is shared by all threads (thumbnail workers, searches): it takes
        // this lock around its work.
        static std::recursive_mutex xmpMutex;
        Exiv2::XmpParser::initialize(
            [](void* data, bool lock) {
                auto* mutex = static_cast<std::recursive_mutex*>(data);
                if (lock)
                    mutex->lock();
                else
                    mutex->unlock();
            },
            &xmpMutex);
    });
}

std::shared_ptr<MetadataBlock> MetadataBlock::parse(Container container, const QByteArray& bytes, const QString& path)
{
    auto block = std::make_shared<MetadataBlock>();
    block->m_source = container;
    switch (block->m_source) {
    case Container::Jpeg:
    case Container::Tiff:
    case Container::Png:
        InitExiv2();
        try {
            auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()),
                                                   long(bytes.size()));
            if (image.get()) {
                image->readMetadata();
                block->m_exif = image->exifData();
                block->m_iptc = image->iptcData();
                block->m_xmp = image->xmpData();
                if (image->iccProfileDefined())
                    block->m_icc = QByteArray(reinterpret_cast<const char*>(image->iccProfile()->pData_),
                                              image->iccProfile()->size_);
            }
        } catch (...) {
            // Damaged metadata reads as none; the text chunks below are still ours to read.
            qCDebug(lcImaging) << "the metadata of" << path << "reads as none: exiv2 cannot read it";
            block->m_exif.clear();
            block->m_iptc.clear();
            block->m_xmp.clear();
        }
        if (block->m_source == Container::Png)
            block->m_pngTexts = ParsePngTexts(bytes);
        break;
    case Container::Gif:
        if (const auto gif = ParseGif(bytes))
            block->m_gifComment = gif->comment;
        break;
    case Container::Dicom:
        block->m_dicomSlots = ReadDicomSlots(path);
        break;
    default:
        break;
    }
    return block;
}

std::shared_ptr<MetadataBlock> MetadataBlock::readFrom(const QString& path)
{
    return OpenedPhoto(path).metadata();
}

QMap<int, SlotValue> MetadataBlock::sourceSlots() const
{
    QMap<int, SlotValue> values;
    switch (m_source) {
    case Container::Jpeg:
    case Container::Tiff:
        values = AllExifSlots(m_exif);
        break;
    case Container::Png:
        values = AllExifSlots(m_exif);
        for (int slot : PngSlots()) {
            const QString text = m_pngTexts.value(PngKeywordForSlot(slot));
            if (text.isEmpty())
                values.remove(slot);
            else
                values.insert(slot, SlotValue::fromText(text));
        }
        break;
    case Container::Gif:
        if (!m_gifComment.isEmpty())
            values.insert(kDescriptionSlot, SlotValue::fromText(m_gifComment));
        break;
    case Container::Dicom:
        values = m_dicomSlots;
        break;
    default:
        break;
    }
    return values;
}

QMap<int, SlotValue> MetadataBlock::slotValues() const
{
    QMap<int, SlotValue> values = sourceSlots();
    for (auto it = m_changes.begin(); it != m_changes.end(); ++it) {
        if (it.value().isEmpty())
            values.remove(it.key());
        else
            values.insert(it.key(), it.value());
    }
    return values;
}

SlotValue MetadataBlock::slot(int slot) const
{
    if (m_changes.contains(slot))
        return m_changes.value(slot);
    return sourceSlot(slot);
}

// One slot without working out all the others: the search reads a slot or two of
// every file in a folder.
SlotValue MetadataBlock::sourceSlot(int slot) const
{
    switch (m_source) {
    case Container::Jpeg:
    case Container::Tiff:
        return ExifSlot(m_exif, slot);
    case Container::Png:
        if (PngSlots().contains(slot)) {
            const QString text = m_pngTexts.value(PngKeywordForSlot(slot));
            return text.isEmpty() ? SlotValue() : SlotValue::fromText(text);
        }
        return ExifSlot(m_exif, slot);
    case Container::Gif:
        return slot == kDescriptionSlot && !m_gifComment.isEmpty() ? SlotValue::fromText(m_gifComment) : SlotValue();
    case Container::Dicom:
        return m_dicomSlots.value(slot);
    default:
        return {};
    }
}

void MetadataBlock::setSlot(int slot, const SlotValue& value)
{
    m_changes.insert(slot, value);
}

bool MetadataBlock::writeInto(const QString& path, Container target, const Stamp& stamp, QString* error) const
{
    const QMap<int, SlotValue> current = slotValues();
    if (target == Container::Gif)
        return writeGifComment(path, current.value(kDescriptionSlot).toText(), error);
    if (target != Container::Jpeg && target != Container::Tiff && target != Container::Png)
        return true; // the format holds no metadata

    InitExiv2();
    Exiv2::ExifData exif = exifFor(target, stamp.pixels);
    const bool hadThumbnail = Exiv2::ExifThumbC(m_exif).copy().size_ > 0;
    const bool written = EditFileWithExiv2(
        path,
        [&](Exiv2::Image& image, QString*) {
            QImage thumb = stamp.image;
            if (thumb.isNull() && hadThumbnail && !stamp.pixels.isNull())
                thumb = stamp.pixels.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // Only a JPEG has a separate place for one: in a TIFF the second directory is a page.
            if (!thumb.isNull() && target == Container::Jpeg)
                setThumbnail(exif, thumb);
            if (target == Container::Tiff)
                keepPageDirectories(image, exif);
            image.setExifData(exif);
            image.setIptcData(m_iptc);
            image.setXmpData(m_xmp);
            if (!m_icc.isEmpty()) {
                Exiv2::DataBuf icc(reinterpret_cast<const Exiv2::byte*>(m_icc.constData()), long(m_icc.size()));
                image.setIccProfile(icc);
            }
            return true;
        },
        error);
    if (!written)
        return false;
    return target != Container::Png || writePngTexts(path, current, error);
}

// The EXIF a freshly encoded file of kind target gets: the source's, less what describes
// the old encoding, with the changed slots in and the pixel size of the new pixels.
Exiv2::ExifData MetadataBlock::exifFor(Container target, const QImage& pixels) const
{
    Exiv2::ExifData exif = m_exif;
    for (const char* key : kStructureKeys)
        eraseKey(exif, key);
    eraseGroup(exif, "Thumbnail");
    // A source without EXIF (PNG text, a GIF comment, DICOM) hands its texts to EXIF where
    // EXIF has their tags; then the changed slots go in.
    if (m_source != Container::Jpeg && m_source != Container::Tiff) {
        const QMap<int, SlotValue> own = sourceSlots();
        for (auto it = own.begin(); it != own.end(); ++it)
            if (it.value().kind == SlotValue::Kind::Text)
                SetExifSlot(exif, it.key(), it.value());
    }
    for (auto it = m_changes.begin(); it != m_changes.end(); ++it)
        SetExifSlot(exif, it.key(), it.value());
    if (target == Container::Png)
        for (int slot : PngSlots())
            SetExifSlot(exif, slot, {}); // a PNG keeps these as text, not twice
    if (!pixels.isNull() && target != Container::Png)
        setPixelSizeTags(exif, pixels.size(), !hasPhotoDirectory(m_exif));
    return exif;
}

// The PNG text chunks of a freshly written PNG: every keyword a PNG source held, and the
// slots that a PNG keeps as text.
bool MetadataBlock::writePngTexts(const QString& path, const QMap<int, SlotValue>& current, QString* error) const
{
    QMap<QString, QString> texts;
    if (m_source == Container::Png)
        texts = m_pngTexts; // every keyword the source held, not only the slots
    for (int slot : PngSlots())
        texts.insert(PngKeywordForSlot(slot), current.value(slot).toText());
    return rewriteWritten(
        path, [&](const QByteArray& png) { return RewritePngTexts(png, texts, error); }, error);
}

bool MetadataBlock::updateInPlace(const QString& path, const QMap<int, SlotValue>& changes, QString* error)
{
    const Container container = DetectFileContainer(path);
    if (container == Container::Dicom)
        return updateDicomComment(path, changes, error);
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly))
        return Failed(error, QStringLiteral("cannot open %1").arg(path));
    // Of a JPEG only the head is read and rewritten: its image data goes from the old file to
    // the new one inside the kernel, untouched. Other files are rewritten in memory, whole.
    const QByteArray head = container == Container::Jpeg ? ReadJpegHead(original) : QByteArray();
    if (head.isEmpty() && !CheckImageFileSize(original.size(), error))
        return false;
    if (head.isEmpty() && !original.seek(0))
        return Failed(error, QStringLiteral("cannot read %1").arg(path));
    const QByteArray bytes = head.isEmpty() ? original.readAll() : head;

    if (container == Container::Gif)
        return updateGifComment(path, bytes, changes, error);
    if (container != Container::Jpeg && container != Container::Tiff && container != Container::Png)
        return Failed(error, QStringLiteral("%1 holds no comment slots that can be written").arg(path));

    QMap<QString, QString> pngTexts;
    QMap<int, SlotValue> exifChanges;
    if (!sortChanges(container, changes, &pngTexts, &exifChanges, error))
        return false;
    SafeReplace replace(path);
    const TargetTermsOnExit terms(replace, error);
    if (!replace.isValid())
        return Failed(error, replace.error());
    QByteArray working = bytes;
    if (!pngTexts.isEmpty() && (working = RewritePngTexts(working, pngTexts, error)).isEmpty())
        return false;
    if (!exifChanges.isEmpty() && (working = withExifChanges(working, exifChanges, error)).isEmpty())
        return false;
    if (head.isEmpty() ? !OverwriteFile(replace.tempPath(), working, error)
                       : !writeJpegWithHead(replace.tempPath(), working, original, head.size(), error))
        return false;
    original.close(); // the replacement holds the old file until it is freed
    // Read back before the old file goes: exiv2 has limits (64 KB of EXIF in a JPEG) that
    // it does not always report.
    if (!VerifyWritten(replace.tempPath(), changes, error))
        return false;
    if (!replace.commit())
        return Failed(error, replace.error());
    return true;
}

bool VerifyWritten(const QString& path, const QMap<int, SlotValue>& expected, QString* error)
{
    if (!ReadImageInfo(path)) {
        if (error)
            *error = QStringLiteral("the metadata could not be written without damaging the file");
        return false;
    }
    const QMap<int, SlotValue> written = MetadataBlock::readFrom(path)->slotValues();
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const SlotValue got = written.value(it.key());
        // A text given for a byte tag is stored as the bytes it stands for.
        const bool same = it.value().kind != SlotValue::Kind::Text ? got == it.value()
            : got.kind == SlotValue::Kind::Bytes ? got.bytes == SlotValue::bytesFromSlotText(it.key(), it.value().text)
                                                 : got.toText() == it.value().text;
        if (!same) {
            if (error)
                *error = QStringLiteral("slot %1 could not be stored in this file (too long or of the wrong kind)")
                             .arg(it.key());
            return false;
        }
    }
    return true;
}

} // namespace platform::imaging
