/*
 * Maps an image's keyword text to its description slot: reads take page 0, and writes pass that
 * slot alone and return the writer's result.
 */
#include "metadata/KeywordTextFile.h"

#include "platform/imaging/CommentSlots.h"

namespace metadata {

QString ReadKeywordText(const QString& path)
{
    return platform::imaging::ReadComment(path, 0, platform::imaging::kDescriptionSlot);
}

bool WriteKeywordText(const QString& path, const QString& text, QString* errorMessage)
{
    return platform::imaging::WriteCommentsInPlace(path, {{platform::imaging::kDescriptionSlot, text}}, errorMessage);
}

} // namespace metadata
