/*
 * Reads the keyword text by path, so no loaded Image is needed.
 */
#include "photoapps/batch/PhotoKeywords.h"

#include "platform/imaging/CommentSlots.h"

namespace photoapps {

QString ReadPhotoKeywordText(const QString& path)
{
    return platform::imaging::ReadComment(path, 0, 3);
}

} // namespace photoapps
