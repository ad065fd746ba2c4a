/*
 * Decodes a JPEG at a reduced size for a given box. The cheap checks on box, container and pixel
 * limit come first, so the whole file is read into memory only when a preview is worth making.
 */
#include "viewer/document/QuickPreview.h"

#include <QFile>

#include "platform/imaging/FileSniffer.h"
#include "platform/imaging/ImageInfo.h"
#include "platform/imaging/JpegCodec.h"
#include "viewer/document/PixelLimit.h"

namespace viewer {

QImage QuickPreview(const QString& path, QSize box, QSize* fullSize)
{
    using namespace platform::imaging;
    if (box.isEmpty() || DetectFileContainer(path) != Container::Jpeg || !PixelLimitRefusal(path).isEmpty())
        return {};
    const auto info = ReadImageInfo(path);
    if (!info || (info->width <= box.width() && info->height <= box.height()))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A 4000 x 3000 picture in an 800 x 800 box asks the decoder for 800 x 600.
    const QSize fitted = QSize(info->width, info->height).scaled(box, Qt::KeepAspectRatio);
    const QImage preview = DecodeJpeg(file.readAll(), fitted);
    // *fullSize is left untouched on every path that returns a null picture, and the caller may
    // pass null for it.
    if (!preview.isNull() && fullSize)
        *fullSize = QSize(info->width, info->height);
    return preview;
}

} // namespace viewer
