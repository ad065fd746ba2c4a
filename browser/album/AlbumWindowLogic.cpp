#include "browser/album/AlbumWindowLogic.h"

#include <QFileInfo>

#include "browser/album/PhotoAlbum.h"
#include "browser/clipboard/cClipFiles.h"
#include "files/PathHelpers.h"
#include "platform/text/GeneralDate.h"

namespace browser::album {

AlbumRow RowFor(const QString& path)
{
    AlbumRow row{path, QStringLiteral("    "), QStringLiteral("File Not Found"), files::FileExists(path)};
    if (row.exists) {
        const QFileInfo info(path);
        row.sizeText = QString::number(info.size());
        row.modifiedText = platform::formatGeneralDate(info.lastModified());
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

AlbumFileRows ReadAlbumRows(const QString& path, const std::function<bool()>& cancelled)
{
    AlbumFileRows result{ReadAlbumFile(path), {}};
    result.rows.reserve(result.read.album.paths.size());
    for (const QString& entry : result.read.album.paths) {
        if (cancelled && cancelled())
            break;
        result.rows.push_back(RowFor(entry));
    }
    return result;
}

void LoadAlbumRows(PhotoAlbum& album, const std::vector<AlbumRow>& rows)
{
    album.clear();
    for (const AlbumRow& row : rows)
        album.append(row.path, row.exists);
}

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
