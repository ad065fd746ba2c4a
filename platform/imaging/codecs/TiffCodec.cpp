/*
 * Turns TIFF pages into QImages and back through libtiff. Writing settles a layout first, opens
 * the file, sets the tags, converts the image to a form that rows can be packed from, then packs
 * and writes row by row, with the page's directory last. Reading leaves colour and compression to
 * libtiff's RGBA reader and reports damage apart from failure. Replacing a page joins the two: it
 * notes how the pages are stored, then writes them one after another to a second file.
 */
#include "platform/imaging/codecs/TiffCodec.h"

#include <memory>
#include <vector>

#include "platform/imaging/DiskFull.h"
#include "platform/imaging/ErrorText.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/codecs/TiffSupport.h"

namespace platform::imaging {

namespace {

uint16_t compressionFor(int formatCode)
{
    switch (formatCode) {
    case format::TiffLzwRgb:
    case format::TiffLzwCmyk:
    case format::TiffLzwYcc:
        return COMPRESSION_LZW;
    case format::TiffPackBitsRgb:
    case format::TiffPackBitsCmyk:
    case format::TiffPackBitsYcc:
        return COMPRESSION_PACKBITS;
    case format::TiffCcitt:
        return COMPRESSION_CCITTRLE;
    // One- and two-dimensional Group 3 share a compression tag; setPageTags tells them apart with
    // the options tag.
    case format::TiffCcittG3_1D:
    case format::TiffCcittG3_2D:
        return COMPRESSION_CCITTFAX3;
    case format::TiffCcittG4:
        return COMPRESSION_CCITTFAX4;
    case format::TiffJpeg444:
    case format::TiffJpeg411:
    case format::TiffJpeg422:
        return COMPRESSION_JPEG;
    case format::TiffJbig:
        return COMPRESSION_JBIG;
    default:
        return COMPRESSION_NONE;
    }
}

// The codecs that hold one bit a pixel only.
bool isCcitt(uint16_t compression)
{
    return compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTFAX3
        || compression == COMPRESSION_CCITTFAX4 || compression == COMPRESSION_JBIG;
}

// How one page is stored: its codec, colour model and bits a pixel, settled from the
// format code, the depth asked for and the image.
struct PageLayout
{
    uint16_t compression = COMPRESSION_NONE;
    bool cmyk = false;
    bool ycc = false;
    bool jpeg = false;
    int depth = 24;
};

// The rules run from weakest to strongest: the depth asked for, then what the codec can hold, then
// what the colour model needs. So TiffCcittG4 with 24 bits asked for ends at depth 1, TiffCmyk
// with 8 at 32, and TiffLzwRgb with 16 at 24.
PageLayout layoutFor(const QImage& image, int formatCode, int bitsPerPixel)
{
    PageLayout layout;
    layout.compression = compressionFor(formatCode);
    layout.cmyk
        = formatCode == format::TiffCmyk || formatCode == format::TiffLzwCmyk || formatCode == format::TiffPackBitsCmyk;
    layout.ycc = formatCode == format::ExifTiffYcc || formatCode == format::TiffYcc || formatCode == format::TiffLzwYcc
        || formatCode == format::TiffPackBitsYcc;
    layout.jpeg = layout.compression == COMPRESSION_JPEG;
    int depth = bitsPerPixel > 0 ? bitsPerPixel
                                 : (image.hasAlphaChannel()   ? 32
                                        : image.depth() == 1  ? 1
                                        : image.isGrayscale() ? 8
                                                              : 24);
    if (isCcitt(layout.compression))
        depth = 1;
    // sampleSource looks at the depth before the colour model, so a depth of 8 or less left here
    // would store a CMYK, YCbCr or JPEG page as grey or palette indices.
    if (layout.cmyk || layout.ycc || layout.jpeg)
        depth = layout.cmyk ? 32 : 24;
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 32)
        depth = 24;
    if (depth != 1 && isCcitt(layout.compression))
        layout.compression = COMPRESSION_NONE;
    layout.depth = depth;
    return layout;
}

// The tags every page has: size, codec, orientation and resolution.
void setPageTags(TIFF* t, const QImage& image, const PageLayout& layout, int formatCode)
{
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(image.width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(image.height()));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // Qt keeps dots per metre and the tag wants dots per inch, 0.0254 metres: 11811 gives
    // 299.9994. An image without a resolution is written as 72.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 72.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 72.0;
    TIFFSetField(t, TIFFTAG_XRESOLUTION, float(dpiX));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, float(dpiY));
    if (layout.compression == COMPRESSION_CCITTFAX3 && formatCode == format::TiffCcittG3_2D)
        TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, uint32_t(GROUP3OPT_2DENCODING));
}

