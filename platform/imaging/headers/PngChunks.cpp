/*
 * Reads the header and text chunks of a PNG, and builds copies of it with its texts replaced or
 * left out. The parsers share one chunk walker, which takes two callbacks: one picks the chunks
 * whose data is loaded, the other receives each chunk and can stop the walk. The two functions
 * that build a new PNG step through the bytes themselves and copy kept chunks verbatim, so the
 * stored CRCs stay valid without being recomputed. Only newly made text chunks get a fresh CRC.
 * Lengths come from the file and are checked against the bytes left before use.
 */
#include "platform/imaging/headers/PngChunks.h"

#include <QBuffer>
#include <QFile>
#include <zlib.h>

#include "platform/imaging/ErrorText.h"
#include "platform/imaging/metadata/SlotValue.h"

namespace platform::imaging {

namespace {

// Bounds the inflated size of one text; textsBy allows 16 times this for the stored size of all
// text chunks together.
constexpr qint64 kMaxTextBytes = 1 << 20;
const QByteArray kSignature("\x89PNG\r\n\x1A\n", 8);

// The casts to uchar matter where char is signed: a byte such as 0x89 would otherwise be
// sign-extended and spoil the higher bytes.
quint32 be32(const char* p)
{
    return (quint32(uchar(p[0])) << 24) | (quint32(uchar(p[1])) << 16) | (quint32(uchar(p[2])) << 8) | uchar(p[3]);
}

void appendBe32(QByteArray& out, quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

struct Chunk
{
    QByteArray type;
    QByteArray data;
    qint64 start = 0; // offset of the length field
    qint64 end = 0;   // one past the CRC
};

// Walks chunks of an open file or buffer; reads the data only of chunks the filter wants.
template <typename Want, typename Visit> bool walkDevice(QIODevice& file, Want want, Visit visit)
{
    // Returns false for a wrong signature, a failed seek or a chunk that runs past the end. A walk
    // stopped by the visitor, by IEND or by the limit on chunks counts as success.
    if (!file.seek(0) || file.read(8) != kSignature)
        return false;
    const qint64 size = file.size();
    qint64 pos = 8;
    // 12 bytes is the smallest chunk: 4 of length, 4 of type and 4 of CRC. The count bounds the
    // time spent on a file made of tiny chunks.
    for (int n = 0; n < 100000 && pos + 12 <= size; ++n) {
        if (!file.seek(pos))
            return false;
        const QByteArray head = file.read(8);
        if (head.size() < 8)
            return false;
        const quint32 length = be32(head.constData());
        // The sum is done in 64 bits, so a huge length cannot wrap around and pass the check.
        if (length > 0x7FFFFFFF || pos + 12 + qint64(length) > size)
            return false;
        Chunk chunk;
        chunk.type = head.mid(4, 4);
        chunk.start = pos;
        chunk.end = pos + 12 + length;
        // Unwanted chunks still reach the visitor, with empty data, and a read may come back
        // short. Visitors therefore check the data size again.
        if (want(chunk.type, length))
            chunk.data = file.read(length);
        if (!visit(chunk))
            return true;
        if (chunk.type == "IEND")
            return true;
        pos = chunk.end;
    }
    return true;
}

template <typename Want, typename Visit> bool walkBytes(const QByteArray& bytes, Want want, Visit visit)
{
    QByteArray shared = bytes; // shares the bytes, no copy
    QBuffer buffer(&shared);
    return buffer.open(QIODevice::ReadOnly) && walkDevice(buffer, want, visit);
}

// Inflates a zlib stream up to kMaxTextBytes, so that a small chunk cannot expand without limit. A
// damaged or cut stream gives what was inflated before the trouble, possibly nothing.
QByteArray inflateCapped(const QByteArray& compressed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    QByteArray out;
    char buffer[16384];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    int status = Z_OK;
    // With the buffer of 16384 bytes, 64 full rounds reach the cap of 1048576.
    while (status == Z_OK && out.size() < kMaxTextBytes) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        // All input is used and the output buffer was not filled, so another round would bring
        // nothing: the stream ends early.
        if (stream.avail_in == 0 && status == Z_OK && stream.avail_out != 0)
            break;
    }
    inflateEnd(&stream);
    return out.left(kMaxTextBytes);
}

// keyword and text of a text chunk; false for a damaged one.
bool decodeText(const Chunk& chunk, QString* keyword, QString* text)
{
    const QByteArray& d = chunk.data;
    // The keyword runs to the first zero byte and must have 1 to 79 characters, as PNG demands; a
    // missing zero byte gives -1 and is refused as well.
    const int nul = d.indexOf('\0');
    if (nul <= 0 || nul > 79)
        return false;
    *keyword = QString::fromLatin1(d.left(nul));
    if (chunk.type == "tEXt") {
        *text = DecodeStoredText(d.mid(nul + 1));
        return true;
    }
    if (chunk.type == "zTXt") {
        // The byte after the keyword is the compression method; 0, zlib's deflate, is the only one
        // PNG defines.
        if (d.size() < nul + 2 || d[nul + 1] != 0)
            return false;
        *text = DecodeStoredText(inflateCapped(d.mid(nul + 2)));
        return true;
    }
    // iTXt: keyword, flag, method, language\0, translated keyword\0, text
    if (d.size() < nul + 3)
        return false;
    const bool compressed = d[nul + 1] != 0;
    // For the keyword "Title" the zero byte is at 5, the flag at 6 and the method at 7, so the
    // language starts at 8, which is nul + 3. Both the language and the translated keyword may be
    // empty.
    const int languageEnd = d.indexOf('\0', nul + 3);
    const int translatedEnd = languageEnd < 0 ? -1 : d.indexOf('\0', languageEnd + 1);
    if (translatedEnd < 0)
        return false;
    const QByteArray body = d.mid(translatedEnd + 1);
    *text = QString::fromUtf8(compressed ? inflateCapped(body) : body);
    return true;
}

bool isTextChunk(const QByteArray& type)
{
    return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// The length counts the data alone, while the CRC covers type and data but not the length. The
// type must be exactly 4 bytes.
QByteArray makeChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray out;
    appendBe32(out, quint32(data.size()));
    out.append(type);
    out.append(data);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.constData()), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
    appendBe32(out, quint32(crc));
    return out;
}

// Picks the simplest chunk that holds the text: tEXt while every character is below 256, otherwise
// iTXt with UTF-8. "é" (233) still fits tEXt, "€" (8364) does not.
QByteArray makeTextChunk(const QString& keyword, const QString& text)
{
    bool latin1 = true;
    for (QChar c : text)
        latin1 = latin1 && c.unicode() < 256;
    if (latin1)
        return makeChunk("tEXt", keyword.toLatin1() + '\0' + text.toLatin1());
    QByteArray data = keyword.toLatin1();
    data.append('\0').append('\0').append('\0'); // not compressed, method 0
    data.append('\0').append('\0');              // no language, no translated keyword
    data.append(text.toUtf8());
    return makeChunk("iTXt", data);
}

} // namespace

