#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace platform::imaging {

struct PngHeader
{
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;
    double xDotsPerInch = 0;
    double yDotsPerInch = 0;
    int bitsPerPixel() const;
};

/// IHDR and pHYs, reading chunk headers only up to the image data.
std::optional<PngHeader> ParsePngHeader(const QByteArray& png);

/// Every text chunk (tEXt, zTXt, iTXt) by keyword, the first of each keyword; compressed
/// text is inflated up to a fixed cap. Empty for a file that is not a readable PNG.
QMap<QString, QString> ParsePngTexts(const QByteArray& png);

/// The file with its text chunks of the given keywords replaced (an empty text removes
/// the keyword); every other chunk, the image data included, is copied byte for byte.
/// New text goes in just before the first image data chunk. Empty with a message when the
/// bytes are not a well-formed PNG.
QByteArray RewritePngTexts(const QByteArray& png, const QMap<QString, QString>& texts, QString* error);

/// The PNG as a decoder may be given it when it came from outside: every chunk checked
/// against the bytes there are (one that claims more, or a file that stops before its end
/// chunk, fails before a decoder allocates for it), the chunks other than image data within
/// sideChunkBudget bytes, and the text chunks left out, since nothing shows them. Empty
/// with a message otherwise.
QByteArray PngPictureChunks(const QByteArray& png, qint64 sideChunkBudget, QString* error);

/// The PNG text keyword of a comment slot, empty for values PNG does not hold.
QString PngKeywordForSlot(int slot);
/// The values PNG holds, in slot order.
const QList<int>& PngSlots();

} // namespace platform::imaging
