/*
 * Turns a folder and a ";"-separated pattern list into ordered file lists, and decides how a
 * single file is shown. ListFilesByPattern walks the sorted names once and lists a name at most
 * once; ThumbnailBrowseOrder walks them once per pattern and can go on into subfolders.
 * FillFolderList filters names through the caller's hooks, while MakeDetailRow and
 * DecideThumbnailEvent work on one path. No state is kept between calls: results leave through
 * return values, out parameters and hooks.
 */
#include "browser/FolderListing.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "files/FileTypes.h"
#include "files/PathHelpers.h"
#include "metadata/KeywordText.h"
#include "platform/text/GeneralDate.h"

namespace browser {

using namespace files;

namespace {

// One pattern of the list: "*.EXT" is a suffix test, anything else a wildcard match.
struct NamePattern
{
    // Holds the text after the star, dot included: "*.tif" gives ".tif".
    QString suffix;
    QRegularExpression wildcard;
    bool isSuffix = false;

    // A leading star with no other "*" or "?" becomes a suffix test; a lone "*" gives an empty
    // suffix, which fits every name. "scan*.tif" and "*.ti?" take the slower regular expression.
    explicit NamePattern(const QString& text)
    {
        const QString mid = text.mid(1);
        if (text.startsWith(QLatin1Char('*')) && !mid.contains(QLatin1Char('*')) && !mid.contains(QLatin1Char('?'))) {
            isSuffix = true;
            suffix = mid;
        } else {
            // The converted expression is anchored, so the whole name has to match, not just a
            // part of it.
            wildcard = QRegularExpression(QRegularExpression::wildcardToRegularExpression(text),
                                          QRegularExpression::CaseInsensitiveOption);
        }
    }

    bool matches(const QString& name) const
    {
        if (isSuffix)
            return name.endsWith(suffix, Qt::CaseInsensitive);
        return wildcard.match(name).hasMatch();
    }
};

// Keeps the first spelling and the order of the list: "*.TIF; *.tif;;*.jpg" gives "*.TIF" and
// "*.jpg". A repeated pattern would otherwise list its files twice in ThumbnailBrowseOrder.
QStringList DistinctPatterns(const QString& patternList)
{
    QStringList result;
    for (const QString& p : patternList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty() && !result.contains(t, Qt::CaseInsensitive))
            result.append(t);
    }
    return result;
}

// Names that differ only in case are ordered by exact comparison, so the result does not depend on
// the order in which the disk returns them.
bool NameLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QStringList VisibleFileNames(const QString& folder)
{
    QStringList names;
    // No folder is not the process's working folder: it lists nothing.
    if (folder.isEmpty())
        return names;
    // Hidden files are left out because QDir::Hidden is not asked for. The iterator promises no
    // order, hence the sort below.
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

QStringList SubFolders(const QString& folder)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    // Links to folders are included, so a link to a parent folder can lead the recursion round in
    // a circle.
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

QString WithSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Appends one folder's files grouped by pattern, then its subfolders. With a.tif, b.jpg, c.jpg and
// "*.jpg;*.tif" the order is b.jpg, c.jpg, a.tif, and starts receives 0 and 2. A file that fits
// two patterns appears in both groups.
void AppendBrowseOrder(QStringList& out, QList<int>* starts, const QString& folder, const QList<NamePattern>& patterns,
                       bool recurse, int depth)
{
    const QString base = WithSlash(folder);
    const QStringList names = VisibleFileNames(folder);
    for (const NamePattern& pattern : patterns) {
        const int before = out.size();
        for (const QString& name : names) {
            if (pattern.matches(name))
                out.append(base + name);
        }
        // A pattern without files adds no start, so no two groups share an index.
        if (starts && out.size() > before)
            starts->append(before);
    }
    // A bounded depth keeps a folder loop made of links from running for ever.
    if (recurse && depth < 32) {
        // The start folder has depth 0, so folders down to 32 levels below it are listed.
        for (const QString& sub : SubFolders(folder))
            AppendBrowseOrder(out, starts, base + sub, patterns, recurse, depth + 1);
    }
}

} // namespace

QStringList ListFilesByPattern(const QString& folder, const QString& patternList)
{
    QList<NamePattern> patterns;
    for (const QString& p : DistinctPatterns(patternList))
        patterns.append(NamePattern(p));
    QStringList result;
    for (const QString& name : VisibleFileNames(folder)) {
        for (const NamePattern& pattern : patterns) {
            if (pattern.matches(name)) {
                result.append(name);
                // The first fitting pattern is enough; going on could list the name twice.
                break;
            }
        }
    }
    return result;
}

QStringList ThumbnailBrowseOrder(const QString& folder, const QString& patternList, bool includeSubDirectories,
                                 QList<int>* groupStarts)
{
    // Clears what an earlier call left, since the recursion only appends.
    if (groupStarts)
        groupStarts->clear();
    QList<NamePattern> patterns;
    for (const QString& p : DistinctPatterns(patternList))
        patterns.append(NamePattern(p));
    QStringList out;
    AppendBrowseOrder(out, groupStarts, folder, patterns, includeSubDirectories, 0);
    return out;
}

// Gives a folder with a trailing slash and a file without one. The text alone decides, without
// asking the disk: when the tree shows files, a dot fourth from the end, as in "/p/a.tif", marks a
// file.
QString GsPathFromTreeItem(const QString& itemPath, bool treeShowsFiles, bool* isFile)
{
    if (isFile)
        *isFile = false;
    if (itemPath.isEmpty() || itemPath == QLatin1String("/"))
        return QStringLiteral("/");
    QString path = itemPath;
    // Trailing slashes go first, so the dot test counts from the end of the name and "/p//" comes
    // out as "/p/".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (treeShowsFiles && path.size() >= 4 && path.at(path.size() - 4) == QLatin1Char('.')) {
        if (isFile)
            *isFile = true;
        return path;
    }
    return path + QLatin1Char('/');
}

