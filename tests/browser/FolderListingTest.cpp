/*
 * Checks the folder listing code against real temporary folders and small tables of inputs. The
 * disk tests build a tree with Touch and Link, list it by pattern, and compare the result with an
 * exact list, so both the choice of files and their order are pinned. The later tests need little
 * or no disk: they pass in lambdas for the search, the Esc key and the keyword reader, and check
 * the returned paths, texts or actions. Tests share no fixture; each builds its own data, and the
 * one that changes the process's working folder puts it back.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "browser/listing/FolderListing.h"
#include "files/FileTypes.h"
#include "support/RawNamedFiles.h"

using namespace browser;
using namespace files;

namespace {

// Creates any missing parent folders first, so a test can name "sub/s.jpg" without making "sub".
// The ASSERT leaves only this helper, which must therefore return void: a failed open marks the
// test as failed, but the caller runs on.
void Touch(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QStringList Names(const QStringList& paths)
{
    QStringList names;
    for (const QString& p : paths)
        names.append(QFileInfo(p).fileName());
    return names;
}

TEST(ListFilesByPattern, ListsMatchingPlainFilesAlphabeticallyWithoutRegardToCase)
{
    QTemporaryDir dir;
    // The mix of cases tests the sort: "c.ifl" comes before "Clip.avi" because '.' sorts before
    // 'l', while "D.JPG" falls between them and "e.Png". The hidden file and the .mp3 must be left
    // out.
    for (const char* name : {"b.txt", "c.ifl", "a.jpg", "D.JPG", "e.Png", ".hidden.jpg", "movie.mp3", "Clip.avi"})
        Touch(dir.filePath(name));
    // A folder whose name fits the pattern: only plain files may be listed, so it must not appear.
    QDir().mkpath(dir.filePath("folder.jpg"));
    EXPECT_EQ(ListFilesByPattern(dir.path(), gsImageFilePatternDefault),
              QStringList({"a.jpg", "c.ifl", "Clip.avi", "D.JPG", "e.Png"}));
    EXPECT_TRUE(ListFilesByPattern(dir.filePath("missing"), gsImageFilePatternDefault).isEmpty());

    // An empty folder text never lists the working folder under relative names.
    const QString oldWorking = QDir::currentPath();
    // The working folder now holds matching files, so an empty path taken as "here" would give a
    // list that is not empty. The checks that follow are EXPECTs, so a failed one still reaches
    // the line that restores the old folder.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_TRUE(ListFilesByPattern(QString(), gsImageFilePatternDefault).isEmpty());
    EXPECT_TRUE(ThumbnailBrowseOrder(QString(), gsImageFilePatternDefault, true).isEmpty());
    QDir::setCurrent(oldWorking);
}

TEST(ThumbnailBrowseOrder, FollowsThePatternOrderAndBrowsesEachPatternOnce)
{
    QTemporaryDir dir;
    for (const char* name : {"a.jpg", "b.bmp", "c.png", "d.fpx", "B2.JPG", "album.ifl"})
        Touch(dir.filePath(name));
    Touch(dir.filePath("sub/s.jpg"));
    // Receives the index at which each pattern's group of files begins. Here .bmp starts at 0,
    // .fpx at 1, .jpg at 2 with two files, .png at 4 and .ifl at 5.
    QList<int> starts;
    const QStringList order = ThumbnailBrowseOrder(dir.path(), gsImageFilePatternDefault, false, &starts);
    EXPECT_EQ(Names(order), QStringList({"b.bmp", "d.fpx", "a.jpg", "B2.JPG", "c.png", "album.ifl"}));
    EXPECT_EQ(order.first(), dir.filePath("b.bmp"));
    EXPECT_EQ(starts, QList<int>({0, 1, 2, 4, 5}));

    // With sub-folders included, the folder's own six files come first and the one in "sub"
    // follows, which makes seven.
    const QStringList deep = ThumbnailBrowseOrder(dir.path(), gsImageFilePatternDefault, true);
    ASSERT_EQ(deep.size(), 7);
    EXPECT_EQ(deep.last(), dir.filePath("sub/s.jpg"));
}

void Link(const QString& target, const QString& link)
{
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

// Links to folders are followed, but no folder is entered twice: a folder with two links to
// itself and one to its parent ends with each photo once, and a folder reached both
// directly and through a link is listed where it is met first.
TEST(ThumbnailBrowseOrder, EntersNoFolderTwiceAndStillFollowsLinksElsewhere)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString root = dir.filePath("root");
    Touch(root + "/a.jpg");
    Touch(root + "/sub/b.jpg");
    Touch(elsewhere.filePath("c.jpg"));
    Link(root, root + "/loop1");
    // A relative target is resolved from the folder that holds the link, so "." is root itself,
    // and ".." inside "sub" is root again.
    Link(".", root + "/loop2");
    Link("..", root + "/sub/up");
    // A file reached through a link is reported under the link's path, "/away/c.jpg", not under
    // the folder the link points to.
    Link(elsewhere.path(), root + "/away");
    // The name sorts after "sub", so the real folder is met first and b.jpg is expected under
    // "/sub" alone.
    Link(root + "/sub", root + "/zz-again");
    EXPECT_EQ(ThumbnailBrowseOrder(root, gsImageFilePatternDefault, true),
              QStringList({root + "/a.jpg", root + "/away/c.jpg", root + "/sub/b.jpg"}));
    EXPECT_EQ(ThumbnailBrowseOrder(root, gsImageFilePatternDefault, false), QStringList{root + "/a.jpg"});
}

// Every level of a deep tree is walked, however deep; the walk keeps no call per level.
TEST(ThumbnailBrowseOrder, WalksATreeFifteenHundredFoldersDeep)
{
    QTemporaryDir dir;
    QString path = dir.path();
    // Each level adds two characters, so the path grows by 3000, which stays under the usual Linux
    // limit of 4096 for one path.
    for (int level = 0; level < 1500; ++level) {
        path += "/d";
        ASSERT_TRUE(QDir().mkdir(path)) << level;
    }
    Touch(dir.filePath("top.jpg"));
    Touch(path + "/bottom.jpg");
    const QStringList order = ThumbnailBrowseOrder(dir.path(), gsImageFilePatternDefault, true);
    EXPECT_EQ(order, QStringList({dir.filePath("top.jpg"), path + "/bottom.jpg"}));
}

// A name that is not valid UTF-8 cannot be held by a path: it is left out and counted, and
// only when it would have been listed.
TEST(ListFilesByPattern, CountsTheFilesLeftOutForNamesThatAreNotUtf8)
{
    QTemporaryDir dir;
    Touch(dir.filePath("ok.jpg"));
    QDir().mkpath(dir.filePath("sub"));
    // A QString path cannot carry these bytes, so the files are made from raw names instead of
    // with Touch.
    RawNamedFiles oldNames(dir.path());
    for (const char* name : {"caf\xe9.jpg", "\xff.png", "sub/old\xe9.bmp", "notes\xe9.txt"})
        ASSERT_TRUE(oldNames.make(name)) << name;
    // Starts at a value no count can have, which shows that the call sets it.
    int leftOut = -1;
    EXPECT_EQ(ListFilesByPattern(dir.path(), gsImageFilePatternDefault, &leftOut), QStringList{"ok.jpg"});
    EXPECT_EQ(leftOut, 2);
    // The same variable still holds 2 here. The walk finds those two and the one in "sub", and 3
    // rather than 5 shows that the count is replaced, not added to. The .txt name is never counted
    // because the pattern would not have listed it.
    EXPECT_EQ(ThumbnailBrowseOrder(dir.path(), gsImageFilePatternDefault, true, nullptr, &leftOut),
              QStringList{dir.filePath("ok.jpg")});
    EXPECT_EQ(leftOut, 3);
    EXPECT_EQ(LeftOutText(0), "");
    EXPECT_EQ(LeftOutText(3), "; 3 left out (name not valid UTF-8)");
}

// A large folder is read with a stop question now and then: never asked, the listing is
// whole; told to stop, the read ends there. A walk of sub-folders is asked between folders too.
TEST(ListFilesByPattern, AStopRequestEndsTheReadOfALargeFolder)
{
    QTemporaryDir dir;
    for (int i = 0; i < 3000; ++i)
        Touch(dir.filePath(QStringLiteral("p%1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
    for (int i = 0; i < 5; ++i)
        Touch(dir.filePath(QStringLiteral("sub%1/q.jpg").arg(i)));

    int questions = 0;
    // The counter rises from 0, so the comparison is never true: the lambda counts the questions
    // without asking for a stop.
    const QStringList whole = ListFilesByPattern(dir.path(), "*.jpg", nullptr, [&] { return ++questions < 0; });
    EXPECT_EQ(whole.size(), 3000);
    EXPECT_EQ(whole, ListFilesByPattern(dir.path(), "*.jpg"));
    // Integer division gives 11, so the read must ask at least about once per 256 entries.
    EXPECT_GE(questions, 3000 / 256);

    questions = 0;
    // Says stop at the first question. A count of exactly 1 afterwards shows that nothing is asked
    // once the answer was yes.
    const QStringList stopped = ListFilesByPattern(dir.path(), "*.jpg", nullptr, [&] { return ++questions >= 1; });
    EXPECT_EQ(questions, 1);
    EXPECT_LT(stopped.size(), 3000);

    questions = 0;
    const QStringList walk
        = ThumbnailBrowseOrder(dir.path(), "*.jpg", true, nullptr, nullptr, [&] { return ++questions < 0; });
    EXPECT_EQ(walk.size(), 3005);
    // The top folder and its five sub-folders make six.
    EXPECT_GE(questions, 6); // each folder at least once
    const QStringList walkStopped
        = ThumbnailBrowseOrder(dir.path(), "*.jpg", true, nullptr, nullptr, [] { return true; });
    EXPECT_TRUE(walkStopped.isEmpty());
}

TEST(GsPathFromTreeItem, FoldersEndInASlashAndFilesStayAsTheyAre)
{
    struct Case
    {
        const char* item;
        bool showFiles;
        const char* gsPath;
        bool isFile;
    };
    // The result depends on the text and the flag: none of these paths is created here. The same
    // "/photos/img.jpg" is a folder with files hidden and a file with files shown, and a slash
    // already at the end is not doubled.
    const Case cases[] = {
        {"/", false, "/", false},
        {"/", true, "/", false},
        {"/photos", false, "/photos/", false},
        {"/photos", true, "/photos/", false},
        {"/photos/", false, "/photos/", false},
        {"/mn", false, "/mn/", false},
        {"/photos/img.jpg", false, "/photos/img.jpg/", false},
        {"/photos/img.jpg", true, "/photos/img.jpg", true},
        {"/photos/img.jpeg", true, "/photos/img.jpeg/", false},
    };
    for (const Case& c : cases) {
        // Begins as the opposite of the expected answer, so a call that left it untouched would
        // fail in either case.
        bool isFile = !c.isFile;
        EXPECT_EQ(GsPathFromTreeItem(c.item, c.showFiles, &isFile), QString(c.gsPath)) << c.item;
        EXPECT_EQ(isFile, c.isFile) << c.item;
    }
}

TEST(StatusTexts, PanelsOneAndThree)
{
    EXPECT_EQ(SearchPanelText(false), "");
    EXPECT_EQ(SearchPanelText(true), "Search = ON");
    EXPECT_EQ(CountPanelStartText(false, 40), "Total Images = 40");
    EXPECT_EQ(CountPanelStartText(true, 40), "Searching...");
    // With the search off only the first number is used, and 40 is ignored; with it on, both are
    // shown.
    EXPECT_EQ(CountPanelEndText(false, 12, 40), "Total Images = 12");
    EXPECT_EQ(CountPanelEndText(true, 12, 40), "12 of 40 Files");
    EXPECT_EQ(CountPanelEndText(false, 0, 0), "Total Images = 0");
    EXPECT_EQ(CountPanelEndText(true, 1, 2), "1 of 2 Files");
}

TEST(FillFolderList, KeepsEveryFileWithTheSearchOffAndOnlyMatchingPhotosWithItOn)
{
    const QStringList names = {"a.jpg", "c.ifl", "d.bmp", "e.png"};
    ListingHooks hooks;
    bool searchOn = false;
    // Captures the flag by reference, so the same hooks serve both calls after the flag is
    // switched.
    hooks.searchOn = [&] { return searchOn; };
    hooks.matchesSearch = [](const QString& path) { return !path.endsWith("e.png"); };
    QStringList paths;
    EXPECT_TRUE(FillFolderList(paths, names, "/f/", hooks));
    EXPECT_EQ(paths, QStringList({"/f/a.jpg", "/f/c.ifl", "/f/d.bmp", "/f/e.png"}));
    searchOn = true;
    // The list still holds four paths from the first call, so a single path afterwards shows that
    // it is refilled, not appended to. The matcher accepts c.ifl and d.bmp, yet both are dropped:
    // passing the matcher is not enough for them.
    EXPECT_TRUE(FillFolderList(paths, names, "/f/", hooks));
    EXPECT_EQ(paths, QStringList({"/f/a.jpg"}));
}

TEST(FillFolderList, EscKeepsWhatWasFoundAndSaysCancaled)
{
    QStringList notices;
    int questions = 0;
    ListingHooks hooks;
    // The question comes before a file is added: a.jpg and b.jpg pass the first two, and the third
    // ends the fill before c.jpg.
    hooks.escapePressed = [&] { return ++questions == 3; };
    hooks.notice = [&](const QString& text) { notices.append(text); };
    QStringList paths;
    EXPECT_FALSE(FillFolderList(paths, {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, "/f/", hooks));
    EXPECT_EQ(paths, QStringList({"/f/a.jpg", "/f/b.jpg"}));
    EXPECT_EQ(notices, QStringList({"Browsing Directory Cancaled."}));
}

TEST(IconKindOf, AlbumThenPrintSettingsThenPictureThenMedia)
{
    EXPECT_EQ(IconKindOf("c.ifl"), FileIconKind::PhotoAlbum);
    EXPECT_EQ(IconKindOf("c.ly2"), FileIconKind::PrintSettings);
    // Fits two kinds, and the expected answer fixes their order: print settings are decided before
    // media, even though the name ends in .avi.
    EXPECT_EQ(IconKindOf("c.ly2.avi"), FileIconKind::PrintSettings);
    EXPECT_EQ(IconKindOf("c.jpg"), FileIconKind::Picture);
    EXPECT_EQ(IconKindOf("c.mpg"), FileIconKind::Media);
}

TEST(MakeDetailRow, KeywordColumnsMatchTheKeywordInItsExactCase)
{
    QTemporaryDir dir;
    const QString upper = dir.filePath("upper.jpg");
    const QString lower = dir.filePath("lower.jpg");
    const QString bitmap = dir.filePath("plain.bmp");
    // A size of four digits shows that the text is the plain byte count, without a thousands
    // separator.
    Touch(upper, QByteArray(1234, 'x'));
    Touch(lower);
    Touch(bitmap);
    // Values come back at the index of their keyword, so an empty or absent keyword does not shift
    // the others.
    const std::array<QString, 4> keywords = {"Lat", "Long", "", "Missing"};
    // Stands in for reading a file's keyword text. One line has spaces around '=' and the other
    // has none, and both values must come back trimmed.
    const auto reader = [&](const QString& path) -> QString {
        if (path == upper)
            return "Lat = 40.1\r\nLong=-79.9\r\n";
        return "lat=40.1\r\n";
    };
    const DetailRow up = MakeDetailRow(upper, keywords, reader);
    EXPECT_EQ(up.path, upper);
    EXPECT_EQ(up.name, "upper.jpg");
    EXPECT_EQ(up.sizeText, "1234");
    EXPECT_FALSE(up.modifiedText.isEmpty());
    EXPECT_EQ(up.keywordValues[0], "40.1");
    EXPECT_EQ(up.keywordValues[1], "-79.9");
    EXPECT_EQ(up.keywordValues[3], "");
    EXPECT_EQ(MakeDetailRow(lower, keywords, reader).keywordValues[0], "");
    // Only taggable images are asked for their keyword text.
    EXPECT_EQ(MakeDetailRow(bitmap, keywords, reader).keywordValues[0], "");
}

TEST(DecideThumbnailEvent, ByStatusTypeAndSearch)
{
    const auto yes = [](const QString&) { return true; };
    const auto no = [](const QString&) { return false; };
    struct Case
    {
        const char* path;
        bool loaded;
        bool searchOn;
        bool matches;
        ThumbnailEventAction action;
    };
    // With the search off, a photo needs to be loaded to be added, while .ifl and .ly2 files get
    // an icon without loading. With it on, .ifl and .bmp are skipped even when the matcher says
    // yes, and a loaded .jpg that does not match is skipped under its own action, SkipCounted.
    const Case cases[] = {
        {"/f/a.jpg", true, false, false, ThumbnailEventAction::AddThumbnail},
        {"/f/a.jpg", false, false, false, ThumbnailEventAction::Skip},
        {"/f/c.ifl", false, false, false, ThumbnailEventAction::AddIcon},
        {"/f/c.ly2", false, false, false, ThumbnailEventAction::AddIcon},
        {"/f/c.ifl", false, true, true, ThumbnailEventAction::Skip},
        {"/f/b.bmp", true, true, true, ThumbnailEventAction::Skip},
        {"/f/a.jpg", true, true, true, ThumbnailEventAction::AddThumbnail},
        {"/f/a.jpg", true, true, false, ThumbnailEventAction::SkipCounted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideThumbnailEvent(c.path, c.loaded, c.searchOn, c.matches ? yes : no), c.action) << c.path;
}

} // namespace
