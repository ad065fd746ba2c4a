/*
 * Checks the file search at three levels: how a search string is split into patterns and matched,
 * how the summary is worded, and how a walk over real folders behaves. The walks report through
 * hooks that collect hit lines and started folders or ask for a cancel, and the returned result
 * holds the summary and folder counts. For the main walk the hits are compared with those of the
 * find tool on the same tree, which contains link loops and a folder without permissions. That
 * folder's bits must be given back before the tree is removed.
 */
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "browser/find/FileSearch.h"
#include "support/OutsideTools.h"

using namespace browser::find;

namespace {

struct MatchCase
{
    const char* search;
    const char* name;
    bool found;
};

// A name counts as found if at least one part of the search string matches it; a string without
// parts matches nothing.
bool AnyMatches(const QString& search, const QString& name)
{
    for (const SearchPattern& p : ParsePatterns(search)) {
        if (p.matches(name))
            return true;
    }
    return false;
}

TEST(FindPatterns, MatchAsTheWildcardRulesSay)
{
    // A star is a wildcard only at the start or end of a part and must stand for at least one
    // character, so "*.jpg" does not match ".jpg". Inside a part it matches neither itself nor
    // other text, as "a*b" shows, while "?" is an ordinary character. A blank after ";" belongs to
    // the part, so in " *.jpg" the star is no longer at the start.
    const MatchCase cases[] = {
        {"*.jpg", "x.jpg", true},
        {"*.JPG", "a.jpg", true},
        {"*.jpg", "x.jpgx", false},
        {"*.jpg", ".jpg", false},
        {"*.jpeg;*.c", "a.c", true},
        {"photo*", "Photo1.png", true},
        {"*2004*", "trip_2004_07.jpg", true},
        {"a*b", "a*b", false},
        {"a*b", "axb", false},
        {"*.gif; *.jpg", "x.jpg", false},
        {"*", "anything", true},
        {"*?.txt", "?.txt", false},
        {"*?.txt", "a?.txt", true},
        {";;", "x", false},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(AnyMatches(c.search, c.name), c.found) << c.search << " / " << c.name;
}

TEST(FindPatterns, EmptyPartsAreLeftOut)
{
    // The string splits into four pieces, of which the second and fourth are empty. The star is
    // not kept in the text but as the leading or trailing flag.
    const std::vector<SearchPattern> patterns = ParsePatterns(QStringLiteral("*.jpg;;*.gif;"));
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[0].text, QStringLiteral(".jpg"));
    EXPECT_TRUE(patterns[1].leading);
    EXPECT_FALSE(patterns[1].trailing);
}

TEST(FindPatterns, SummaryLine)
{
    std::vector<SearchPattern> patterns = ParsePatterns(QStringLiteral("*.jpg;*.gif"));
    patterns[0].hits = 3;
    patterns[1].hits = 2;
    EXPECT_EQ(SummaryLine(5, patterns), QStringLiteral("5  Files Found      .jpg - 3    .gif - 2"));
}

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte, which is the size the hit line test expects to read back.
    file.write("x");
}

QSet<QString> HitPaths(const QStringList& lines)
{
    QSet<QString> paths;
    // A hit line has its fields three blanks apart, so the first section is the path; this works
    // because no name in the test tree holds three blanks in a row.
    for (const QString& line : lines)
        paths.insert(line.section(QStringLiteral("   "), 0, 0));
    return paths;
}

// find's answer: files and links to files, by name without regard to case. Names that are
// just the pattern's text (".jpg") count for find but are too short for the search.
QSet<QString> FindHits(const QString& root, const QStringList& extensions)
{
    // -xtype looks at what a link points to, so a link to a file counts and one to a folder does
    // not. By default find does not descend through links either.
    QStringList arguments{root, "-xtype", "f", "("};
    // Builds a group such as ( -iname *.jpg -o -iname *.gif ), with -o left out before the first
    // term.
    for (const QString& extension : extensions)
        arguments << (arguments.last() == "(" ? QStringList{} : QStringList{"-o"}) << "-iname"
                  << "*" + extension;
    arguments << ")";
    QSet<QString> paths;
    const QByteArray found = testkit::RunTool(QStringLiteral("find"), arguments).out;
    for (const QString& line : QString::fromUtf8(found).split('\n', Qt::SkipEmptyParts)) {
        if (!extensions.contains(QFileInfo(line).fileName(), Qt::CaseInsensitive))
            paths.insert(line);
    }
    return paths;
}

