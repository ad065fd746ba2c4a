/*
 * Makes the small pictures laid over a map and draws them there. LoadMarkerBitmap builds a black
 * figure on white from character art and has RecolorMarker tint it with the colour from
 * TranslateOleColor. For drawing, GetTransparentColor reads the key from the marker's corner and
 * DrawTransparentBitmap skips the pixels that match it. The row access casts scan lines to QRgb,
 * so images passed to RecolorMarker and DrawTransparentBitmap must have 32-bit pixels.
 */
#include "mapcontrols/tessel/Markers.h"

#include <array>
#include <string_view>

namespace mapcontrols::tessel {
namespace {

using Art = std::initializer_list<std::string_view>;

// '#' is the figure, '.' the background.
const Art kSmallCircle = {
    ".##.",
    "####",
    "####",
    ".##.",
};
const Art kBigCircle = {
    "..####..", ".######.", "########", "########", "########", "########", ".######.", "..####..",
};
const Art kCheck = {
    ".............", "...........##", "..........###", ".........###.", "........###..", "##.....###...",
    "###...###....", ".###.###.....", "..#####......", "...###.......", "....#........", ".............",
};
const Art kX = {
    "...........", ".##.....##.", "..##...##..", "...##.##...", "....###....",
    "....###....", "...##.##...", "..##...##..", ".##.....##.", "...........",
};
const Art kCross = {
    "............", ".....##.....", ".....##.....", ".....##.....", ".##########.",
    ".##########.", ".....##.....", ".....##.....", ".....##.....", "............",
};

QImage fromArt(const Art& art, QRgb figure, QRgb background)
{
    const int height = static_cast<int>(art.size());
    // The first row sets the width for the whole figure. Every row must be at least that long,
    // because row[x] is not bounds-checked.
    const int width = static_cast<int>(art.begin()->size());
    QImage image(width, height, QImage::Format_RGB32);
    int y = 0;
    for (std::string_view row : art) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, row[x] == '#' ? figure : background);
        ++y;
    }
    return image;
}

// The classic default system colours, by system colour index.
constexpr std::array<QRgb, 31> kSystemColours = {
    0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0,
    0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000,
    0xC0C0C0, 0x000000, 0xFFFFE1, 0xB5B5B5, 0x000080, 0x1084D0, 0xB5B5B5, 0x316AC5, 0xECE9D8,
};

constexpr QRgb kWhite = 0xFFFFFFFF;

} // namespace

// Tells the two forms apart by the top byte. 0x80000005 is system colour 5, white in the table,
// while 0x00FF8000 is read as blue 255, green 128, red 0. An index past the table gives black.
QRgb TranslateOleColor(quint32 oleColor)
{
    const quint32 kind = oleColor >> 24;
    if (kind == 0x80) {
        const quint32 index = oleColor & 0xFFFFFF;
        // The table entries have no alpha byte; rebuilding them through qRgb makes the result
        // opaque.
        return index < kSystemColours.size()
            ? qRgb(qRed(kSystemColours[index]), qGreen(kSystemColours[index]), qBlue(kSystemColours[index]))
            : qRgb(0, 0, 0);
    }
    // 0x00bbggrr; palette-relative forms carry the same bytes.
    return qRgb(oleColor & 0xFF, (oleColor >> 8) & 0xFF, (oleColor >> 16) & 0xFF);
}

QImage LoadMarkerBitmap(int shape, quint32 oleColor)
{
    QImage marker;
    switch (shape) {
    case 1:
        marker = fromArt(kSmallCircle, qRgb(0, 0, 0), kWhite);
        break;
    case 2:
        marker = fromArt(kBigCircle, qRgb(0, 0, 0), kWhite);
        break;
    case 3:
        marker = fromArt(kCheck, qRgb(0, 0, 0), kWhite);
        break;
    case 4:
        marker = fromArt(kX, qRgb(0, 0, 0), kWhite);
        break;
    case 5:
        marker = fromArt(kCross, qRgb(0, 0, 0), kWhite);
        break;
    default:
        // Leaves before the recolouring step, so a shape without a figure stays a null image.
        return {};
    }
    RecolorMarker(marker, TranslateOleColor(oleColor));
    return marker;
}