// A paletted page: indices of up to 16 colours, the colour map in 16 bits a channel.
QImage palettedSource(TIFF* t, const QImage& image, int depth)
{
    QImage source = PalettedImage(image, 1 << depth);
    // Must come before the colour map, whose length libtiff works out from the bits a sample.
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(depth));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    // libtiff reads 1 << depth entries from each array however few colours the image uses, so all
    // three have full length and the unused entries stay zero.
    std::vector<uint16_t> red(size_t(1) << depth, 0), green(size_t(1) << depth, 0), blue(size_t(1) << depth, 0);
    const QList<QRgb> table = source.colorTable();
    for (int i = 0; i < table.size() && i < int(red.size()); ++i) {
        // 257 stretches 8 bits over the full 16: 255 becomes 65535, where a shift by 8 would stop
        // at 65280.
        red[i] = uint16_t(qRed(table[i]) * 257);
        green[i] = uint16_t(qGreen(table[i]) * 257);
        blue[i] = uint16_t(qBlue(table[i]) * 257);
    }
    TIFFSetField(t, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    return source;
}

// The pixels in the form the rows are packed from, with the photometric tags that go with
// them; *samples is set to the samples a pixel. Null when there is no memory to convert.
QImage sampleSource(TIFF* t, const QImage& image, const PageLayout& layout, int formatCode, int jpegQuality,
                    int* samples)
{
    // The order of the tests matters: 8-bit grey is caught before the palettes, and the colour
    // models come only above 8 bits. Grey at 2 or 4 bits therefore goes through a palette too.
    const int depth = layout.depth;
    *samples = 1;
    if (depth == 1) {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    }
    if (depth == 8 && image.isGrayscale()) {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        return image.convertToFormat(QImage::Format_Grayscale8);
    }
    if (depth <= 8)
        return palettedSource(t, image, depth);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    if (layout.cmyk) {
        *samples = 4;
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
        TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
        return image.convertToFormat(QImage::Format_RGB888);
    }
    if (layout.jpeg) {
        // libjpeg does the colour conversion and the chroma subsampling itself.
        *samples = 3;
        // The chroma is divided by h across and v down: 1 and 1 for TiffJpeg444, 2 and 1 for
        // TiffJpeg422, 2 and 2 for TiffJpeg411. TiffFormatCode reads the same pairs back.
        const uint16_t h = formatCode == format::TiffJpeg444 ? 1 : 2;
        const uint16_t v = formatCode == format::TiffJpeg411 ? 2 : 1;
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
        TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, h, v);
        // The quality and colour mode tags belong to the JPEG codec and exist only once the
        // compression tag is set, so setPageTags has to run first.
        TIFFSetField(t, TIFFTAG_JPEGQUALITY, jpegQuality);
        TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        return image.convertToFormat(QImage::Format_RGB888);
    }
    if (layout.ycc) {
        *samples = 3;
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
        // packYccRow writes a full triple for each pixel. Without this tag a reader would assume
        // chroma halved both ways, TIFF's default, and misread the rows.
        TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, uint16_t(1), uint16_t(1));
        float coefficients[3] = {0.299f, 0.587f, 0.114f};
        TIFFSetField(t, TIFFTAG_YCBCRCOEFFICIENTS, coefficients);
        float reference[6] = {0, 255, 128, 255, 128, 255};
        TIFFSetField(t, TIFFTAG_REFERENCEBLACKWHITE, reference);
        return image.convertToFormat(QImage::Format_RGB888);
    }
    if (depth == 32) {
        *samples = 4;
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, uint16_t(1), &extra);
        return image.convertToFormat(QImage::Format_RGBA8888);
    }
    *samples = 3;
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    return image.convertToFormat(QImage::Format_RGB888);
}

