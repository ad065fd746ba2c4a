/*
 * Turns an album into bytes and back, and stores that format on disk. Writing goes from
 * EncodeAlbum to an atomic file write. Reading goes from ReadUserFile through DecodeUserText,
 * splitLines and decodeLines; DecodeAlbum takes the same steps for bytes in memory, without the
 * size and binary checks. The markers EncodeAlbum writes must match how decodeLines finds the
 * comment block, so the two have to change together.
 */
#include "browser/album/AlbumFile.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/settings/AtomicWrite.h"
#include "platform/settings/UserFileRead.h"

namespace browser::album {

namespace {

const QString kMarker = QStringLiteral("#");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Drops one empty piece at the end at most: "a\r\nb\r\n" gives "a" and "b", while blank lines
// further up stay. Empty text gives no lines.
QStringList splitLines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    QStringList lines = text.split(lineEnd);
    // A last line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList commentLines(const QString& comment)
{
    // CR LF stands first in the pattern so that it counts as one break; tried singly, its two
    // characters would add an empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = comment.split(lineBreak);
    for (QString& line : lines) {
        if (line == kMarker)
            line = kMarker + QLatin1Char(' ');
    }
    return lines;
}

// The album in the lines of a file; allTaken says whether every entry line was taken,
// that is whether no line follows the last entry an album can hold.
AlbumText decodeLines(const QStringList& lines, bool* allTaken)
{
    AlbumText album;
    qsizetype next = 0;
    if (!lines.isEmpty() && lines.first() == kMarker) {
        QStringList comment;
        // For the lines "#", "trip", "#", "x.jpg" the comment is "trip" and next stops at 3, the
        // first path. Without a closing "#" the loop uses up all lines and the album has no paths.
        for (next = 1; next < lines.size(); ++next) {
            if (lines.at(next) == kMarker) {
                ++next;
                break;
            }
            comment.append(lines.at(next));
        }
        album.comment = comment.join(QStringLiteral("\r\n"));
    }
    // The entry limit counts from the first path, so comment lines do not use it up.
    const qsizetype last = std::min<qsizetype>(lines.size(), next + kMaxAlbumEntries);
    for (; next < last; ++next)
        album.paths.append(lines.at(next));
    *allTaken = next == lines.size();
    return album;
}

} // namespace

QString DecodeUserText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error too, instead of being held
    // back for a further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid sequence is enough to have the whole text read as Windows-1252; the two
    // encodings are never mixed. Latin-1 steps in where Qt has no such decoder.
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
}

QByteArray EncodeAlbum(const AlbumText& album)
{
    QByteArray bytes;
    auto writeLine = [&bytes](const QString& line) { bytes += line.toUtf8() + kLineEnd; };
    // A first entry "#" would read as the start of a comment: an empty comment block
    // before it keeps it an entry.
    const bool hashFirst = !album.paths.isEmpty() && album.paths.first() == kMarker;
    if (!album.comment.isEmpty() || hashFirst) {
        writeLine(kMarker);
        if (!album.comment.isEmpty()) {
            for (const QString& line : commentLines(album.comment))
                writeLine(line);
        }
        writeLine(kMarker);
    }
    for (const QString& path : album.paths)
        writeLine(path);
    return bytes;
}

AlbumText DecodeAlbum(const QByteArray& bytes)
{
    bool allTaken = false;
    return decodeLines(splitLines(DecodeUserText(bytes)), &allTaken);
}

bool WriteAlbumFile(const QString& path, const AlbumText& album, QString* error)
{
    // Cleared first, so a false result with an empty error means there was nothing to write.
    if (error)
        error->clear();
    if (path.isEmpty() || album.paths.isEmpty())
        return false;
    return platform::WriteFileAtomically(path, EncodeAlbum(album), error);
}

AlbumReadResult ReadAlbumFile(const QString& path)
{
    using Outcome = platform::UserFileRead::Outcome;
    AlbumReadResult result;
    // One byte more than the limit is requested: getting it is the sign that the file is too long,
    // while a file of exactly the limit still counts as whole.
    platform::UserFileRead file = platform::ReadUserFile(path, kMaxAlbumBytes + 1);
    result.opened = file.outcome == Outcome::Read || file.outcome == Outcome::CannotRead;
    if (file.outcome == Outcome::NotRegular)
        result.failure = QStringLiteral("it is not a regular file (%1)").arg(file.error);
    else if (file.outcome == Outcome::CannotRead)
        result.failure = QStringLiteral("it cannot be read (%1)").arg(file.error);
    else if (file.outcome != Outcome::Read) // no size limit is asked for: never too large
        result.failure = QStringLiteral("it cannot be opened (%1)").arg(file.error);
    if (!result.failure.isEmpty())
        return result;
    QByteArray bytes = std::move(file.bytes);
    if (bytes.contains('\0')) {
        result.failure = QStringLiteral("it is not a photo album (it holds binary data)");
        return result;
    }
    const bool cutShort = bytes.size() > kMaxAlbumBytes;
    if (cutShort) {
        // Only whole lines count: the last, cut one would name another file.
        bytes.truncate(kMaxAlbumBytes);
        // Cutting after the last line feed also avoids half a UTF-8 character, which would switch
        // the whole text to Windows-1252. With no line feed at all, lastIndexOf gives -1 and
        // nothing is left.
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    }
    bool allTaken = false;
    result.album = decodeLines(splitLines(DecodeUserText(bytes)), &allTaken);
    // Either limit makes the read incomplete: the bytes of the file or the number of entries.
    result.complete = !cutShort && allTaken;
    return result;
}

QString AlbumReadNotice(const QString& path, const AlbumReadResult& read)
{
    // Failure is tested first because a failed read also has complete set to false.
    if (!read.failure.isEmpty())
        return QStringLiteral("The photo album \"%1\" was not read: %2. The album shown is kept.")
            .arg(path, read.failure);
    if (!read.complete)
        return QStringLiteral("The photo album \"%1\" is larger than an album can be: only its first %2 entries were "
                              "read.")
            .arg(path)
            .arg(read.album.paths.size());
    return QString();
}

} // namespace browser::album
