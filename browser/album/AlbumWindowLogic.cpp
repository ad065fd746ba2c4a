/*
 * Holds the album window's work that needs no widgets: looking up files on disk, wording texts and
 * filling the album. ReadAlbumRows reads an album file and looks up its paths through LookUpRows;
 * LoadAlbumRows then puts the finished rows into the album, so the slow disk work is kept apart
 * from the change to the album.
 */
#include "browser/album/AlbumWindowLogic.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <iterator>

#include "browser/album/PhotoAlbum.h"
#include "browser/clipboard/cClipFiles.h"
#include "files/PathHelpers.h"
#include "platform/text/GeneralDate.h"

namespace browser::album {

AlbumRow RowFor(const QString& path)
{
    // The row starts as a missing file, and its size and date are replaced only when the file is
    // found.
    AlbumRow row{path, QStringLiteral("    "), QStringLiteral("File Not Found"), files::FileExists(path)};
    if (row.exists) {
        const QFileInfo info(path);
        row.sizeText = QString::number(info.size());
        row.modifiedText = platform::FormatGeneralDate(info.lastModified());
    }
    return row;
}

FileMenuState MenuState(int rows, bool clipboardHoldsFiles)
{
    return {clipboardHoldsFiles, rows > 0};
}

QString ImageSizeText(int width, int height, int bitsPerPixel)
{
    return QStringLiteral("Image Size: %1 X %2 X %3").arg(width).arg(height).arg(bitsPerPixel);
}

AlbumText AlbumTextOf(const PhotoAlbum& album, const QString& comment)
{
    AlbumText text{comment, {}};
    for (const AlbumEntry& entry : album.entries())
        text.paths.append(entry.path);
    return text;
}

// Hands over rows in path order. A cancel is noticed before each lookup and drops the rows
// gathered since the last batch; an empty list never calls batch.
void LookUpRows(const QStringList& paths, const std::function<bool()>& cancelled,
                const std::function<void(std::vector<AlbumRow>)>& batch)
{
    constexpr int kFirstRows = 40;  // about a screenful of rows
    constexpr qint64 kBatchMs = 30; // later rows come after this much looking up
    std::vector<AlbumRow> rows;
    QElapsedTimer looking;
    looking.start();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (cancelled && cancelled())
            return;
        rows.push_back(RowFor(paths.at(i)));
        const bool last = i + 1 == paths.size();
        // With 100 paths and fast lookups the batches hold 40 and 60 rows. If 30 ms pass at row
        // 12, the batches start with 12 rows, and row 40 still closes one.
        if (last || i + 1 == kFirstRows || looking.elapsed() >= kBatchMs) {
            batch(std::exchange(rows, {}));
            looking.restart();
        }
    }
}

// After a cancel there are fewer rows than paths in the result, matching the first ones.
AlbumFileRows ReadAlbumRows(const QString& path, const std::function<bool()>& cancelled)
{
    AlbumFileRows result{ReadAlbumFile(path), {}};
    result.rows.reserve(result.read.album.paths.size());
    LookUpRows(result.read.album.paths, cancelled, [&result](std::vector<AlbumRow> rows) {
        std::move(rows.begin(), rows.end(), std::back_inserter(result.rows));
    });
    return result;
}

// Replaces the album's content and passes on the known existence of each file.
void LoadAlbumRows(PhotoAlbum& album, const std::vector<AlbumRow>& rows)
{
    album.clear();
    for (const AlbumRow& row : rows)
        album.append(row.path, row.exists);
}

// Adds to the entries already there, and returns how many clipboard files were passed to the
// album.
int PasteFiles(PhotoAlbum& album, const clipboard::cClipFiles& files)
{
    int added = 0;
    for (const clipboard::cFileInfo& file : files) {
        album.append(file.Name());
        ++added;
    }
    return added;
}

} // namespace browser::album
