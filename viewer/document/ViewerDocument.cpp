#include "viewer/document/ViewerDocument.h"

#include <QFileInfo>

#include "files/FileTypes.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "platform/settings/PrivateFolders.h"
#include "viewer/document/PixelLimit.h"
#include "viewer/document/PrintHandOff.h"

namespace viewer {

using platform::imaging::Image;

namespace {

constexpr int kPngQuality = 2;

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// A file that starts as a picture of a kind the viewer reads but does not load is damaged
// (or of a variant the readers lack): the user hears why, where a file that is no picture
// at all fails quietly.
bool startsAsAPicture(const QString& path)
{
    using platform::imaging::Container;
    switch (platform::imaging::DetectFileContainer(path)) {
    case Container::Jpeg:
    case Container::Tiff:
    case Container::Png:
    case Container::Gif:
    case Container::Bmp:
        return true;
    default:
        return false;
    }
}

} // namespace

ViewerDocument::ViewerDocument(QString softwareText, int saveQuality)
    : m_software(std::move(softwareText))
    , m_saveQuality(saveQuality)
{
}

Outcome ViewerDocument::load(const QString& path)
{
    return take(path, read(path));
}

ReadFile ViewerDocument::read(const QString& path)
{
    if (const QString refusal = PixelLimitRefusal(path); !refusal.isEmpty())
        return {Outcome{false, refusal, true}, {}};
    ReadFile file;
    // Held padded to 32 bits: the view reduces it without converting a copy first.
    if (!file.image.loadForDisplay(path, Image::Damaged::Keep))
        return {Outcome{false, file.image.lastError(), startsAsAPicture(path)}, {}};
    file.outcome = Outcome::success();
    return file;
}

Outcome ViewerDocument::take(const QString& path, ReadFile file)
{
    m_imageFile = path;
    m_belongsToFile = false;
    m_damaged = false;
    if (!file.outcome.ok)
        return file.outcome;
    m_image = std::move(file.image);
    m_loadedPixelsKey = m_image.pixels().cacheKey();
    m_imageFormat = m_image.formatCode();
    m_imageBits = m_image.bitsPerPixel();
    m_belongsToFile = true;
    m_damaged = !m_image.damage().isEmpty();
    if (m_damaged)
        return Outcome{true,
                       QStringLiteral("%1 is damaged (%2). Only part of its picture could be read; the rest shown is "
                                      "made up.")
                           .arg(path, m_image.damage()),
                       true};
    return Outcome::success();
}

bool ViewerDocument::pictureEdited() const
{
    return m_image.pixels().cacheKey() != m_loadedPixelsKey;
}

void ViewerDocument::replacePixels(const QImage& pixels)
{
    m_image.setPixels(pixels);
}

Outcome ViewerDocument::refusalToSave() const
{
    if (m_image.isNull() || !m_belongsToFile)
        return Outcome::failure(QStringLiteral("%1 did not load, so nothing was saved to it.").arg(m_imageFile));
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

Outcome ViewerDocument::saveTextsInPlace(const HeldTexts& texts, const QDateTime& now) const
{
    // A GIF holds the description only: the general tags have nowhere to go, as on a full save.
    const bool descriptionOnly
        = platform::imaging::DetectFileContainer(m_imageFile) == platform::imaging::Container::Gif;
    const QMap<int, QString> tagSlots = descriptionOnly
        ? QMap<int, QString>()
        : metadata::GeneralTagSlotsToWrite(texts.fields, files::IsPngFile(m_imageFile), m_software, now);
    QString error;
    if (!metadata::WriteKeywordText(m_imageFile, texts.description, tagSlots, &error))
        return Outcome::failure(QStringLiteral("%1: %2").arg(m_imageFile, error));
    return Outcome::success();
}

bool ViewerDocument::saveWritesTextsOnly() const
{
    // A picture nobody changed is already in the file as it should be: encoding it again
    // would only lose quality (and the colour detail of finer sampling), so only the texts go in.
    return !pictureEdited() && files::IsTaggableImage(m_imageFile);
}

Outcome ViewerDocument::save(const HeldTexts& texts, const QDateTime& now)
{
    SaveStep step = prepareSave(texts, now);
    if (!step.write)
        return step.outcome;
    Outcome written = step.write->run();
    return pictureWritten(*step.write, std::move(written));
}

SaveStep ViewerDocument::prepareSave(const HeldTexts& texts, const QDateTime& now)
{
    if (Outcome refusal = refusalToSave(); !refusal.ok)
        return {refusal, std::nullopt};
    if (saveWritesTextsOnly())
        return {saveTextsInPlace(texts, now), std::nullopt};
    if (files::IsTaggableImage(m_imageFile)) {
        carryOverFromDisk(m_image);
        setHeldTexts(m_image, texts, now);
    }
    // A copy shares the pixels: an edit made while it is written detaches the held ones.
    PictureWrite write{m_image,
                       m_imageFile,
                       m_imageFormat,
                       m_imageBits,
                       files::IsPngFile(m_imageFile) ? kPngQuality : m_saveQuality,
                       m_image.pixels().cacheKey()};
    return {Outcome::success(), std::move(write)};
}

Outcome PictureWrite::run()
{
    if (!image.save(file, formatCode, bitsPerPixel, quality, false))
        return Outcome::failure(image.lastError());
    return Outcome::success();
}

Outcome ViewerDocument::pictureWritten(const PictureWrite& write, Outcome outcome)
{
    if (outcome.ok && m_belongsToFile && write.file == m_imageFile)
        fileNowHoldsThePicture(write.pixelsKey);
    return outcome;
}

void ViewerDocument::fileNowHoldsThePicture(qint64 pixelsKey)
{
    // What is on disk is now this very picture, whole: an undo back to the loaded one is
    // an edit of the file from here on.
    m_loadedPixelsKey = pixelsKey;
    m_damaged = false;
}

bool ViewerDocument::saveAsDropsPages(const platform::imaging::SaveImageChoice& choice) const
{
    if (choice.multiPage || sameFile(choice.fileName, m_image.path()))
        return false;
    const auto info = platform::imaging::ReadImageInfo(choice.fileName);
    return info && info->pageCount > 1;
}

Outcome ViewerDocument::saveAs(const platform::imaging::SaveImageChoice& choice, const HeldTexts& texts,
                               const QDateTime& now)
{
    if (m_image.isNull())
        return Outcome::failure(QStringLiteral("There is no picture to save."));
    // After a failed load the held picture is the previous file's, and the dialog offers the
    // file that failed as the name: that file is the user's and stays as it is.
    if (!m_belongsToFile
        && (QFileInfo(choice.fileName).absoluteFilePath() == QFileInfo(m_imageFile).absoluteFilePath()
            || sameFile(choice.fileName, m_imageFile)))
        return refusalToSave();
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
    if (!saved)
        return Outcome::failure(m_image.lastError());
    if (m_belongsToFile && sameFile(choice.fileName, m_imageFile) && !choice.multiPage)
        fileNowHoldsThePicture(m_image.pixels().cacheKey());
    return Outcome::success();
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
