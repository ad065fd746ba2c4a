/*
 * Reduces a picture to a palette and writes it through giflib as a single frame. PalettedImage
 * picks the colours, which become the file's global colour map, and the pixel indices then go out
 * line by line. A failed giflib call stops the writing, but the file is still closed and the map
 * freed before the error is reported.
 */
#include "platform/imaging/codecs/GifCodec.h"

#include <QFile>
#include <gif_lib.h>
#include <vector>

#include "platform/imaging/DiskFull.h"
#include "platform/imaging/ErrorText.h"
#include "platform/imaging/codecs/ImageCodec.h"

namespace platform::imaging {

bool EncodeGif(const QImage& image, const QString& path, int bitsPerPixel, QString* error)
{
    if (image.isNull())
        return Failed(error, QStringLiteral("no image to save"));
    const int bits = (bitsPerPixel >= 1 && bitsPerPixel <= 8) ? bitsPerPixel : 8;
    const QImage indexed = PalettedImage(image.convertToFormat(QImage::Format_RGB32), 1 << bits);
    if (indexed.isNull())
        return Failed(error, QStringLiteral("not enough memory to convert the image"));
    // giflib wants a power-of-two map.
    // The colour table has the size the depth asks for: that is the file's depth.
    int mapBits = bits;
    while ((1 << mapBits) < indexed.colorCount())
        ++mapBits;
    // Entries past the palette stay black. At 4 bits a colour cube has 2 x 3 x 2 = 12 colours, so
    // the last 4 of the 16 are black.
    std::vector<GifColorType> colours(size_t(1) << mapBits);
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < table.size(); ++i)
        colours[size_t(i)]
            = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])), GifByteType(qBlue(table[i]))};
    ColorMapObject* map = GifMakeMapObject(1 << mapBits, colours.data());
    if (!map)
        return Failed(error, QStringLiteral("cannot build the GIF palette"));
    int status = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &status);
    if (!gif) {
        GifFreeMapObject(map);
        return Failed(error, QStringLiteral("cannot write %1").arg(path));
    }
    bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), mapBits, 0, map) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    // EGifPutLine wants a writable line, so each row passes through this buffer, which also leaves
    // out the scan line's padding.
    std::vector<GifPixelType> line(size_t(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        memcpy(line.data(), indexed.constScanLine(y), line.size());
        ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
    }
    // The close comes before "&& ok" so that it runs after a failed line too. Its own failure
    // counts, as the last data may only be written here.
    ok = EGifCloseFile(gif, &status) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok || FailedWrite(error, QStringLiteral("cannot write the image data of %1").arg(path), path);
}

} // namespace platform::imaging
