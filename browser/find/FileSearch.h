#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcFind)

namespace browser::find {

/// One pattern of a search string. A leading and a trailing "*" are flags; every other
/// character, "*" and "?" included, is literal text compared without regard to case.
/// A pattern without either flag is an exact file name, looked for once per search.
struct SearchPattern
{
    QString text;
    bool leading = false;
    bool trailing = false;
    bool found = false;
    qint64 hits = 0;

    bool isExactName() const { return !leading && !trailing; }
    /// Whether a file name matches: the fixed text must be shorter than the name.
    bool matches(const QString& fileName) const;
};

/// The search string split at every ";" as typed. Parts that leave neither text nor a flag
/// (two ";" in a row, a final ";") are left out.
std::vector<SearchPattern> ParsePatterns(const QString& searchString);

/// The summary line: the number of hits, "  Files Found  ", then for each pattern four
/// blanks, its text, " - " and its count.
QString SummaryLine(qint64 lineCount, const std::vector<SearchPattern>& patterns);

/// A search over the real file system, breadth first from the start folder. Folders that
/// cannot be listed are skipped and the search goes on; links to folders are never
/// followed, so a link loop cannot make it run for ever. Counts are 64-bit.
class FileSearch
{
public:
    struct Hooks
    {
        /// Each folder as its turn comes, before its files are compared.
        std::function<void(const QString& folder)> folderStarted;
        /// Asked before each folder and after each comparison; true ends the search at once.
        std::function<bool()> cancelled;
        /// Each result line as it is found.
        std::function<void(const QString& line)> hit;
    };

    struct Result
    {
        qint64 lineCount = 0;
        qint64 foldersVisited = 0;
        qint64 foldersSkipped = 0; ///< could not be listed
        bool cancelled = false;
        std::vector<SearchPattern> patterns;
        /// The summary line; empty when the search was cancelled or searched nothing.
        QString summary;
    };

    /// An empty search string searches nothing.
    static Result run(const QString& startFolder, const QString& searchString, bool includeSubfolders,
                      const Hooks& hooks = {});
};

/// A wildcard hit's line: the path, three blanks, the size, three blanks, the date text.
QString HitLine(const QString& path, qint64 size, const QString& dateText);

} // namespace browser::find
