/*
 * Walks a GIF block by block to summarise it or to replace its comments, without decompressing any
 * image. layout() does the walk for both public functions and records where each block starts and
 * ends. ParseGif returns the summary alone, while RewriteGifComment uses the recorded ranges to
 * copy the file around its old comments.
 */
#include "platform/imaging/headers/GifBlocks.h"

#include <QFile>
#include <vector>

#include "platform/imaging/metadata/SlotValue.h"

namespace platform::imaging {

namespace {

struct Block
{
    enum Kind
    {
        Comment,
        Image,
        Other
    } kind
        = Other;
    // The range runs from the introducer byte up to, but not including, end, sub-block terminator
    // included.
    qint64 start = 0;
    qint64 end = 0;
};

struct Layout
{
    GifSummary summary;
    qint64 headerEnd = 0; // after the logical screen and the global colour table
    // Stays -1 when the data ends without the 0x3B byte; ParseGif accepts such a file,
    // RewriteGifComment does not.
    qint64 trailer = -1;
    std::vector<Block> blocks;
};

int le16(const QByteArray& b, qint64 at)
{
    return uchar(b[at]) | (uchar(b[at + 1]) << 8);
}

// Skips data sub-blocks from pos; returns the position after the terminator or -1.
qint64 skipSubBlocks(const QByteArray& gif, qint64 pos, QByteArray* collect = nullptr)
{
    while (pos < gif.size()) {
        const int length = uchar(gif[pos]);
        ++pos;
        if (length == 0)
            return pos;
        // A sub-block that runs past the data counts as damage and is not cut short.
        if (pos + length > gif.size())
            return -1;
        // Collecting stops once 1 MiB is reached, which bounds the memory a huge comment takes;
        // the walk itself goes on to the terminator.
        if (collect && collect->size() < (1 << 20))
            collect->append(gif.constData() + pos, length);
        pos += length;
    }
    return -1;
}

std::optional<Layout> layout(const QByteArray& gif)
{
    // 13 bytes are the signature (6) and the logical screen descriptor (7), so the fixed offsets
    // read below are in range.
    if (gif.size() < 13 || !(gif.startsWith("GIF87a") || gif.startsWith("GIF89a")))
        return std::nullopt;
    Layout out;
    out.summary.width = le16(gif, 6);
    out.summary.height = le16(gif, 8);
    const int packed = uchar(gif[10]);
    qint64 pos = 13;
    if (packed & 0x80) {
        out.summary.bitsPerPixel = (packed & 7) + 1;
        // The low three bits hold the table size as a power of two: 7 means 2^8 = 256 colours of 3
        // bytes, and 3 << 8 skips 768 bytes.
        pos += 3LL << ((packed & 7) + 1);
    }
    if (pos > gif.size())
        return std::nullopt;
    out.headerEnd = pos;
    bool haveComment = false;
    while (pos < gif.size()) {
        const uchar introducer = uchar(gif[pos]);
        if (introducer == 0x3B) {
            out.trailer = pos;
            break;
        }
        Block block;
        block.start = pos;
        if (introducer == 0x21) {
            if (pos + 2 > gif.size())
                return std::nullopt;
            const uchar label = uchar(gif[pos + 1]);
            QByteArray text;
            pos = skipSubBlocks(gif, pos + 2, label == 0xFE ? &text : nullptr);
            if (label == 0xFE) {
                block.kind = Block::Comment;
                // A flag and not a test for empty text, so that an empty first comment still
                // counts as the first.
                if (!haveComment) {
                    out.summary.comment = DecodeStoredText(text);
                    haveComment = true;
                }
            }
        } else if (introducer == 0x2C) {
            if (pos + 10 > gif.size())
                return std::nullopt;
            const int local = uchar(gif[pos + 9]);
            pos += 10;
            if (local & 0x80) {
                if (out.summary.bitsPerPixel == 0)
                    out.summary.bitsPerPixel = (local & 7) + 1;
                // Skips the local colour table by the same rule as the global one: packed bits of
                // 1 give 4 colours, or 12 bytes.
                pos += 3LL << ((local & 7) + 1);
            }
            pos += 1; // LZW minimum code size
            if (pos > gif.size())
                return std::nullopt;
            pos = skipSubBlocks(gif, pos);
            block.kind = Block::Image;
            ++out.summary.frameCount;
        } else {
            // Without a known introducer the length of the block is unknown, so the walk cannot go
            // on.
            return std::nullopt;
        }
        // Both branches take their position from skipSubBlocks; -1 must be caught before it is
        // stored or used as an index.
        if (pos < 0)
            return std::nullopt;
        block.end = pos;
        out.blocks.push_back(block);
    }
    if (out.summary.width <= 0 || out.summary.height <= 0)
        return std::nullopt;
    if (out.summary.bitsPerPixel == 0)
        out.summary.bitsPerPixel = 8;
    return out;
}

} // namespace

std::optional<GifSummary> ParseGif(const QByteArray& gif)
{
    const auto l = layout(gif);
    if (!l)
        return std::nullopt;
    return l->summary;
}

// Returns an empty array on failure and sets error if the caller passed one. Extensions other than
// comments keep their place, so a graphic control block still stands before its image.
QByteArray RewriteGifComment(const QByteArray& gif, const QString& comment, QString* error)
{
    const auto l = layout(gif);
    if (!l || l->trailer < 0) {
        if (error)
            *error = QStringLiteral("damaged GIF file");
        return {};
    }
    QByteArray out = gif.left(l->headerEnd);
    if (!comment.isEmpty()) {
        if (out.startsWith("GIF87a"))
            out.replace(0, 6, "GIF89a"); // comment extensions came with 89a
        const QByteArray text = comment.toUtf8();
        out.append('\x21').append('\xFE');
        // A sub-block's length is one byte, hence the pieces of at most 255: a text of 600 bytes
        // becomes 255, 255 and 90. A cut inside a UTF-8 character does no harm, as readers join
        // the pieces.
        for (qsizetype at = 0; at < text.size(); at += 255) {
            const QByteArray piece = text.mid(at, 255);
            out.append(char(piece.size())).append(piece);
        }
        // The zero length ends the comment; without it the next block would be read as more text.
        out.append('\0');
    }
    for (const Block& block : l->blocks)
        if (block.kind != Block::Comment)
            out.append(gif.mid(block.start, block.end - block.start));
    // Takes the trailer and whatever follows it in the file.
    out.append(gif.mid(l->trailer));
    return out;
}

} // namespace platform::imaging
