#include "browser/listing/FolderListing.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <dirent.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <vector>

#include "files/FileTypes.h"
#include "files/PathHelpers.h"
#include "metadata/keywords/KeywordText.h"
#include "platform/text/GeneralDate.h"

namespace browser {

using namespace files;

namespace {

// One pattern of the list: "*.EXT" is a suffix test, anything else a wildcard match.
struct NamePattern
{
    QString suffix;
    QRegularExpression wildcard;
    bool isSuffix = false;

    explicit NamePattern(const QString& text)
    {
        const QString mid = text.mid(1);
        if (text.startsWith(QLatin1Char('*')) && !mid.contains(QLatin1Char('*')) && !mid.contains(QLatin1Char('?'))) {
            isSuffix = true;
            suffix = mid;
        } else {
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

QStringList distinctPatterns(const QString& patternList)
{
    QStringList result;
    for (const QString& p : patternList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty() && !result.contains(t, Qt::CaseInsensitive))
            result.append(t);
    }
    return result;
}

bool nameLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A folder's visible files and sub-folders (links followed), each in name order. A name
// that is not valid in the file-name encoding (Latin-1 bytes from an old system in a UTF-8
// world) comes back from QString changed and would open nothing: such files are kept
// apart, so that the listing can say it left them out.
struct FolderEntries
{
    QStringList files;
    QStringList folders;
    QStringList unnamable; ///< files, by their names as QString shows them
};

// How many entries a folder read takes between two looks at its stop question.
constexpr int kEntriesPerStopQuestion = 256;

// A read that was told to stop returns what it had, unsorted: its caller drops it.
FolderEntries readFolder(const QString& folder, const std::function<bool()>& stopped)
{
    FolderEntries entries;
    // No folder is not the process's working folder: it lists nothing.
    if (folder.isEmpty())
        return entries;
    const QByteArray base = QFile::encodeName(withSlash(folder));
    DIR* dir = ::opendir(base.constData());
    if (!dir)
        return entries;
    int sinceQuestion = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (stopped && ++sinceQuestion == kEntriesPerStopQuestion) {
            sinceQuestion = 0;
            if (stopped()) {
                ::closedir(dir);
                return entries;
            }
        }
        const QByteArray raw(entry->d_name);
        if (raw.startsWith('.')) // hidden, and "." and ".."
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat info = {};
            if (::stat((base + raw).constData(), &info) != 0)
                continue;
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        const QString name = QFile::decodeName(raw);
        const bool holdable = QFile::encodeName(name) == raw;
        if (type == DT_REG)
            (holdable ? entries.files : entries.unnamable).append(name);
        else if (type == DT_DIR && holdable)
            entries.folders.append(name);
    }
    ::closedir(dir);
    std::sort(entries.files.begin(), entries.files.end(), nameLess);
    std::sort(entries.folders.begin(), entries.folders.end(), nameLess);
    return entries;
}

bool matchesAny(const QList<NamePattern>& patterns, const QString& name)
{
    return std::any_of(patterns.begin(), patterns.end(), [&name](const NamePattern& p) { return p.matches(name); });
}

int countMatching(const QList<NamePattern>& patterns, const QStringList& names)
{
    return int(std::count_if(names.begin(), names.end(), [&](const QString& n) { return matchesAny(patterns, n); }));
}

// A folder as the file system knows it, whatever path or link reached it.
using FolderIdentity = std::pair<dev_t, ino_t>;

std::optional<FolderIdentity> identityOf(const QString& folder)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return FolderIdentity{info.st_dev, info.st_ino};
}

void appendFolderFiles(QStringList& out, QList<int>* starts, const QString& base, const QList<NamePattern>& patterns,
                       const QStringList& names)
{
    for (const NamePattern& pattern : patterns) {
        const int before = out.size();
        for (const QString& name : names) {
            if (pattern.matches(name))
                out.append(base + name);
        }
        if (starts && out.size() > before)
            starts->append(before);
    }
}

// Each folder's files, then with recurse its sub-folders' in name order, depth first. Links
// to folders are followed, but no folder is entered twice: a link back up the tree (or two
// links to the same place) would otherwise make the walk grow without end. The walk keeps
// its own stack, so a deep tree costs no call depth.
void appendBrowseOrder(QStringList& out, QList<int>* starts, int& leftOut, const QString& folder,
                       const QList<NamePattern>& patterns, bool recurse, const std::function<bool()>& stopped)
{
    if (folder.isEmpty()) // no folder is not the process's working folder
        return;
    std::set<FolderIdentity> entered;
    std::vector<QString> pending{withSlash(folder)};
    while (!pending.empty()) {
        if (stopped && stopped())
            return;
        const QString base = std::move(pending.back());
        pending.pop_back();
        if (recurse) {
            const std::optional<FolderIdentity> identity = identityOf(base);
            if (!identity || !entered.insert(*identity).second)
                continue;
        }
        const FolderEntries entries = readFolder(base, stopped);
        appendFolderFiles(out, starts, base, patterns, entries.files);
        leftOut += countMatching(patterns, entries.unnamable);
        if (!recurse)
            continue;
        const QStringList& subs = entries.folders;
        for (auto it = subs.rbegin(); it != subs.rend(); ++it)
            pending.push_back(base + *it + QLatin1Char('/'));
    }
}

} // namespace

QStringList ListFilesByPattern(const QString& folder, const QString& patternList, int* leftOut,
                               const std::function<bool()>& stopped)
{
    QList<NamePattern> patterns;
    for (const QString& p : distinctPatterns(patternList))
        patterns.append(NamePattern(p));
    const FolderEntries entries = readFolder(folder, stopped);
    QStringList result;
    for (const QString& name : entries.files) {
        if (matchesAny(patterns, name))
            result.append(name);
    }
    if (leftOut)
        *leftOut = countMatching(patterns, entries.unnamable);
    return result;
}

QStringList ThumbnailBrowseOrder(const QString& folder, const QString& patternList, bool includeSubDirectories,
                                 QList<int>* groupStarts, int* leftOut, const std::function<bool()>& stopped)
{
    if (groupStarts)
        groupStarts->clear();
    QList<NamePattern> patterns;
    for (const QString& p : distinctPatterns(patternList))
        patterns.append(NamePattern(p));
    QStringList out;
    int unnamable = 0;
    appendBrowseOrder(out, groupStarts, unnamable, folder, patterns, includeSubDirectories, stopped);
    if (leftOut)
        *leftOut = unnamable;
    return out;
}

QString GsPathFromTreeItem(const QString& itemPath, bool treeShowsFiles, bool* isFile)
{
    if (isFile)
        *isFile = false;
    if (itemPath.isEmpty() || itemPath == QLatin1String("/"))
        return QStringLiteral("/");
    QString path = itemPath;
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

QString CountPanelEndText(bool searchOn, int listedCount, int candidateCount)
{
    if (searchOn)
        return QString::number(listedCount) + QStringLiteral(" of ") + QString::number(candidateCount)
            + QStringLiteral(" Files");
    return QStringLiteral("Total Images = ") + QString::number(listedCount);
}

QString LeftOutText(int leftOut)
{
    if (leftOut <= 0)
        return QString();
    return QStringLiteral("; %1 left out (name not valid UTF-8)").arg(leftOut);
}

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
    row.modifiedText = platform::FormatGeneralDate(info.lastModified());
    row.icon = IconKindOf(row.name);
    if (IsTaggableImage(path) && readKeywordText) {
        const QString text = readKeywordText(path);
        for (int i = 0; i < 4; ++i)
            row.keywordValues[i] = metadata::GetKeywordValue(keywords[i], text, true);
    }
    return row;
}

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
