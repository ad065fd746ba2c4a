/*
 * Shrinks the first page of a TIFF held in memory to a small picture without ever holding its
 * full-size pixels. DecodeTiffThumbnail reads the page's size and band height, then sets up one
 * BoxShrinker that takes the rows as they are decoded. A band that fits the budget goes through
 * libtiff's RGBA reader, a larger one through a scanline reader that knows fewer layouts. Both
 * give the shrinker rows from the top down, packed alike with red in the low byte. The picture is
 * taken only when the reader got through every row.
 */
#include "platform/imaging/thumbnails/TiffThumbnail.h"

#include <memory>
#include <vector>

#include "platform/imaging/ErrorText.h"
#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/codecs/TiffSupport.h"
#include "platform/imaging/thumbnails/BoxShrinker.h"

namespace platform::imaging {

namespace {

// Frees what TIFFRGBAImageBegin set up inside the struct, not the struct itself, which lives on
// the caller's stack.
struct RgbaImageEnd
{
    void operator()(TIFFRGBAImage* image) const { TIFFRGBAImageEnd(image); }
};

// Strips (or rows of tiles) through libtiff's RGBA reader, which knows every photometric
// and compression libtiff does.
bool shrinkByBands(TIFF* tiff, uint32_t width, uint32_t height, uint32_t band, BoxShrinker& shrinker, QString* error)
{
    char message[1024] = {};
    TIFFRGBAImage rgba{};
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&rgba, tiff, 0, message))
        return Failed(error, QString::fromLatin1(message));
    std::unique_ptr<TIFFRGBAImage, RgbaImageEnd> guard(&rgba);
    // Left at its default, libtiff would flip each band to put its bottom row first.
    rgba.req_orientation = rgba.orientation; // stored order
    std::vector<uint32_t> rows(size_t(width) * band);
    // The last band may be short: height 1000 in bands of 300 gives 300, 300, 300 and 100 rows.
    // Height and band both fit in an int, so top + band cannot wrap.
    for (uint32_t top = 0; top < height; top += band) {
        const uint32_t count = qMin(band, height - top);
        rgba.row_offset = int(top);
        rgba.col_offset = 0;
        if (!TIFFRGBAImageGet(&rgba, rows.data(), width, count))
            return Failed(error, QStringLiteral("the TIFF image data is damaged"));
        for (uint32_t i = 0; i < count; ++i)
            shrinker.addRow(int(top + i), rows.data() + size_t(i) * width, 0, int(width));
    }
    return true;
}

// One strip holding the whole image (some scanners write them): scanlines are decoded in
// order, each converted here. Bilevel, grey and RGB with 8-bit samples only.
bool isPlainLayout(uint16_t bits, uint16_t samples, uint16_t photometric, uint16_t planar)
{
    // With separate planes a scanline would hold one sample of each pixel, not whole pixels.
    if (planar != PLANARCONFIG_CONTIG)
        return false;
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    return (grey && samples == 1 && (bits == 1 || bits == 8))
        || (photometric == PHOTOMETRIC_RGB && bits == 8 && (samples == 3 || samples == 4));
}

void convertScanline(const uchar* in, uint32_t width, uint16_t bits, uint16_t samples, bool whiteIsZero, uint32_t* out)
{
    for (uint32_t x = 0; x < width; ++x) {
        uint32_t grey = 0;
        if (samples >= 3) {
            const uchar* p = in + size_t(x) * samples;
            out[x] = p[0] | (p[1] << 8) | (uint32_t(p[2]) << 16) | 0xFF000000u;
            continue;
        }
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5, and the
        // bit becomes 0 or 255.
        grey = bits == 1 ? ((in[x >> 3] >> (7 - (x & 7))) & 1) * 255 : in[x];
        if (whiteIsZero)
            grey = 255 - grey;
        out[x] = grey | (grey << 8) | (grey << 16) | 0xFF000000u;
    }
}

bool shrinkByScanlines(TIFF* tiff, uint32_t width, uint32_t height, BoxShrinker& shrinker, BudgetedDecode& result)
{
    uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    if (TIFFIsTiled(tiff) || !isPlainLayout(bits, samples, photometric, planar)) {
        result.overBudget = true;
        return false;
    }
    QString* error = &result.error;
    const tmsize_t lineSize = TIFFScanlineSize(tiff);
    // convertScanline trusts this length: a bilevel row of 1001 pixels needs 126 bytes.
    if (lineSize <= 0 || lineSize < tmsize_t((qint64(width) * bits * samples + 7) / 8))
        return Failed(error, QStringLiteral("the TIFF file gives no usable row size"));
    std::vector<uchar> line(static_cast<size_t>(lineSize));
    std::vector<uint32_t> pixels(width);
    for (uint32_t y = 0; y < height; ++y) {
        // Rows the shrinker does not want are read too, as a compressed strip decodes in sequence;
        // only their conversion is saved.
        if (TIFFReadScanline(tiff, line.data(), y, 0) < 0)
            return Failed(error, QStringLiteral("the TIFF image data is damaged"));
        if (!shrinker.wantsRow(int(y)))
            continue;
        convertScanline(line.data(), width, bits, samples, photometric == PHOTOMETRIC_MINISWHITE, pixels.data());
        shrinker.addRow(int(y), pixels.data(), 0, int(width));
    }
    return true;
}

} // namespace

BudgetedDecode DecodeTiffThumbnail(const QByteArray& bytes, QSize target)
{
    BudgetedDecode result;
    std::unique_ptr<TIFF, TiffCloser> tiff(OpenTiffBytes(bytes, kThumbnailDecodeBudget / 2));
    uint32_t width = 0, height = 0, band = 0;
    if (tiff) {
        TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    }
    // A file that did not open leaves both sizes 0 and ends here too. The upper limit keeps the
    // casts to int below valid.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        result.error = QStringLiteral("not a readable TIFF file");
        return result;
    }
    if (TIFFIsTiled(tiff.get()))
        TIFFGetField(tiff.get(), TIFFTAG_TILELENGTH, &band);
    else
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ROWSPERSTRIP, &band);
    // Without a rows-per-strip tag libtiff gives the largest 32-bit value, cut here to the height;
    // a band of 0 becomes 1, or the band loop would never advance.
    band = qBound(1u, band, height);
    const QSize full(static_cast<int>(width), static_cast<int>(height));
    // Never enlarged, never empty: for a 256 x 256 target, 4000 x 3000 becomes 256 x 192 and 50 x
    // 40 stays, while 10000 x 10 would round to a height of 0 and gets 1.
    BoxShrinker shrinker(full, full.scaled(target, Qt::KeepAspectRatio).boundedTo(full).expandedTo(QSize(1, 1)));
    // A band costs its RGBA pixels and libtiff's decoded strip or tile beside them.
    const qint64 bandBytes = qint64(width) * band * 4
        + qint64(TIFFIsTiled(tiff.get()) ? TIFFTileSize64(tiff.get()) : TIFFStripSize64(tiff.get()));
    const bool done = bandBytes <= kThumbnailDecodeBudget
        ? shrinkByBands(tiff.get(), width, height, band, shrinker, &result.error)
        : shrinkByScanlines(tiff.get(), width, height, shrinker, result);
    if (done)
        result.image = shrinker.result();
    return result;
}

} // namespace platform::imaging
