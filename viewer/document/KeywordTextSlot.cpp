/*
 * Reads a photo's keyword text from comment slot 3 of its file and sets it in the same slot of an
 * image in memory; only the reading side normalises it.
 */
#include "viewer/document/KeywordTextSlot.h"

#include "metadata/KeywordText.h"
#include "platform/imaging/CommentSlots.h"

namespace viewer {

namespace {

constexpr int kKeywordTextSlot = 3;

} // namespace

QString ReadPhotoKeywordText(const QString& path)
{
    QString text = platform::imaging::ReadComment(path, 0, kKeywordTextSlot);
    return metadata::NormalizeKeywordText(text);
}

void SetPhotoKeywordText(platform::imaging::Image& image, const QString& text)
{
    image.setComment(kKeywordTextSlot, text);
}

} // namespace viewer
