#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace browser::album {

/// What a Photo Album file holds: a free comment and the entries' paths in album order.
/// The comment's lines are joined by CR LF, as the album window keeps it.
struct AlbumText
{
    QString comment;
    QStringList paths;
};

/// A read album and whether the whole file was taken: a file beyond what any album
/// reaches is read only up to that size.
struct AlbumReadResult
{
    AlbumText album;
    bool opened = false;   ///< false when the file could not be opened at all
    bool complete = false; ///< false when the file was cut short
    QString failure;       ///< why nothing was taken (empty album); empty when the read succeeded
};

/// Bytes read from an album file at most; larger files are read that far.
constexpr qint64 kMaxAlbumBytes = 16 * 1024 * 1024;
/// Entries taken from one file at most.
constexpr int kMaxAlbumEntries = 100000;

/// The file's bytes: UTF-8, every line ending in CR LF; an optional block of "#", the
/// comment's lines, "#"; then one path per line. A comment line that is "#" alone is
/// written as "# " so that it cannot end the block early and turn the rest of the
/// comment into paths. An album without comment whose first entry is "#" gets an empty
/// block, so that this entry is not read as the start of a comment.
QByteArray EncodeAlbum(const AlbumText& album);

/// The album in a file's bytes. Lines may end in CR LF or LF alone. A first line "#"
/// starts the comment, which runs to the next "#" line or the end of the file.
AlbumText DecodeAlbum(const QByteArray& bytes);

/// Text a user's file holds: UTF-8, or Windows-1252 for a file that is not valid UTF-8.
QString DecodeUserText(const QByteArray& bytes);

/// Writes the album through a temporary file and a rename. Nothing is created or changed
/// when the album has no entries or the path is empty (false, error empty); a failed write
/// leaves any old file whole and says why in error.
bool WriteAlbumFile(const QString& path, const AlbumText& album, QString* error = nullptr);

/// Reads an album file as far as it can; never writes. A file that cannot be opened or
/// read, or that holds binary data (NUL bytes, which no text album has), gives a failure
/// and no album.
AlbumReadResult ReadAlbumFile(const QString& path);

/// What the album window tells the user after reading path: why the album was not
/// replaced, or how far a file cut short at a limit was read; empty after a whole read.
QString AlbumReadNotice(const QString& path, const AlbumReadResult& read);

} // namespace browser::album