// Treats each pixel that is not white as figure, so it expects a figure on a white background. A
// marker already turned into white on red would have its red background taken for the figure.
void RecolorMarker(QImage& marker, QRgb colour)
{
    const QRgb opaque = colour | 0xFF000000;
    const bool white = qRed(colour) == 255 && qGreen(colour) == 255 && qBlue(colour) == 255;
    for (int y = 0; y < marker.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(marker.scanLine(y));
        for (int x = 0; x < marker.width(); ++x) {
            // Alpha is forced on before comparing, since the top byte of an RGB32 pixel carries no
            // meaning.
            const bool pixelWhite = (row[x] | 0xFF000000) == kWhite;
            if (white)
                row[x] = pixelWhite ? qRgb(255, 0, 0) : kWhite;
            else if (!pixelWhite)
                row[x] = opaque;
        }
    }
}

// The key follows the recolouring: white for ordinary markers, red for a white one. It works
// because all the figures leave their top-left pixel as background. A null marker has no pixel to
// read and gets white.
QRgb GetTransparentColor(const QImage& marker)
{
    return marker.isNull() ? kWhite : marker.pixel(0, 0);
}

void DrawTransparentBitmap(QImage& target, const QImage& bitmap, int x, int y, QRgb transparent)
{
    const QRgb key = transparent | 0xFF000000;
    for (int by = 0; by < bitmap.height(); ++by) {
        const int ty = y + by;
        // Clipping is done per row here and per pixel below, so x and y may be negative: a marker
        // 13 wide at x = -5 draws only its columns 5 to 12. A null bitmap has height 0 and draws
        // nothing.
        if (ty < 0 || ty >= target.height())
            continue;
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(ty));
        const auto* in = reinterpret_cast<const QRgb*>(bitmap.constScanLine(by));
        for (int bx = 0; bx < bitmap.width(); ++bx) {
            const int tx = x + bx;
            if (tx < 0 || tx >= target.width())
                continue;
            if ((in[bx] | 0xFF000000) != key)
                out[tx] = in[bx] | 0xFF000000;
        }
    }
}

QImage CreditMarkBitmap()
{
    // "QUORVEL" in a 3 x 5 pixel face, dark blue on white inside a grey frame.
    static const std::array<std::array<std::string_view, 5>, 7> glyphs = {{
        {"###", "#.#", "#.#", "##.", ".##"}, // Q
        {"#.#", "#.#", "#.#", "#.#", "###"}, // U
        {"###", "#.#", "#.#", "#.#", "###"}, // O
        {"##.", "#.#", "##.", "#.#", "#.#"}, // R
        {"#.#", "#.#", "#.#", "#.#", ".#."}, // V
        {"###", "#..", "##.", "#..", "###"}, // E
        {"#..", "#..", "#..", "#..", "###"}, // L
    }};
    QImage mark(39, 12, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill has to come before the frame and
    // letters.
    mark.fill(kWhite);
    const QRgb frame = qRgb(96, 96, 96);
    for (int x = 0; x < 39; ++x) {
        mark.setPixel(x, 0, frame);
        mark.setPixel(x, 11, frame);
    }
    for (int y = 0; y < 12; ++y) {
        mark.setPixel(0, y, frame);
        mark.setPixel(38, y, frame);
    }
    const QRgb ink = qRgb(0, 32, 128);
    // Seven letters of 3 pixels with 1 pixel gaps take 7 * 4 - 1 = 27 columns, 6 to 32, which
    // leaves 6 on either side of the 39. The red line below spans the same columns, so a change to
    // the text moves both.
    int left = 6;
    for (const auto& glyph : glyphs) {
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx)
                if (glyph[gy][gx] == '#')
                    mark.setPixel(left + gx, 3 + gy, ink);
        left += 4;
    }
    for (int x = 6; x < 33; ++x)
        mark.setPixel(x, 9, qRgb(200, 0, 0));
    return mark;
}

} // namespace mapcontrols::tessel
