/*
 * Searches a folder, and on request its subfolders, for files whose names fit a ";"-separated list
 * of patterns. FileSearch::run parses the patterns into the result, then works through a queue of
 * folders: listFolder reads one, and SearchRun::searchFolder tests its files against the patterns.
 * Hits go out line by line through the hooks while the counts gather in the same result, and the
 * cancel hook is asked between folders and between files. The summary is written only when the
 * search runs to its end.
 */
#include "browser/find/FileSearch.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <deque>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/text/GeneralDate.h"

// What each search found, for the end-to-end checks (off unless QT_LOGGING_RULES asks).
Q_LOGGING_CATEGORY(lcFind, "lumora.browser.find", QtWarningMsg)

namespace browser::find {

namespace {

const QLatin1Char kSeparator('/');

// Bare names as the system returned them, kept as bytes so that a name that does not decode can
// still be opened.
struct FolderEntries
{
    std::vector<QByteArray> subfolders;
    std::vector<QByteArray> files;
};

// Classifies one entry without following a link to a folder: a link counts only when
// it leads to a plain file.
bool isFolder(const QByteArray& full, unsigned char type)
{
    struct stat info
    {
    };
    // Some file systems report no type; lstat looks at the link itself, so a link to a folder is
    // not a folder here and cannot lead the search in a circle.
    if (type == DT_UNKNOWN)
        return lstat(full.constData(), &info) == 0 && S_ISDIR(info.st_mode);
    return type == DT_DIR;
}

bool isFile(const QByteArray& full, unsigned char type)
{
    if (type == DT_REG)
        return true;
    if (type != DT_LNK && type != DT_UNKNOWN)
        return false;
    struct stat info
    {
    };
    return stat(full.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool listFolder(const QByteArray& folder, FolderEntries& entries)
{
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // Only links and unknown types need a look at the entry itself.
        const unsigned char type = entry->d_type;
        // The folder must end in "/", as the name is appended directly; other types never need the
        // full path, so none is built for them.
        const QByteArray full = (type == DT_LNK || type == DT_UNKNOWN) ? folder + name : QByteArray();
        if (isFolder(full, type))
            entries.subfolders.push_back(name);
        else if (isFile(full, type))
            entries.files.push_back(name);
    }
    closedir(dir);
    return true;
}

QByteArray withTrailingSeparator(QByteArray path)
{
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

} // namespace

bool SearchPattern::matches(const QString& fileName) const
{
    // The text must be shorter than the name, so the stars together stand for at least one
    // character: "*.jpg" takes "a.jpg" but not ".jpg".
    if (isExactName() || text.size() >= fileName.size())
        return false;
    if (leading && trailing)
        return fileName.contains(text, Qt::CaseInsensitive);
    if (leading)
        return fileName.endsWith(text, Qt::CaseInsensitive);
    return fileName.startsWith(text, Qt::CaseInsensitive);
}

std::vector<SearchPattern> ParsePatterns(const QString& searchString)
{
    std::vector<SearchPattern> patterns;
    for (QString part : searchString.split(QLatin1Char(';'))) {
        SearchPattern pattern;
        // Only the outer stars are taken off: "*.jpg;IMG*;a.txt" gives an ending, a beginning and
        // an exact name, and a star further inside stays an ordinary character.
        if (part.startsWith(QLatin1Char('*'))) {
            pattern.leading = true;
            part.remove(0, 1);
        }
        if (part.endsWith(QLatin1Char('*'))) {
            pattern.trailing = true;
            part.chop(1);
        }
        pattern.text = part;
        // Drops the empty part of "a;;b" but keeps a lone "*", whose text is empty and which fits
        // every name.
        if (!pattern.text.isEmpty() || !pattern.isExactName())
            patterns.push_back(pattern);
    }
    return patterns;
}

QString SummaryLine(qint64 lineCount, const std::vector<SearchPattern>& patterns)
{
    QString summary = QString::number(lineCount) + QStringLiteral("  Files Found  ");
    for (const SearchPattern& pattern : patterns)
        summary += QStringLiteral("    ") + pattern.text + QStringLiteral(" - ") + QString::number(pattern.hits);
    return summary;
}

QString HitLine(const QString& path, qint64 size, const QString& dateText)
{
    const QString gap = QStringLiteral("   ");
    return path + gap + QString::number(size) + gap + dateText;
}
namespace {

class SearchRun
{
public:
    SearchRun(const FileSearch::Hooks& hooks, FileSearch::Result& result)
        : m_hooks(hooks)
        , m_result(result)
    {
    }

    // False when the search was cancelled inside this folder.
    bool searchFolder(const QByteArray& folder, const FolderEntries& entries)
    {
        const QString folderText = QFile::decodeName(folder);
        for (const QByteArray& nativeName : entries.files) {
            const QString name = QFile::decodeName(nativeName);
            for (SearchPattern& pattern : m_result.patterns) {
                // An exact name is looked up on disk instead of compared, and once found it is not
                // looked up again, so it gives at most one hit in the whole search.
                if (pattern.isExactName() && !pattern.found)
                    lookForExactName(folderText, pattern);
                if (pattern.matches(name)) {
                    addHit(folder + nativeName, pattern);
                    // The first fitting wildcard pattern takes the file: with "*.jpg;IMG*",
                    // IMG1.jpg counts for "*.jpg" alone.
                    break;
                }
                if (stopped())
                    return false;
            }
            // A folder where every name matches must end on a cancel too.
            if (stopped())
                return false;
        }
        return true;
    }

    bool stopped() const { return m_hooks.cancelled && m_hooks.cancelled(); }

private:
    // Files copied or imported together share their time to the second; formatting a date
    // costs more than finding the file, so the last one is kept.
    const QString& dateText(qint64 seconds)
    {
        // The empty test covers the first call, where a file time of 0 would equal the initial
        // m_lastSeconds.
        if (seconds != m_lastSeconds || m_lastDate.isEmpty()) {
            m_lastSeconds = seconds;
            m_lastDate = platform::FormatGeneralDate(QDateTime::fromSecsSinceEpoch(seconds), m_locale);
        }
        return m_lastDate;
    }

    void lookForExactName(const QString& folder, SearchPattern& pattern)
    {
        const QString path = folder + pattern.text;
        if (!QFileInfo(path).isFile())
            return;
        pattern.found = true;
        addLine(path, pattern);
    }

    void addHit(const QByteArray& nativePath, SearchPattern& pattern)
    {
        struct stat info
        {
        };
        if (stat(nativePath.constData(), &info) != 0) {
            qCDebug(lcFind) << "vanished while searched:" << nativePath;
            return;
        }
        addLine(HitLine(QFile::decodeName(nativePath), info.st_size, dateText(info.st_mtim.tv_sec)), pattern);
    }

    void addLine(const QString& line, SearchPattern& pattern)
    {
        // Both counts rise here together, so lineCount stays the sum of all hits, and they are up
        // to date when the hook runs.
        ++pattern.hits;
        ++m_result.lineCount;
        if (m_hooks.hit)
            m_hooks.hit(line);
    }

    const FileSearch::Hooks& m_hooks;
    FileSearch::Result& m_result;
    const QLocale m_locale = QLocale::system();
    qint64 m_lastSeconds = 0;
    QString m_lastDate;
};

} // namespace

FileSearch::Result FileSearch::run(const QString& startFolder, const QString& searchString, bool includeSubfolders,
                                   const Hooks& hooks)
{
    Result result;
    result.patterns = ParsePatterns(searchString);
    if (searchString.isEmpty())
        return result;
    SearchRun run(hooks, result);
    // First in, first out: the start folder, then its direct subfolders, then theirs. A queue
    // instead of recursion keeps deep trees off the call stack.
    std::deque<QByteArray> folders{withTrailingSeparator(QFile::encodeName(startFolder))};
    while (!folders.empty()) {
        const QByteArray folder = std::move(folders.front());
        folders.pop_front();
        if (run.stopped()) {
            result.cancelled = true;
            return result;
        }
        FolderEntries entries;
        if (!listFolder(folder, entries)) {
            qCDebug(lcFind) << "skipped a folder that cannot be listed:" << folder;
            ++result.foldersSkipped;
            continue;
        }
        ++result.foldersVisited;
        if (includeSubfolders) {
            for (const QByteArray& name : entries.subfolders)
                folders.push_back(folder + name + '/');
        }
        if (hooks.folderStarted)
            hooks.folderStarted(QFile::decodeName(folder));
        // The counts so far stay in a cancelled result; only the summary is left empty.
        if (!run.searchFolder(folder, entries)) {
            result.cancelled = true;
            return result;
        }
    }
    result.summary = SummaryLine(result.lineCount, result.patterns);
    return result;
}

} // namespace browser::find
