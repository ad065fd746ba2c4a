/*
 * Holds sizes against fixed limits: a plain comparison for a file's bytes, a division for a
 * picture's pixels. The check by path takes its size from ReadImageInfo and hands it to the pixel
 * check with the default limit, so both refuse the same sizes.
 */
#include "platform/imaging/PixelBudget.h"

#include <QLocale>
#include <algorithm>

#include "platform/imaging/ErrorText.h"
#include "platform/imaging/headers/ImageInfo.h"

namespace platform::imaging {

bool CheckPixelBudget(qint64 width, qint64 height, QString* error, qint64 maxPixels)
{
    // A caller can lower the limit but not raise it. At the full limit 30000 x 8948 is refused:
    // 268435456 / 8948 gives 29999, and 30000 is above that.
    maxPixels = std::clamp<qint64>(maxPixels, 1, kMaxImagePixels);
    // Must come before the division below, which a height of zero would break.
    if (width <= 0 || height <= 0)
        return Failed(error, QStringLiteral("the image gives no usable size (%1 x %2)").arg(width).arg(height));
    // Divided rather than multiplied: a header may claim sizes whose product overflows.
    if (width > maxPixels / height)
        return Failed(error,
                      QStringLiteral("the image is %1 x %2 pixels, more than the %3 pixels this program holds")
                          .arg(width)
                          .arg(height)
                          .arg(maxPixels));
    return true;
}

bool CheckImageFileSize(qint64 fileSize, QString* error)
{
    if (fileSize <= kMaxImageFileBytes)
        return true;
    const QLocale locale;
    return Failed(error,
                  QStringLiteral("the file is too large: %1, more than the %2 an image file may take")
                      .arg(locale.formattedDataSize(fileSize, 1, QLocale::DataSizeTraditionalFormat),
                           locale.formattedDataSize(kMaxImageFileBytes, 1, QLocale::DataSizeTraditionalFormat)));
}

bool CheckFilePixelBudget(const QString& path, QString* error)
{
    const auto info = ReadImageInfo(path);
    return !info || CheckPixelBudget(info->width, info->height, error);
}

} // namespace platform::imaging
