/*
 * Turns the size found in a file's headers into a refusal text, so that callers can turn a picture
 * away before they decode it.
 */
#include "viewer/document/PixelLimit.h"

#include <QLocale>

#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/headers/ImageInfo.h"

namespace viewer {

QString PixelLimitRefusal(const QString& path)
{
    const auto info = platform::imaging::ReadImageInfo(path);
    // Unreadable headers give no refusal either: without a size there is nothing to hold against
    // the limit.
    if (!info || platform::imaging::CheckPixelBudget(info->width, info->height))
        return {};
    const QLocale locale = QLocale::system();
    return QStringLiteral("The picture in %1 is %2 x %3 pixels, more than the %4 pixels the viewer can open.")
        .arg(path, locale.toString(info->width), locale.toString(info->height),
             locale.toString(platform::imaging::kMaxImagePixels));
}

} // namespace viewer