// Multiplies the depth by the channels of the colour type: type 6 (RGB with alpha) at depth 8
// gives 32. Type 3 stores one palette index per pixel, so the depth stands as it is. An unknown
// type gives 0, which headerBy takes as a reason to refuse the header.
int PngHeader::bitsPerPixel() const
{
    switch (colorType) {
    case 0:
    case 3:
        return bitDepth;
    case 2:
        return bitDepth * 3;
    case 4:
        return bitDepth * 2;
    case 6:
        return bitDepth * 4;
    default:
        return 0;
    }
}

namespace {

// The walk is passed in, so this code does not depend on where the bytes come from. The result is
// nullopt unless the walk succeeds and IHDR gives usable values.
template <typename Walk> std::optional<PngHeader> headerBy(Walk walk)
{
    PngHeader header;
    bool haveHeader = false;
    const bool ok
        = walk([](const QByteArray& type,
                  quint32 length) { return (type == "IHDR" && length >= 13) || (type == "pHYs" && length == 9); },
               [&](const Chunk& chunk) {
                   if (chunk.type == "IHDR" && chunk.data.size() >= 13) {
                       // A value above 0x7FFFFFFF turns negative here and is refused by the check
                       // after the walk.
                       header.width = int(be32(chunk.data.constData()));
                       header.height = int(be32(chunk.data.constData() + 4));
                       header.bitDepth = uchar(chunk.data[8]);
                       header.colorType = uchar(chunk.data[9]);
                       haveHeader = true;
                   } else if (chunk.type == "pHYs" && chunk.data.size() == 9 && chunk.data[8] == 1) {
                       // Unit 1 means pixels per metre, and an inch is 0.0254 m: 11811 per metre
                       // gives 299.9994, rounded to 300. With any other unit the resolution keeps
                       // its default.
                       header.xDotsPerInch = qRound(be32(chunk.data.constData()) * 0.0254);
                       header.yDotsPerInch = qRound(be32(chunk.data.constData() + 4) * 0.0254);
                   }
                   // Stops at the image data, so the file is not walked further; a pHYs chunk has
                   // to stand before it.
                   return chunk.type != "IDAT";
               });
    if (!ok || !haveHeader || header.width <= 0 || header.height <= 0 || header.bitsPerPixel() == 0)
        return std::nullopt;
    return header;
}

template <typename Walk> QMap<QString, QString> textsBy(Walk walk)
{
    QMap<QString, QString> texts;
    qint64 total = 0;
    // The total grows even for a chunk that is refused, so once the budget is passed all later
    // text chunks are skipped too. Their data stays empty and the visitor passes over them. Of
    // several texts with one keyword, the first readable one is kept.
    walk([&](const QByteArray& type,
             quint32 length) { return isTextChunk(type) && (total += length) <= 16 * kMaxTextBytes; },
         [&](const Chunk& chunk) {
             QString keyword, text;
             if (isTextChunk(chunk.type) && !chunk.data.isEmpty() && decodeText(chunk, &keyword, &text)
                 && !texts.contains(keyword))
                 texts.insert(keyword, text);
             return true;
         });
    return texts;
}

} // namespace

