#include "viewer/document/ViewerDocument.h"

#include <QFileInfo>

#include "files/FileTypes.h"
#include "metadata/KeywordTextFile.h"
#include "platform/imaging/CommentSlots.h"
#include "platform/imaging/ImageCodec.h"
#include "platform/imaging/ImageInfo.h"
#include "platform/settings/PrivateFolders.h"
#include "viewer/document/PixelLimit.h"
#include "viewer/document/PrintHandOff.h"

namespace viewer {

using platform::imaging::Image;

namespace {

constexpr int kPngQuality = 2;

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

} // namespace

ViewerDocument::ViewerDocument(QString softwareText, int saveQuality)
    : m_software(std::move(softwareText))
    , m_saveQuality(saveQuality)
{
}

Outcome ViewerDocument::load(const QString& path)
{
    m_imageFile = path;
    m_belongsToFile = false;
    if (const QString refusal = PixelLimitRefusal(path); !refusal.isEmpty())
        return Outcome{false, refusal, true};
    Image loaded;
    if (!loaded.load(path))
        return Outcome::failure(loaded.lastError());
    m_image = std::move(loaded);
    m_imageFormat = m_image.formatCode();
    m_imageBits = m_image.bitsPerPixel();
    m_belongsToFile = true;
    return Outcome::success();
}

void ViewerDocument::replacePixels(const QImage& pixels)
{
    m_image.setPixels(pixels);
}

Outcome ViewerDocument::refusalToSave() const
{
    if (m_image.isNull() || !m_belongsToFile)
        return Outcome::failure(
            QStringLiteral("%1 did not load, so the picture shown is not its own; nothing was saved.")
                .arg(m_imageFile));
    if (platform::imaging::ContainerForFormatCode(m_imageFormat) == platform::imaging::Container::Unknown)
        return Outcome::failure(QStringLiteral("%1 is in a format that cannot be written back; the file was left as "
                                               "it was. Use Save As to keep the picture in another format.")
                                    .arg(m_imageFile));
    return Outcome::success();
}

void ViewerDocument::carryOverFromDisk(Image& image) const
{
    const QMap<int, platform::imaging::SlotValue> stored = platform::imaging::ReadAllComments(m_imageFile, 0);
    for (int slot = 0; slot <= platform::imaging::kLastCarriedSlot; ++slot)
        image.setCommentValue(slot, stored.value(slot));
}

void ViewerDocument::setHeldTexts(Image& image, const HeldTexts& texts, const QDateTime& now) const
{
    metadata::SetKeywordText(image, texts.description);
    const QMap<int, QString> tagSlots
        = metadata::GeneralTagSlotsToWrite(texts.fields, files::IsPngFile(m_imageFile), m_software, now);
    for (auto it = tagSlots.begin(); it != tagSlots.end(); ++it)
        image.setComment(it.key(), it.value());
}

Outcome ViewerDocument::save(const HeldTexts& texts, const QDateTime& now)
{
    if (Outcome refusal = refusalToSave(); !refusal.ok)
        return refusal;
    if (files::IsTaggableImage(m_imageFile)) {
        carryOverFromDisk(m_image);
        setHeldTexts(m_image, texts, now);
    }
    const int quality = files::IsPngFile(m_imageFile) ? kPngQuality : m_saveQuality;
    if (!m_image.save(m_imageFile, m_imageFormat, m_imageBits, quality, false))
        return Outcome::failure(m_image.lastError());
    return Outcome::success();
}

bool ViewerDocument::saveAsDropsPages(const platform::imaging::SaveImageChoice& choice) const
{
    if (choice.multiPage || SameFile(choice.fileName, m_image.path()))
        return false;
    const auto info = platform::imaging::ReadImageInfo(choice.fileName);
    return info && info->pageCount > 1;
}

Outcome ViewerDocument::saveAs(const platform::imaging::SaveImageChoice& choice, const HeldTexts& texts,
                               const QDateTime& now)
{
    if (m_image.isNull())
        return Outcome::failure(QStringLiteral("There is no picture to save."));
    // The file's metadata belongs to the picture only when the picture came from it.
    if (m_belongsToFile && files::IsTaggableImage(m_imageFile)) {
        carryOverFromDisk(m_image);
        setHeldTexts(m_image, texts, now);
    }
    bool saved;
    if (choice.stamp) {
        const int quality = files::IsPngFile(choice.fileName) ? kPngQuality : choice.qualityFactor;
        saved = m_image.saveWithStamp(choice.fileName, choice.formatCode, choice.bitsPerPixel, quality,
                                      choice.stampSize, choice.stampSize, choice.stampBitsPerPixel);
    } else {
        saved = m_image.save(choice.fileName, choice.formatCode, choice.bitsPerPixel, choice.qualityFactor,
                             choice.multiPage);
    }
    return saved ? Outcome::success() : Outcome::failure(m_image.lastError());
}

Outcome ViewerDocument::writePrintHandOff(const QString& handOffPath)
{
    if (m_image.isNull())
        return Outcome::failure(QStringLiteral("There is no picture to print."));
    Image handOff = m_image;
    if (m_belongsToFile && files::IsTaggableImage(m_imageFile))
        carryOverFromDisk(handOff);
    if (!handOff.save(handOffPath, kHandOffFormat, kHandOffBits, kHandOffQuality, false))
        return Outcome::failure(handOff.lastError());
    platform::MakeFilePrivate(handOffPath); // a copy of the user's photo
    return Outcome::success();
}

} // namespace viewer
