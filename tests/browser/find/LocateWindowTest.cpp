#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "browser/find/FileSearch.h"
#include "browser/find/frmLocate.h"

using namespace browser::find;

namespace {

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

// The lines a search gives when it runs to its end, in its order, and its summary.
QStringList SearchLines(const QString& root, const QString& search, QString* summary = nullptr)
{
    QStringList lines;
    FileSearch::Hooks hooks;
    hooks.hit = [&lines](const QString& line) { lines.append(line); };
    const FileSearch::Result result = FileSearch::run(root, search, true, hooks);
    if (summary)
        *summary = result.summary;
    return lines;
}

TEST(LocateWindow, FindsAndSummarisesWhatTheSearchStringAsks)
{
    QTemporaryDir dir;
    for (const char* name : {"a.jpg", "sub/b.jpg", "sub/c.gif", "d.txt"})
        Touch(dir.filePath(name));
    bool exited = false;
    frmLocate window(dir.path(), [&exited] { exited = true; });
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Find Files"));
    EXPECT_FALSE(window.findButton()->isEnabled());
    window.setSearchText(QStringLiteral("*.jpg;*.gif"));
    EXPECT_TRUE(window.findButton()->isEnabled());
    window.setFolder(dir.path());
    window.findButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isSearching(); }, 30000));
    EXPECT_EQ(window.results()->count(), 3);
    EXPECT_EQ(window.statusText(), QStringLiteral("3  Files Found      .jpg - 2    .gif - 1"));

    window.setIncludeSubfolders(false);
    window.startSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isSearching(); }, 30000));
    EXPECT_EQ(window.results()->count(), 1);
    EXPECT_FALSE(exited);
}

// 30 folders of 100 photos and 20 notes each, below a start folder that holds none: the
// first rows come when the search reaches the second folder.
class LocateOverManyFiles : public ::testing::Test
{
protected:
    static constexpr int kFolders = 30;
    static constexpr int kPhotos = 100;

    void SetUp() override
    {
        // Each ended search logs every row; thousands of them say nothing here.
        QLoggingCategory::setFilterRules(QStringLiteral("lumora.browser.find.debug=false"));
        ASSERT_TRUE(dir.isValid());
        for (int folder = 0; folder < kFolders; ++folder) {
            for (int i = 0; i < kPhotos + 20; ++i) {
                const char* kind = i < kPhotos ? "jpg" : "txt";
                Touch(dir.filePath(QStringLiteral("d%1/photo%2.%3").arg(folder).arg(i).arg(kind)));
            }
        }
        window.setFolder(dir.path());
    }
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }

    QTemporaryDir dir;
    bool exited = false;
    frmLocate window{QString(), [this] { exited = true; }};
};

TEST_F(LocateOverManyFiles, RowsComeAsFoundInTheSearchOrderWhileTheWindowAnswers)
{
    QString summary;
    const QStringList expected = SearchLines(dir.path(), QStringLiteral("*.jpg"), &summary);
    ASSERT_EQ(expected.size(), kFolders * kPhotos);
    int steps = 0;
    QObject::connect(window.results()->model(), &QAbstractItemModel::rowsInserted, [&steps] { ++steps; });

    window.setSearchText(QStringLiteral("*.jpg"));
    window.startSearch();
    // The call returned with the search under way: nothing is listed before the window's
    // event loop takes the rows in.
    EXPECT_TRUE(window.isSearching());
    EXPECT_EQ(window.results()->count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isSearching(); }, 30000));
    EXPECT_EQ(Rows(window.results()), expected);
    EXPECT_GE(steps, kFolders); // a folder's rows at a time at least, never all at the end
    EXPECT_EQ(window.statusText(), summary);
}

// Each way to stop a search, taken as its first rows come: those rows stay, nothing more
// arrives, and the status keeps the folder the search was in, without a summary.
TEST_F(LocateOverManyFiles, EscCloseCancelAndExitStopTheSearch)
{
    const QStringList all = SearchLines(dir.path(), QStringLiteral("*.jpg"));
    struct Way
    {
        const char* name;
        std::function<void(frmLocate&)> stop;
    };
    const Way ways[] = {
        {"Esc", [](frmLocate& w) { QTest::keyClick(w.results(), Qt::Key_Escape); }},
        {"Close", [](frmLocate& w) { w.close(); }},
        {"Cancel", [](frmLocate& w) { w.findChildren<QPushButton*>().at(1)->click(); }},
        {"Exit", [](frmLocate& w) { w.menuBar()->actions().first()->menu()->actions().first()->trigger(); }},
    };
    for (const Way& way : ways) {
        window.show();
        window.setSearchText(QStringLiteral("*.jpg"));
        int stoppedAt = -1;
        const auto connection
            = QObject::connect(window.results()->model(), &QAbstractItemModel::rowsInserted, [this, &way, &stoppedAt] {
                  if (stoppedAt < 0) {
                      way.stop(window);
                      stoppedAt = window.results()->count();
                  }
              });
        window.startSearch();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isSearching(); }, 30000)) << way.name;
        QObject::disconnect(connection);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.results()->count(), kPhotos) << way.name;
        EXPECT_EQ(stoppedAt, kPhotos) << way.name;
        EXPECT_EQ(Rows(window.results()), all.mid(0, kPhotos)) << way.name;
        EXPECT_FALSE(window.statusText().contains(QStringLiteral("Files Found"))) << way.name;
        EXPECT_TRUE(window.statusText().startsWith(dir.path() + "/d")) << way.name;
    }
    EXPECT_TRUE(exited);
}

TEST_F(LocateOverManyFiles, ASecondSearchReplacesTheFirst)
{
    QString summary;
    const QStringList notes = SearchLines(dir.path(), QStringLiteral("*.txt"), &summary);
    window.setSearchText(QStringLiteral("*.jpg"));
    window.startSearch();
    window.setSearchText(QStringLiteral("*.txt"));
    window.startSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isSearching(); }, 30000));
    EXPECT_EQ(Rows(window.results()), notes);
    EXPECT_EQ(window.statusText(), summary);

    // The same while the first search is listing its rows. On busy cores the first search
    // can hand over its last rows and its end before the window takes in the first ones,
    // so the wait is for the second search to have started and ended, not for the first.
    window.setSearchText(QStringLiteral("*.jpg"));
    bool replaced = false;
    bool restarted = false;
    QObject::connect(window.results()->model(), &QAbstractItemModel::rowsInserted, &window,
                     [this, &replaced, &restarted] {
                         if (!replaced) {
                             replaced = true;
                             window.setSearchText(QStringLiteral("*.txt"));
                             QMetaObject::invokeMethod(
                                 &window,
                                 [this, &restarted] {
                                     window.startSearch();
                                     restarted = true;
                                 },
                                 Qt::QueuedConnection);
                         }
                     });
    window.startSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return restarted && !window.isSearching(); }, 30000));
    EXPECT_EQ(Rows(window.results()), notes);
    EXPECT_EQ(window.statusText(), summary);
}

} // namespace
