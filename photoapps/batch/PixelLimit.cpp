/*
 * Compares the size that ReadImageInfo reports with the batch pixel limit.
 */
#include "photoapps/batch/PixelLimit.h"

#include "platform/imaging/ImageInfo.h"

namespace photoapps {

bool WithinPixelLimit(const QString& path, QString* why)
{
    const auto info = platform::imaging::ReadImageInfo(path);
    // Widened before multiplying, since 65536 x 65536 does not fit in 32 bits. Exactly 2^28 pixels
    // still pass.
    if (!info || qint64(info->width) * info->height <= kMaxBatchPixels)
        return true;
    if (why)
        *why = QStringLiteral("the picture is %1 x %2 pixels, more than a batch run decodes")
                   .arg(info->width)
                   .arg(info->height);
    return false;
}

} // namespace photoapps
