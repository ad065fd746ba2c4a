#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace browser {

// The plain logic of the folder listing: which files a folder lists and in which order,
// what the status bar says, and what each listed file becomes in a view. The window
// drives it; tests reach it without a window.

/// The folder's plain, visible files whose names match one of the ";"-separated
/// patterns, without regard to case, as names in alphabetical order (the file list
/// `filTiffs`). leftOut, when given, receives how many matching files were left out because
/// their names are not valid in the file-name encoding (no path could open them).
/// stopped, when given, is asked now and then while the folder is read (it may be large or
/// on a slow disk); once it says so the read ends early and what it returns is of no use.
QStringList ListFilesByPattern(const QString& folder, const QString& patternList, int* leftOut = nullptr,
                               const std::function<bool()>& stopped = {});

/// The full paths the thumbnail view browses: each distinct pattern once, in list
/// order, and within a pattern the matching files in alphabetical order. With
/// includeSubDirectories the files of sub-folders follow each folder's own, depth first;
/// links to folders are followed, yet no folder is entered twice.
/// groupStarts, when given, receives the index of the first file of each pattern's run;
/// leftOut the count of matching files left out as ListFilesByPattern counts them;
/// stopped as for ListFilesByPattern, asked between folders too.
QStringList ThumbnailBrowseOrder(const QString& folder, const QString& patternList, bool includeSubDirectories,
                                 QList<int>* groupStarts = nullptr, int* leftOut = nullptr,
                                 const std::function<bool()>& stopped = {});

/// The current folder for a path picked in the folder tree. A folder gets a trailing
/// "/" (the root keeps its single "/"); with the tree showing files, a name whose fourth
/// character from the end is "." is taken as a file and kept as it is.
QString GsPathFromTreeItem(const QString& itemPath, bool treeShowsFiles, bool* isFile = nullptr);

/// Status bar texts of a listing.
QString SearchPanelText(bool searchOn);                                        ///< panel 1
QString CountPanelStartText(bool searchOn, int candidateCount);                ///< panel 3 at the start
QString CountPanelEndText(bool searchOn, int listedCount, int candidateCount); ///< panel 3 at the end
/// What panel 3 adds at the end when files were left out for their names; empty for none.
QString LeftOutText(int leftOut);

/// What the listing needs from around it: the Esc test, the search switch and matching,
/// and the notice box.
struct ListingHooks
{
    std::function<bool()> escapePressed;
    std::function<bool()> searchOn;
    std::function<bool(const QString&)> matchesSearch;
    std::function<void(const QString&)> notice;
};

/// Fills paths with the full paths (folder followed by name) of the names that pass the
/// search filter. Esc ends the scan with "Browsing Directory Cancaled.", keeping what was
/// found. Returns false when cancelled.
bool FillFolderList(QStringList& paths, const QStringList& names, const QString& folder, const ListingHooks& hooks);

/// The icon kind of a listed file, tested in this order.
enum class FileIconKind
{
    PhotoAlbum,
    PrintSettings,
    Picture,
    Media
};
FileIconKind IconKindOf(const QString& name);

/// One row of the detail view, with the path it stands for.
struct DetailRow
{
    QString path;
    QString name;
    QString sizeText;
    QString modifiedText;
    std::array<QString, 4> keywordValues;
    FileIconKind icon = FileIconKind::Picture;
};

/// The row for a listed file. Keyword values come only for taggable images, by exact
/// keyword case, from the keyword text that readKeywordText gives (empty when it fails).
DetailRow MakeDetailRow(const QString& path, const std::array<QString, 4>& keywords,
                        const std::function<QString(const QString&)>& readKeywordText);

/// What the thumbnail listing does with one file event.
enum class ThumbnailEventAction
{
    Skip,         ///< not listed, not counted
    SkipCounted,  ///< not listed, but counted as browsed (failed the search)
    AddIcon,      ///< a photo album or print settings file gets its picture
    AddThumbnail, ///< the thumbnail is listed
};

/// loaded: the thumbnail maker gave a picture. matchesSearch is asked only when needed.
ThumbnailEventAction DecideThumbnailEvent(const QString& path, bool loaded, bool searchOn,
                                          const std::function<bool(const QString&)>& matchesSearch);

} // namespace browser