// Takes RGB triples and writes four bytes a pixel, so out needs 4 * width bytes. Black is what the
// brightest channel lacks, and the inks are scaled to what remains: (200, 100, 50) has k = 55 and
// d = 200 and gives 0, 127, 191, 55. Pure black has d = 0; the test avoids dividing by it and
// gives 0, 0, 0, 255.
void packCmykRow(const uchar* line, int width, uchar* out)
{
    for (int x = 0; x < width; ++x) {
        const int r = line[3 * x], g = line[3 * x + 1], b = line[3 * x + 2];
        const int k = 255 - qMax(r, qMax(g, b));
        const int d = 255 - k;
        out[4 * x] = uchar(d ? (d - r) * 255 / d : 0);
        out[4 * x + 1] = uchar(d ? (d - g) * 255 / d : 0);
        out[4 * x + 2] = uchar(d ? (d - b) * 255 / d : 0);
        out[4 * x + 3] = uchar(k);
    }
}

// Adding 0.5 before the cast rounds to nearest, and the bounds catch what goes over the edge: pure
// red gives Y 76 and Cb 85, while Cr comes to 256 and is held at 255 instead of wrapping to 0.
// Greys give 128 in both chroma bytes.
void packYccRow(const uchar* line, int width, uchar* out)
{
    for (int x = 0; x < width; ++x) {
        const double r = line[3 * x], g = line[3 * x + 1], b = line[3 * x + 2];
        out[3 * x] = uchar(qBound(0.0, 0.299 * r + 0.587 * g + 0.114 * b + 0.5, 255.0));
        out[3 * x + 1] = uchar(qBound(0.0, 128 - 0.168736 * r - 0.331264 * g + 0.5 * b + 0.5, 255.0));
        out[3 * x + 2] = uchar(qBound(0.0, 128 + 0.5 * r - 0.418688 * g - 0.081312 * b + 0.5, 255.0));
    }
}

// One row of source as the page stores it, into out (room for rowSize bytes).
void packRow(const QImage& source, int y, const PageLayout& layout, uchar* out, size_t rowSize)
{
    const uchar* line = source.constScanLine(y);
    const int width = source.width();
    const int depth = layout.depth;
    if (depth == 1) {
        // Qt's mono palette may put black at index 0 or 1; write black as 0.
        const bool zeroIsBlack = qGray(source.color(0)) < qGray(source.color(1));
        const int bytes = (width + 7) / 8;
        for (int i = 0; i < bytes; ++i)
            out[i] = zeroIsBlack ? line[i] : uchar(~line[i]);
    } else if (depth == 2 || depth == 4) {
        // Palette indices packed most significant first.
        const int perByte = 8 / depth;
        // The loop below only sets bits, and out still holds the row before, so the bytes have to
        // be cleared first. Five pixels at depth 4 take 3 bytes.
        memset(out, 0, size_t((width + perByte - 1) / perByte));
        // Within a byte the shifts run 6, 4, 2, 0 at depth 2 and 4, 0 at depth 4.
        for (int x = 0; x < width; ++x)
            out[x / perByte] |= uchar((line[x] & ((1 << depth) - 1)) << (8 - depth * (x % perByte + 1)));
    } else if (layout.cmyk) {
        packCmykRow(line, width, out);
    } else if (layout.ycc) {
        packYccRow(line, width, out);
    } else {
        // Grey, 8-bit indices, RGB and RGBA rows are already as the page stores them. Qt pads its
        // lines to 4 bytes, so the copy may bring a few bytes too many; libtiff reads only the
        // scanline's own length.
        memcpy(out, line, size_t(qMin(source.bytesPerLine(), qsizetype(rowSize))));
    }
}

