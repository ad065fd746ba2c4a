/*
 * Holds one decoded page with its depth, format code, source path and metadata, and moves it
 * between memory and files. The load variants end in loadPage, which replaces the state only after
 * a decode is accepted; the save variants end in saveFile, which builds the result in a temporary
 * file, checks it and commits last. Copies of an image share one metadata block until one of them
 * changes a slot.
 */
#include "platform/imaging/Image.h"

#include <QFileInfo>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/SafeReplace.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/codecs/JpegCodec.h"
#include "platform/imaging/codecs/Quality.h"
#include "platform/imaging/codecs/TiffCodec.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/headers/JpegHeaderReader.h"
#include "platform/imaging/metadata/ExifSlots.h"
#include "platform/imaging/metadata/MetadataBlock.h"
#include "platform/imaging/metadata/SlotNumbers.h"

namespace platform::imaging {

Image::Image()
    : m_metadata(std::make_shared<MetadataBlock>())
{
}
Image::~Image() = default;
Image::Image(const Image&) = default;
Image& Image::operator=(const Image&) = default;
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;

// The message is stored before the throw, so m_lastError holds it either way. With m_methodErrors
// set, a caller's `return fail(...)` leaves by the exception instead.
bool Image::fail(const QString& message)
{
    m_lastError = message;
    if (m_methodErrors)
        throw ImagingError(message.toStdString());
    return false;
}

// Gives this image a block of its own before a change: when two images share one, use_count() is 2
// and the writer gets a copy, so the other keeps its slots. A moved-from image has no block and
// gets a new one.
MetadataBlock& Image::metadataForWrite()
{
    if (!m_metadata)
        m_metadata = std::make_shared<MetadataBlock>();
    else if (m_metadata.use_count() > 1)
        m_metadata = std::make_shared<MetadataBlock>(*m_metadata);
    return *m_metadata;
}

void Image::clear()
{
    m_image = QImage();
    m_bitsPerPixel = m_formatCode = m_pageCount = m_page = 0;
    m_fileSize = {};
    m_path.clear();
    m_damage.clear();
    // Negative means that no JPEG sampling is known, which keptSampling() tests for.
    m_loadedSampling = -1;
    // A new block is made instead of emptying the old one, which copies of this image may still
    // share.
    m_metadata = std::make_shared<MetadataBlock>();
}

bool Image::load(const QString& path, int bitsPerPixel, int page, int pageCount, Damaged damaged)
{
    Q_UNUSED(pageCount); // one page is held at a time
    return loadPage(path, bitsPerPixel, page, damaged, {}, JpegPixels::Packed);
}

bool Image::loadAtLeast(const QString& path, QSize atLeast, Damaged damaged, DecodeBuffers* buffers)
{
    return loadPage(path, 0, 0, damaged, atLeast, JpegPixels::Packed, buffers);
}

bool Image::loadForDisplay(const QString& path, Damaged damaged)
{
    return loadPage(path, 0, 0, damaged, {}, JpegPixels::Padded);
}

// A bitsPerPixel of 0 keeps the decoded depth. A valid atLeast lets a JPEG be decoded smaller, and
// m_fileSize then keeps the size in the file: a 4000x3000 photo decoded at 1000x750 still reports
// 4000x3000.
bool Image::loadPage(const QString& path, int bitsPerPixel, int page, Damaged damaged, QSize atLeast,
                     JpegPixels jpegPixels, DecodeBuffers* buffers)
{
    m_lastError.clear();
    QString error;
    auto decoded = DecodeImageFile(path, page, &error, atLeast, jpegPixels, buffers);
    if (!decoded)
        return fail(QStringLiteral("%1: %2").arg(path, error));
    if (!decoded->damage.isEmpty() && damaged == Damaged::Refuse)
        return fail(QStringLiteral("%1: the file is damaged (%2); only part of its picture could be read")
                        .arg(path, decoded->damage));
    // The old picture is dropped only now, so an unreadable or refused file leaves it in place
    // with its path and metadata.
    clear();
    m_damage = decoded->damage;
    m_image = bitsPerPixel ? ConvertToDepth(decoded->image, bitsPerPixel) : decoded->image;
    m_bitsPerPixel = bitsPerPixel ? bitsPerPixel : decoded->info.bitsPerPixel;
    m_formatCode = decoded->info.formatCode;
    m_pageCount = decoded->info.pageCount;
    m_page = page;
    // Only a JPEG is ever decoded smaller; other files keep the size of what was decoded.
    m_fileSize = IsJpegFormat(m_formatCode) && atLeast.isValid() ? QSize(decoded->info.width, decoded->info.height)
                                                                 : decoded->image.size();
    // Made absolute because saveFile() compares it with the absolute target path to recognise the
    // source file.
    m_path = QFileInfo(path).absoluteFilePath();
    m_metadata = MetadataBlock::readFrom(path);
    // Remembered for a later save under the same code; without a readable header it stays at the
    // -1 set by clear().
    if (IsJpegFormat(m_formatCode))
        if (const auto header = ReadJpegHeader(path))
            m_loadedSampling = int(SamplingOfHeader(*header));
    return true;
}

void Image::setPixels(const QImage& image, int bitsPerPixel)
{
    if (image.size() != m_image.size())
        m_fileSize = image.size(); // a geometry operation: the file's size no longer applies
    m_image = image;
    // Without a stated depth it is taken from the pixels: 8-bit grey gives 8, an alpha channel
    // gives 32, and the rest are capped at 24, so RGB32 counts as 24. A null image leaves the old
    // depth.
    if (bitsPerPixel)
        m_bitsPerPixel = bitsPerPixel;
    else if (!image.isNull())
        m_bitsPerPixel = image.isGrayscale() && image.depth() == 8 ? 8
            : image.hasAlphaChannel()                              ? 32
                                                                   : qMin(image.depth(), 24);
}

bool Image::save(const QString& path, int formatCode, int bitsPerPixel, int qualityFactor, bool multiPage)
{
    return saveFile(path, formatCode, bitsPerPixel, qualityFactor, 0, 0, 0, multiPage);
}

bool Image::saveWithStamp(const QString& path, int formatCode, int bitsPerPixel, int qualityFactor, int stampWidth,
                          int stampHeight, int stampBitsPerPixel)
{
    return saveFile(path, formatCode, bitsPerPixel, qualityFactor, stampWidth, stampHeight, stampBitsPerPixel, false);
}

// Gives the encoder the loaded JPEG's sampling when it sorts before the one formatCode stands for.
// This applies only to a save under the code the image was loaded with; otherwise the empty result
// leaves the choice to the encoder.
std::optional<ChromaSampling> Image::keptSampling(int formatCode) const
{
    if (formatCode != m_formatCode || m_loadedSampling < 0 || !IsJpegFormat(formatCode))
        return std::nullopt;
    const auto loaded = ChromaSampling(m_loadedSampling);
    // Gray sorts last: a grey file's code already names no colour to lose.
    if (loaded < SamplingForFormatCode(formatCode))
        return loaded;
    return std::nullopt;
}

bool Image::saveFile(const QString& path, int formatCode, int bitsPerPixel, int qualityFactor, int stampWidth,
                     int stampHeight, int stampBitsPerPixel, bool multiPage)
{
    m_lastError.clear();
    if (m_image.isNull())
        return fail(QStringLiteral("there is no image to save"));
    const Container target = ContainerForFormatCode(formatCode);
    if (!CanWriteFormatCode(formatCode))
        return fail(QStringLiteral("format %1 cannot be written").arg(formatCode));
    SafeReplace replace(path);
    // The encoders write to the temporary file; what they say is said of the photo.
    const auto failSave = [this, &replace](const QString& message) { return fail(replace.inTargetTerms(message)); };
    if (!replace.isValid())
        return failSave(replace.error());
    QString error;
    // A new page for a multi-page TIFF goes after the pages the file has.
    const bool append = multiPage && target == Container::Tiff && DetectFileContainer(path) == Container::Tiff;
    // The old pages must be in the temporary file before the encoder adds to it. When path holds
    // no TIFF yet, append is false and a multi-page save starts a new file.
    if (append && !replace.copyFrom(path))
        return failSave(QStringLiteral("cannot read the pages of %1").arg(path));
    // Saving over the multi-page TIFF this image came from keeps its other pages.
    const auto existing
        = (target == Container::Tiff && !append && !m_path.isEmpty() && QFileInfo(path).absoluteFilePath() == m_path)
        ? ReadImageInfo(path)
        : std::nullopt;
    // A three-page source gives 3 and has one page replaced below; a single page, or information
    // that cannot be read, gives 1 and the file is encoded afresh.
    const int keptPages = existing && IsTiffFormat(existing->formatCode) ? existing->pageCount : 1;
    if (keptPages > 1) {
        // m_page, the page this image was loaded from, is the one exchanged.
        if (!ReplaceTiffPage(path, replace.tempPath(), m_page, m_image, formatCode, bitsPerPixel,
                             JpegQualityFromKitFactor(qualityFactor), &error))
            return failSave(error);
    } else if (!EncodeImageFile(m_image, replace.tempPath(), formatCode, bitsPerPixel, qualityFactor, append, &error,
                                keptSampling(formatCode))) {
        return failSave(error);
    }

    // Works on a copy, so the EXIF version added below reaches the file but not this image's own
    // metadata.
    MetadataBlock block = m_metadata ? *m_metadata : MetadataBlock();
    if (IsExifFormat(formatCode) && block.slot(kExifVersionSlot).isEmpty())
        block.setSlot(kExifVersionSlot, SlotValue::fromBytes("0220")); // what makes it an EXIF file
    MetadataBlock::Stamp stamp;
    stamp.pixels = m_image;
    // Both sides must be positive for a stamp to be made. They are limits, as the aspect ratio is
    // kept: 1600x1200 fitted into 160x160 gives 160x120.
    if (stampWidth > 0 && stampHeight > 0) {
        stamp.image
            = ConvertToDepth(m_image.scaled(stampWidth, stampHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                             stampBitsPerPixel == 8 ? 8 : 24);
    }
    // An appended page is saved without this image's metadata, so the check that follows is
    // skipped for it too.
    if (!append && !block.writeInto(replace.tempPath(), target, stamp, &error))
        return failSave(error);
    if (!append && (target == Container::Jpeg || target == Container::Tiff)) {
        // Only the slots this format holds can be checked; the others had no place to go.
        QMap<int, SlotValue> written;
        const auto changes = block.changes();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            if (!it.value().isEmpty() && !ExifKeyForSlot(it.key()).empty())
                written.insert(it.key(), it.value());
        if (!VerifyWritten(replace.tempPath(), written, &error))
            return failSave(error);
    }
    // Pages are counted while path still holds the old file: appending to 3 pages must give 4, and
    // replacing one of 3 must leave 3.
    if (keptPages > 1 || append) {
        const auto written = ReadImageInfo(replace.tempPath());
        const auto before = append ? ReadImageInfo(path) : std::nullopt;
        const int expected = append ? (before ? before->pageCount + 1 : 1) : keptPages;
        if (!written || written->pageCount != expected)
            return failSave(QStringLiteral("the pages of %1 could not be kept; nothing was saved").arg(path));
    }
    // The commit comes after every check, and each earlier failure returns without it.
    if (!replace.commit())
        return failSave(replace.error());
    return true;
}

void Image::setComment(int slot, const QString& text)
{
    // The text of a value the loaded file holds stands for that very value, whatever type
    // the file gave its tag: copying slots as text then writes back what was there.
    const SlotValue loaded = m_metadata ? m_metadata->loadedSlot(slot) : SlotValue();
    // Empty text skips the comparison, and both branches end in setCommentValue(), which checks
    // the slot's range.
    if (!text.isEmpty() && !loaded.isEmpty() && loaded.toText() == text)
        setCommentValue(slot, loaded);
    else
        setCommentValue(slot, SlotValue::fromSlotText(slot, text, commentValue(slot)));
}

void Image::setCommentValue(int slot, const SlotValue& value)
{
    // A slot outside 0 to 255 is ignored without an error, before a shared block would be copied.
    if (slot < 0 || slot > 255)
        return;
    metadataForWrite().setSlot(slot, value);
}

QString Image::comment(int slot) const
{
    return commentValue(slot).toText();
}

SlotValue Image::commentValue(int slot) const
{
    // A moved-from image has no block, and its slots read as empty.
    return m_metadata ? m_metadata->slot(slot) : SlotValue();
}

void Image::clearComments()
{
    // Replacing the pointer leaves the comments of copies that share the old block untouched.
    m_metadata = std::make_shared<MetadataBlock>();
}

} // namespace platform::imaging