class FindOverATree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = dir.path();
        for (const char* name : {"a.jpg", "top.GIF", "sub/b.JPG", "sub/deeper/c.jpg", "sub/y.gif", "other/x.jpgx",
                                 "other/.jpg", "other/readme.txt", "sub/deeper/readme.txt", "locked/hidden.jpg"})
            Touch(root + "/" + name);
        // This link leads from sub back to root, so a walk that followed it would go round in
        // circles. The next one leads to sub from other, and following it would list the files of
        // sub twice.
        ASSERT_EQ(::symlink("..", QFile::encodeName(root + "/sub/loop").constData()), 0);
        ASSERT_EQ(::symlink(QFile::encodeName(root + "/sub").constData(),
                            QFile::encodeName(root + "/other/into-sub").constData()),
                  0);
        ASSERT_EQ(::symlink("../a.jpg", QFile::encodeName(root + "/other/link.jpg").constData()), 0);
        // Done last, since hidden.jpg could not be created in the folder once its bits are gone.
        QFile::setPermissions(root + "/locked", QFileDevice::Permissions());
    }
    void TearDown() override
    {
        // Without its owner's bits the folder could not be emptied when dir removes the tree.
        QFile::setPermissions(root + "/locked",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Root can read the folder whatever its mode, so the expected counts depend on who runs the
    // test.
    bool lockedIsUnreadable() const { return !QDir(root + "/locked").isReadable(); }

    FileSearch::Result run(const QString& search, bool subfolders, QStringList* lines)
    {
        FileSearch::Hooks hooks;
        hooks.hit = [lines](const QString& line) { lines->append(line); };
        return FileSearch::run(root, search, subfolders, hooks);
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(FindOverATree, HitsEqualFindsSkippingUnreadableFoldersAndLinkLoops)
{
    QStringList lines;
    const FileSearch::Result result = run(QStringLiteral("*.jpg;*.gif"), true, &lines);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(HitPaths(lines), FindHits(root, {".jpg", ".gif"}));
    const int jpg = lockedIsUnreadable() ? 4 : 5; // a, b, c, the link to a, and hidden.jpg when readable
    // The two .gif hits are top.GIF and sub/y.gif, so the total is 4 + 2 = 6, or 7 when hidden.jpg
    // can be seen.
    EXPECT_EQ(result.summary, QStringLiteral("%1  Files Found      .jpg - %2    .gif - 2").arg(jpg + 2).arg(jpg));
    EXPECT_EQ(result.foldersSkipped, lockedIsUnreadable() ? 1 : 0);
    // root, sub, other, deeper and locked when it can be listed: never through a link.
    EXPECT_EQ(result.foldersVisited, lockedIsUnreadable() ? 4 : 5);
}

TEST_F(FindOverATree, VisitsFoldersBreadthFirstAndExactNamesHitOnce)
{
    QStringList folders;
    QStringList lines;
    FileSearch::Hooks hooks;
    hooks.folderStarted = [&folders](const QString& folder) { folders.append(folder); };
    hooks.hit = [&lines](const QString& line) { lines.append(line); };
    const FileSearch::Result result = FileSearch::run(root, QStringLiteral("readme.txt"), true, hooks);
    ASSERT_GE(folders.size(), 4);
    EXPECT_EQ(folders.first(), root + "/");
    // A breadth-first walk leaves the one folder two levels down until the end.
    EXPECT_EQ(folders.last(), root + "/sub/deeper/");
    // sub/deeper holds a readme.txt too, but a pattern without a star is done after its first hit,
    // and other is visited before deeper.
    EXPECT_EQ(lines, QStringList{root + "/other/readme.txt"});
    EXPECT_EQ(result.summary, QStringLiteral("1  Files Found      readme.txt - 1"));
}

TEST_F(FindOverATree, WithoutSubfoldersOnlyTheChosenFolder)
{
    QStringList lines;
    const FileSearch::Result result = run(QStringLiteral("*.jpg;*.gif"), false, &lines);
    EXPECT_EQ(HitPaths(lines), (QSet<QString>{root + "/a.jpg", root + "/top.GIF"}));
    EXPECT_EQ(result.foldersVisited, 1);
}

// Whether names fail to match or all match, a cancel ends the walk at the next comparison
// in the folder it came in, without a summary.
TEST_F(FindOverATree, CancelEndsTheWalkWithoutSummary)
{
    for (const char* search : {"*.none", "*"}) {
        bool cancel = false;
        QStringList lines;
        FileSearch::Hooks hooks;
        // The flag is set anew for each folder and is true in sub alone. A walk that went on to
        // another folder would find it false again and carry on, so a missed cancel would show.
        hooks.folderStarted = [&cancel](const QString& folder) { cancel = folder.endsWith(QStringLiteral("/sub/")); };
        hooks.cancelled = [&cancel] { return cancel; };
        hooks.hit = [&lines](const QString& line) { lines.append(line); };
        const FileSearch::Result result = FileSearch::run(root, QLatin1String(search), true, hooks);
        EXPECT_TRUE(result.cancelled) << search;
        EXPECT_TRUE(result.summary.isEmpty()) << search;
        // At most the one comparison after the cancel, and no folder after it.
        EXPECT_LE(lines.filter(root + "/sub/").size(), 1) << search;
        EXPECT_TRUE(lines.filter(root + "/sub/deeper/").isEmpty()) << search;
    }
}

TEST_F(FindOverATree, HitLineHoldsPathSizeAndDate)
{
    QStringList lines;
    // The star is at the end here, and a.jpg is the one name directly in root that starts with
    // "a.".
    run(QStringLiteral("a.*"), false, &lines);
    ASSERT_EQ(lines.size(), 1);
    const QStringList parts = lines.first().split(QStringLiteral("   "));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], root + "/a.jpg");
    EXPECT_EQ(parts[1], QStringLiteral("1"));
    EXPECT_FALSE(parts[2].isEmpty());
}

TEST(FindCounts, GoBeyondSixteenBits)
{
    QTemporaryDir dir;
    // More than 32767, the largest signed 16-bit value; a counter of that width would show 33000
    // as -32536.
    constexpr int kFiles = 33000;
    for (int i = 0; i < kFiles; ++i) {
        // The file is closed at the end of each pass, so 33000 files do not mean 33000 open
        // descriptors.
        QFile file(dir.filePath(QStringLiteral("f%1.jpg").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qint64 lines = 0;
    FileSearch::Hooks hooks;
    hooks.hit = [&lines](const QString&) { ++lines; };
    const FileSearch::Result result = FileSearch::run(dir.path(), QStringLiteral("*.jpg"), true, hooks);
    EXPECT_EQ(lines, kFiles);
    EXPECT_EQ(result.summary, QStringLiteral("33000  Files Found      .jpg - 33000"));
}

TEST(FindSearch, EmptySearchStringSearchesNothing)
{
    int folders = 0;
    FileSearch::Hooks hooks;
    hooks.folderStarted = [&folders](const QString&) { ++folders; };
    const FileSearch::Result result = FileSearch::run(QDir::tempPath(), QString(), true, hooks);
    // No folder may even be started, so an empty string does not lead to a walk through the whole
    // temporary folder.
    EXPECT_EQ(folders, 0);
    EXPECT_TRUE(result.summary.isEmpty());
}

} // namespace
