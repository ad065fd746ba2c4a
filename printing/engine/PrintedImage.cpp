/*
 * Gets a photo's shape from its header and its pixels from the thumbnail decoder, turning each
 * failure they report into a thrown error.
 */
#include "printing/engine/PrintedImage.h"

#include <QFileInfo>

#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"
#include "printing/layout/PrintError.h"

namespace printing {

float PictureAspect(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw FileNotFoundError();
    const auto info = platform::imaging::ReadImageInfo(path);
    // Keeps the division below from a zero height; 3000 by 2000 gives 1.5.
    if (!info || info->width <= 0 || info->height <= 0)
        throw ImageLoadError({});
    return float(info->width) / float(info->height);
}

QImage DecodeForBox(const QString& path, QSize box)
{
    // A box of 0 by 40 is asked for as 1 by 40.
    const platform::imaging::Thumbnail decoded = platform::imaging::MakeThumbnail(path, box.expandedTo(QSize(1, 1)));
    switch (decoded.status) {
    case platform::imaging::ThumbnailStatus::Loaded:
        return decoded.image;
    case platform::imaging::ThumbnailStatus::Unreadable:
        throw FileNotFoundError();
    default:
        throw ImageLoadError({});
    }
}

} // namespace printing
