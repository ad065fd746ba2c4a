#pragma once

#include <QSet>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "browser/album/AlbumFile.h"

namespace browser::clipboard {
class cClipFiles;
}

namespace browser::album {

class PhotoAlbum;

/// One row's texts: the full path, the size in bytes and the last change; a missing file
/// shows four blanks and "File Not Found".
struct AlbumRow
{
    QString path;
    QString sizeText;
    QString modifiedText;
    bool exists = false;
};
AlbumRow RowFor(const QString& path);

/// Which File-menu items are enabled.
struct FileMenuState
{
    bool paste = false;
    bool needsRows = false; ///< Print, Send, Tile, Clear ALL, Save, Remove Selected
};
FileMenuState MenuState(int rows, bool clipboardHoldsFiles);

/// "Image Size: 640 X 480 X 24".
QString ImageSizeText(int width, int height, int bitsPerPixel);

/// The album as its file holds it: the comment and every entry's path, missing ones too.
AlbumText AlbumTextOf(const PhotoAlbum& album, const QString& comment);

/// An album file as read, with each entry's row: made off the window's thread, since a
/// large album names many files to look up.
struct AlbumFileRows
{
    AlbumReadResult read;
    std::vector<AlbumRow> rows; ///< one per path of read.album, in order
};
/// Looks up each path's file, in order, handing the rows over in batches: the first a
/// screenful, then one after about every 30 ms of looking up (a slow disk or a network
/// path costs more than a frame). cancelled is asked between entries; once it says so no
/// more batches come.
void LookUpRows(const QStringList& paths, const std::function<bool()>& cancelled,
                const std::function<void(std::vector<AlbumRow>)>& batch);
/// Reads an album file and looks up each entry's file. cancelled is asked between entries;
/// when it says so the rows are left incomplete and the read is of no use.
AlbumFileRows ReadAlbumRows(const QString& path, const std::function<bool()>& cancelled = {});
/// Replaces the album by a read file's entries; an entry whose file was missing is shown
/// but not listed for other windows.
void LoadAlbumRows(PhotoAlbum& album, const std::vector<AlbumRow>& rows);
/// Appends every copied file, without a duplicate test; gives how many were appended.
int PasteFiles(PhotoAlbum& album, const clipboard::cClipFiles& files);

} // namespace browser::album