// The rows of the page, and the page's directory after them.
bool writeRows(TIFF* t, const QImage& source, const PageLayout& layout, const QString& path, QString* error)
{
    // libtiff's JBIG codec encodes a whole strip at once: one strip, written in one call.
    const bool wholeStrip = layout.compression == COMPRESSION_JBIG;
    std::vector<uchar> strip;
    std::vector<uchar> row(size_t(source.width()) * 4 + 8);
    for (int y = 0; y < source.height(); ++y) {
        uchar* out = row.data();
        packRow(source, y, layout, out, row.size());
        if (wholeStrip)
            strip.insert(strip.end(), out, out + TIFFScanlineSize(t));
        else if (TIFFWriteScanline(t, out, uint32_t(y), 0) < 0)
            return FailedWrite(error, QStringLiteral("cannot write the image data of %1").arg(path), path);
    }
    // Strip 0 is the whole page because EncodeTiff sets the rows a strip to the image height for
    // JBIG.
    if (wholeStrip && TIFFWriteEncodedStrip(t, 0, strip.data(), tmsize_t(strip.size())) < 0)
        return FailedWrite(error, QStringLiteral("cannot write the image data of %1").arg(path), path);
    if (!TIFFWriteDirectory(t))
        return FailedWrite(error, QStringLiteral("cannot finish %1").arg(path), path);
    return true;
}

} // namespace

// page counts from 0. A null image means failure, while a damaged page still gives an image and
// fills *damage, so a caller that must not accept made-up pixels has to test both, as
// ReplaceTiffPage does.
QImage DecodeTiff(const QString& path, int page, QString* error, QString* damage)
{
    if (damage)
        damage->clear();
    // Declared before the handle, so it is destroyed after it: libtiff may still report into it
    // while closing.
    TiffErrors errors;
    std::unique_ptr<TIFF, TiffCloser> tiff(OpenTiff(path, "rm", qint64(1) << 31, &errors));
    if (!tiff) {
        Failed(error, QStringLiteral("not a readable TIFF file"));
        return {};
    }
    if (page > 0 && !TIFFSetDirectory(tiff.get(), tdir_t(page))) {
        Failed(error, QStringLiteral("the TIFF file has no page %1").arg(page));
        return {};
    }
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    if (!CheckPixelBudget(width, height, error))
        return {};
    QImage image(int(width), int(height), QImage::Format_RGBA8888);
    // libtiff fills width * height pixels without gaps, so a padded line would shift each
    // following row.
    if (image.isNull() || image.bytesPerLine() != qsizetype(width) * 4) {
        Failed(error, QStringLiteral("not enough memory for a %1 x %2 image").arg(width).arg(height));
        return {};
    }
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff.get(), message)) {
        Failed(error, QString::fromLatin1(message));
        return {};
    }
    // libtiff's RGBA reader knows every photometric and compression it supports. Rows come
    // in stored order, as a JPEG's do: the orientation tag travels with the metadata, and a
    // save that carries it must not turn pixels that were already turned.
    uint16_t orientation = ORIENTATION_TOPLEFT;
    // Asking the reader for the orientation the file itself names makes it leave the rows as
    // stored. Values outside 1 to 8 count as top left.
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    if (orientation < ORIENTATION_TOPLEFT || orientation > ORIENTATION_LEFTBOT)
        orientation = ORIENTATION_TOPLEFT;
    // Read on past a strip or tile that fails, so that what the file holds can be shown;
    // any error on the way means the rest is made up, which the caller hears of.
    errors.clear();
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, reinterpret_cast<uint32_t*>(image.bits()), orientation,
                                   0)) {
        Failed(error, QStringLiteral("the TIFF image data is damaged"));
        return {};
    }
    if (errors.count > 0 && damage)
        *damage = errors.first;
    return image;
}