QString SearchPanelText(bool searchOn)
{
    return searchOn ? QStringLiteral("Search = ON") : QString();
}

QString CountPanelStartText(bool searchOn, int candidateCount)
{
    return searchOn ? QStringLiteral("Searching...")
                    : QStringLiteral("Total Images = ") + QString::number(candidateCount);
}

// With search on, 3 hits among 10 candidates read "3 of 10 Files".
QString CountPanelEndText(bool searchOn, int listedCount, int candidateCount)
{
    if (searchOn)
        return QString::number(listedCount) + QStringLiteral(" of ") + QString::number(candidateCount)
            + QStringLiteral(" Files");
    return QStringLiteral("Total Images = ") + QString::number(listedCount);
}

// folder must already end with a slash, because the names are joined straight to it. Hooks may be
// unset; with search on and no matchesSearch, nothing is listed. False means the user stopped the
// run, and paths then keeps what was found so far.
bool FillFolderList(QStringList& paths, const QStringList& names, const QString& folder, const ListingHooks& hooks)
{
    paths.clear();
    for (const QString& name : names) {
        const QString full = folder + name;
        if (hooks.escapePressed && hooks.escapePressed()) {
            if (hooks.notice)
                hooks.notice(QStringLiteral("Browsing Directory Cancaled."));
            return false;
        }
        // Asked again for each name, so a search switched on or off midway affects the names that
        // remain.
        const bool searchOn = hooks.searchOn && hooks.searchOn();
        if (!searchOn)
            paths.append(full);
        else if (IsTaggableImage(full) && hooks.matchesSearch && hooks.matchesSearch(full))
            paths.append(full);
    }
    return true;
}

FileIconKind IconKindOf(const QString& name)
{
    if (IsImageListFile(name))
        return FileIconKind::PhotoAlbum;
    if (IsPrintSettingsFile(name))
        return FileIconKind::PrintSettings;
    // Picture is the fallback for a name that none of the tests recognises.
    if (!IsMediaFile(name))
        return FileIconKind::Picture;
    return FileIconKind::Media;
}

DetailRow MakeDetailRow(const QString& path, const std::array<QString, 4>& keywords,
                        const std::function<QString(const QString&)>& readKeywordText)
{
    DetailRow row;
    row.path = path;
    row.name = FileNameOfPath(path);
    const QFileInfo info(path);
    row.sizeText = QString::number(info.size());
    row.modifiedText = platform::formatGeneralDate(info.lastModified());
    row.icon = IconKindOf(row.name);
    // The keyword text is read once and serves all four columns; they stay empty for a file that
    // cannot carry tags or when no reader is given.
    if (IsTaggableImage(path) && readKeywordText) {
        const QString text = readKeywordText(path);
        for (int i = 0; i < 4; ++i)
            row.keywordValues[i] = metadata::GetKeywordValue(keywords[i], text, true);
    }
    return row;
}

// The search filter comes first, so even a loaded picture is dropped when it does not match.
// SkipCounted tells a taggable file that failed the search from one that was never a candidate.
ThumbnailEventAction DecideThumbnailEvent(const QString& path, bool loaded, bool searchOn,
                                          const std::function<bool(const QString&)>& matchesSearch)
{
    if (searchOn) {
        if (!IsTaggableImage(path))
            return ThumbnailEventAction::Skip;
        if (!matchesSearch || !matchesSearch(path))
            return ThumbnailEventAction::SkipCounted;
    }
    if ((IsImageListFile(path) || IsPrintSettingsFile(path)) && !loaded)
        return ThumbnailEventAction::AddIcon;
    return loaded ? ThumbnailEventAction::AddThumbnail : ThumbnailEventAction::Skip;
}

} // namespace browser
