/*
 * Ties keyword text to the description slot for each way of reaching an image: a path, an opened
 * photo, a head reader or a held image.
 */
#include "metadata/keywords/KeywordTextFile.h"

#include "platform/imaging/Image.h"
#include "platform/imaging/headers/OpenedPhoto.h"
#include "platform/imaging/metadata/CommentSlots.h"

namespace metadata {

QString ReadKeywordText(const QString& path)
{
    return platform::imaging::ReadComment(path, 0, platform::imaging::kDescriptionSlot);
}

QString ReadKeywordText(platform::imaging::OpenedPhoto& photo)
{
    return photo.slot(platform::imaging::kDescriptionSlot).toText();
}

platform::imaging::PhotoHeadReader::TextRead ReadKeywordText(platform::imaging::PhotoHeadReader& reader,
                                                             const QString& path)
{
    // The result carries readability beside the text, so the search can tell an image without
    // keywords from a file it cannot read.
    return reader.readText(path, platform::imaging::kDescriptionSlot);
}

bool WriteKeywordText(const QString& path, const QString& text, QString* error)
{
    return platform::imaging::WriteCommentsInPlace(path, {{platform::imaging::kDescriptionSlot, text}}, error);
}

bool WriteKeywordText(const QString& path, const QString& text, QMap<int, QString> otherSlots, QString* error)
{
    // Inserting replaces an entry already under the description slot, so text wins over
    // otherSlots. The map is a by-value copy, which leaves the caller's map unchanged.
    otherSlots.insert(platform::imaging::kDescriptionSlot, text);
    return platform::imaging::WriteCommentsInPlace(path, otherSlots, error);
}

void SetKeywordText(platform::imaging::Image& image, const QString& text)
{
    image.setComment(platform::imaging::kDescriptionSlot, text);
}

} // namespace metadata
