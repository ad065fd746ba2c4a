/*
 * Writes one image as a single-picture GIF through giflib. The pixels are reduced to indexes into
 * a palette no larger than the depth allows, the palette becomes a giflib colour map, and the rows
 * follow the screen and image descriptors, in the order the format needs.
 */
#include "platform/imaging/GifCodec.h"

#include <QFile>
#include <gif_lib.h>
#include <vector>

#include "platform/imaging/ErrorText.h"

namespace imaging {

namespace {

QImage paletted(const QImage& image, int colours)
{
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
    if (indexed.colorCount() <= colours)
        return indexed;
    // Fewer colours than Qt chose: map onto an evenly spread grey or colour ramp.
    QList<QRgb> table;
    if (colours <= 2) {
        table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else {
        // Levels per channel come from the cube root: 128 colours give 5 levels (0, 63, 127, 191,
        // 255) and 125 entries. At least 2 are needed, or levels - 1 would divide by zero.
        const int levels = qMax(2, int(std::cbrt(double(colours))));
        for (int r = 0; r < levels && table.size() < colours; ++r)
            for (int g = 0; g < levels && table.size() < colours; ++g)
                for (int b = 0; b < levels && table.size() < colours; ++b)
                    table << qRgb(r * 255 / (levels - 1), g * 255 / (levels - 1), b * 255 / (levels - 1));
    }
    return image.convertToFormat(QImage::Format_Indexed8, table, Qt::DiffuseDither);
}

} // namespace

bool EncodeGif(const QImage& image, const QString& path, int bitsPerPixel, QString* error)
{
    if (image.isNull())
        return Failed(error, QStringLiteral("no image to save"));
    // A depth outside 1 to 8 is taken as 8.
    const int bits = (bitsPerPixel >= 1 && bitsPerPixel <= 8) ? bitsPerPixel : 8;
    // RGB32 has no alpha, so transparency is dropped before the palette is made.
    const QImage indexed = paletted(image.convertToFormat(QImage::Format_RGB32), 1 << bits);
    if (indexed.isNull())
        return Failed(error, QStringLiteral("not enough memory to convert the image"));
    // giflib wants a power-of-two map.
    // The colour table has the size the depth asks for: that is the file's depth.
    int mapBits = bits;
    while ((1 << mapBits) < indexed.colorCount())
        ++mapBits;
    // Entries beyond the table stay zero, which is black: 27 colours at 5 bits leave five such
    // entries.
    std::vector<GifColorType> colours(size_t(1) << mapBits);
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < table.size(); ++i)
        colours[size_t(i)] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])), GifByteType(qBlue(table[i]))};
    // giflib copies the colours, and the map must be freed on every path from here.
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
    std::vector<GifPixelType> line(size_t(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        // Copies just the width, because QImage pads its rows to a multiple of four bytes.
        memcpy(line.data(), indexed.constScanLine(y), line.size());
        ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
    }
    // The close stands first so that it runs even after a failed row; its own failure counts too,
    // since it still writes to the file.
    ok = EGifCloseFile(gif, &status) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok || Failed(error, QStringLiteral("cannot write the image data of %1").arg(path));
}

} // namespace imaging