std::optional<PngHeader> ParsePngHeader(const QByteArray& png)
{
    return headerBy([&](auto want, auto visit) { return walkBytes(png, want, visit); });
}

QMap<QString, QString> ParsePngTexts(const QByteArray& png)
{
    return textsBy([&](auto want, auto visit) { return walkBytes(png, want, visit); });
}

// Texts named in the map replace those in the file, and an empty value removes the text: {"Title":
// ""} drops the Title chunks and writes none. Keywords not in the map keep their chunks. Any
// failure returns an empty array, never a partial file.
QByteArray RewritePngTexts(const QByteArray& png, const QMap<QString, QString>& texts, QString* error)
{
    auto failed = [&](const QString& message) {
        if (error)
            *error = message;
        return QByteArray();
    };
    if (!png.startsWith(kSignature))
        return failed(QStringLiteral("not a PNG file"));
    QByteArray out = kSignature;
    bool inserted = false, ended = false;
    qint64 pos = 8;
    while (pos + 12 <= png.size()) {
        const quint32 length = be32(png.constData() + pos);
        // The limit also keeps 12 + length from wrapping in 32 bits below: 0x7FFFFFFF + 12 is
        // 2147483659, which still fits a quint32.
        if (length > 0x7FFFFFFF || pos + 12 + qint64(length) > png.size())
            return failed(QStringLiteral("damaged PNG chunk"));
        const QByteArray type = png.mid(pos + 4, 4);
        const QByteArray whole = png.mid(pos, 12 + length);
        // The new texts go in just before the first IDAT. The flag is set even when there is
        // nothing to write, since it also proves further down that image data was found.
        if (type == "IDAT" && !inserted) {
            for (auto it = texts.begin(); it != texts.end(); ++it)
                if (!it.value().isEmpty())
                    out.append(makeTextChunk(it.key(), it.value()));
            inserted = true;
        }
        bool drop = false;
        if (isTextChunk(type)) {
            Chunk chunk{type, png.mid(pos + 8, length), pos, pos + 12 + length};
            QString keyword, text;
            // A text chunk that cannot be decoded has no known keyword, so it is copied as it is.
            drop = decodeText(chunk, &keyword, &text) && texts.contains(keyword);
        }
        if (!drop)
            out.append(whole);
        pos += 12 + length;
        if (type == "IEND") {
            ended = true;
            break;
        }
    }
    if (!inserted || !ended)
        return failed(QStringLiteral("PNG file without image data or end"));
    out.append(png.mid(pos)); // whatever trails the end chunk stays as it was
    return out;
}

// Copies the PNG without its text chunks and ends at IEND, leaving out whatever trails it. Unlike
// the rewrite, it does not ask for an IDAT chunk.
QByteArray PngPictureChunks(const QByteArray& png, qint64 sideChunkBudget, QString* error)
{
    auto failed = [&](const QString& message) {
        Failed(error, message);
        return QByteArray();
    };
    if (!png.startsWith(kSignature))
        return failed(QStringLiteral("not a PNG file"));
    QByteArray out = kSignature;
    qint64 sideBytes = 0;
    for (qint64 pos = 8;;) {
        if (pos + 12 > png.size())
            return failed(QStringLiteral("the PNG stops before its end chunk"));
        const quint32 length = be32(png.constData() + pos);
        const qint64 room = png.size() - pos - 12;
        // Comparing with the room left bounds the length, and the later sums are done in 64 bits.
        if (qint64(length) > room)
            return failed(QStringLiteral("a PNG chunk claims %1 bytes where %2 are left").arg(length).arg(room));
        const QByteArray type = png.mid(pos + 4, 4);
        // Text chunks count towards the budget although they are not copied, and so do the 12
        // bytes around each chunk's data: IHDR (25) and IEND (12) alone use 37.
        if (type != "IDAT" && (sideBytes += 12 + qint64(length)) > sideChunkBudget)
            return failed(QStringLiteral("the PNG's chunks besides its image data pass %1 bytes").arg(sideChunkBudget));
        if (!isTextChunk(type))
            out.append(png.constData() + pos, 12 + qsizetype(length));
        pos += 12 + qint64(length);
        if (type == "IEND")
            return out;
    }
}

// Gives a null string for a slot that has no PNG keyword, such as 4.
QString PngKeywordForSlot(int slot)
{
    switch (slot) {
    case 0:
        return QStringLiteral("Author");
    case 1:
        return QStringLiteral("Copyright");
    case 2:
        return QStringLiteral("Creation Time");
    case 3:
        return QStringLiteral("Description");
    case 5:
        return QStringLiteral("Source");
    case 9:
        return QStringLiteral("Software");
    case 175:
        return QStringLiteral("Title");
    case 176:
        return QStringLiteral("Disclaimer");
    case 177:
        return QStringLiteral("Warning");
    case 178:
        return QStringLiteral("Comment");
    default:
        return {};
    }
}

// Must list the same slots as the cases in PngKeywordForSlot; a slot added to one belongs in the
// other.
const QList<int>& PngSlots()
{
    static const QList<int> values{0, 1, 2, 3, 5, 9, 175, 176, 177, 178};
    return values;
}

} // namespace platform::imaging