// The steps depend on each other: the compression tag opens the codec's own tags, the bits and
// samples a pixel feed the default strip size, and rows can be written only when the tags are set.
// Without append an existing file is replaced.
bool EncodeTiff(const QImage& image, const QString& path, int formatCode, int bitsPerPixel, bool append, QString* error,
                int jpegQuality)
{
    if (image.isNull())
        return Failed(error, QStringLiteral("no image to save"));
    const PageLayout layout = layoutFor(image, formatCode, bitsPerPixel);
    std::unique_ptr<TIFF, TiffCloser> tiff(OpenTiff(path, append ? "a" : "w"));
    if (!tiff)
        return Failed(error, QStringLiteral("cannot write %1").arg(path));
    TIFF* t = tiff.get();
    setPageTags(t, image, layout, formatCode);
    int samples = 1;
    const QImage source = sampleSource(t, image, layout, formatCode, jpegQuality, &samples);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples));
    // JPEG strips have to end on whole blocks, 16 rows when the chroma is halved downwards: a
    // default of 20 becomes 16 * (35 / 16) = 32.
    const uint32_t rowsPerStrip = layout.compression == COMPRESSION_JBIG ? uint32_t(image.height())
        : layout.jpeg ? uint32_t(16) * ((TIFFDefaultStripSize(t, 0) + 15) / 16)
                      : TIFFDefaultStripSize(t, 0);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    if (source.isNull())
        return Failed(error, QStringLiteral("not enough memory to convert the image"));
    return writeRows(t, source, layout, path, error);
}

// source and dest must be different files: writing page 0 starts dest afresh while later pages are
// still to be read from source. A failure part way can leave dest with the pages written so far.
bool ReplaceTiffPage(const QString& source, const QString& dest, int page, const QImage& image, int formatCode,
                     int bitsPerPixel, int jpegQuality, QString* error)
{
    struct PageLayout
    {
        int code;
        int depth;
    };
    std::vector<PageLayout> layouts;
    {
        std::unique_ptr<TIFF, TiffCloser> tiff(OpenTiff(source, "rm"));
        if (!tiff)
            return Failed(error, QStringLiteral("cannot read the pages of %1").arg(source));
        // Opening has already read the first directory, so the loop looks at it before moving on.
        do {
            uint16_t bits = 1, samples = 1;
            TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
            TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
            // A page of three 16-bit samples is noted as 8 * 3 = 24, since the decoder gives 8
            // bits a channel; a one-bit page stays 1.
            layouts.push_back({TiffFormatCode(tiff.get()), int(qMin<uint16_t>(bits, 8)) * samples});
        } while (layouts.size() < 10000 && TIFFReadDirectory(tiff.get()));
    }
    if (page < 0 || page >= int(layouts.size()))
        return Failed(error, QStringLiteral("%1 has no page %2").arg(source).arg(page));
    for (int p = 0; p < int(layouts.size()); ++p) {
        if (p == page) {
            // Page 0 creates dest and later ones are appended, so the pages keep their order
            // whichever is replaced.
            if (!EncodeTiff(image, dest, formatCode, bitsPerPixel, p > 0, error, jpegQuality))
                return false;
            continue;
        }
        QString damage;
        const QImage other = DecodeTiff(source, p, error, &damage);
        if (other.isNull() || !damage.isEmpty()
            || !EncodeTiff(other, dest, layouts[size_t(p)].code, layouts[size_t(p)].depth, p > 0, error,
                           95)) // kept pages lose as little as can be
            return Failed(error,
                          QStringLiteral("page %1 of %2 cannot be kept; nothing was saved").arg(p + 1).arg(source));
    }
    return true;
}

} // namespace platform::imaging
