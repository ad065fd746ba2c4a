// The batch conversion window: its defaults, the photo set it restores, and the output
// folder tree.
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "PhotoappsFixtures.h"
#include "photoapps/convert/ConversionLog.h"
#include "photoapps/convert/frmApplicationBatchConversion.h"
#include "photoset/PhotoSet.h"
#include "platform/settings/SettingsStore.h"

namespace {

TEST(BatchWindow, OpensWithItsDefaultsAndRestoresThePhotoSet)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    FakeMainWindow main;
    main.listed = {"/p/a.jpg"};
    main.album = {"/p/x.jpg", "/p/y.jpg"};
    photoapps::convert::ConversionLog log;
    {
        photoapps::convert::frmApplicationBatchConversion window(main, {"Lumora", dir.path() + "/", 250}, store, log);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumora  Batch File Conversion/Process"));
        EXPECT_EQ(window.findChild<QLineEdit*>("txtQuality")->text(), QStringLiteral("250"));
        EXPECT_EQ(window.photoSet()->workingList(), QStringList{"/p/a.jpg"});
        window.FolderView1_FolderClick(QStringLiteral("/a"));
        EXPECT_EQ(window.outputFolder(), QStringLiteral("/a/"));
        window.photoSet()->chooseSource(2);
        window.reject();
    }
    EXPECT_EQ(store.get("BatchConversion", "optSelectList.value"), QStringLiteral("True"));
    photoapps::convert::frmApplicationBatchConversion again(main, {"Lumora", dir.path() + "/", 10}, store, log);
    EXPECT_EQ(again.photoSet()->workingList(), (QStringList{"/p/x.jpg", "/p/y.jpg"}));
}

// The output folder tree opens on the folder the window names: selected, expanded down to
// it and itself, and in sight once its parents' folders have come in.
TEST(BatchWindow, OutputFolderTreeOpensOnTheOutputFolder)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    const QString output = dir.path() + QStringLiteral("/trips/2004");
    ASSERT_TRUE(QDir().mkpath(output + QStringLiteral("/day one")));
    FakeMainWindow main;
    photoapps::convert::ConversionLog log;
    photoapps::convert::frmApplicationBatchConversion window(main, {"Lumora", output + "/", 80}, store, log);
    window.show();
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("FolderView1"));
    ASSERT_NE(tree, nullptr);
    auto* folders = qobject_cast<QFileSystemModel*>(tree->model());
    const QModelIndex current = tree->currentIndex();
    ASSERT_EQ(folders->filePath(current), output);
    EXPECT_TRUE(tree->selectionModel()->isSelected(current));
    for (QModelIndex folder = current; folder.isValid(); folder = folder.parent())
        EXPECT_TRUE(tree->isExpanded(folder)) << folders->filePath(folder).toStdString();
    // Every folder on the way has listed all its subfolders, the output folder's own too.
    const auto loaded = [&] {
        for (QModelIndex folder = current; folder.isValid(); folder = folder.parent()) {
            const QDir onDisk(folders->filePath(folder));
            if (folders->rowCount(folder) != onDisk.entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size())
                return false;
        }
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(loaded, 20000));
    QCoreApplication::processEvents(); // the sort and the layout that follow a listing
    EXPECT_TRUE(tree->viewport()->rect().contains(tree->visualRect(current)));
    EXPECT_GT(tree->verticalScrollBar()->value(), 0) << "the tree scrolled down from /";
}

} // namespace

namespace {

QStringList MakePhotos(const QString& folder, int count)
{
    QDir().mkpath(folder);
    QStringList photos;
    for (int i = 0; i < count; ++i) {
        QImage image(96, 64, QImage::Format_RGB32);
        image.fill(QColor(20 * (i % 12), 90, 160));
        photos << folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        image.save(photos.last());
    }
    return photos;
}

// What the log says was written, each checked to be a whole picture on disk.
int CheckWritten(const QStringList& lines)
{
    int written = 0;
    for (const QString& line : lines) {
        if (!line.startsWith(QStringLiteral("writing: ")))
            continue;
        const QString path = line.mid(9);
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        ++written;
    }
    return written;
}

// Start returns at once and the photos are converted off the window's thread: the log
// lines come in the run's order, each photo read then written, and the summary ends it.
TEST(BatchWindow, StartConvertsOffTheWindowsThreadWithTheLogInOrder)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    FakeMainWindow main;
    main.listed = MakePhotos(dir.filePath(QStringLiteral("in")), 3);
    const QString out = dir.filePath(QStringLiteral("out")) + QLatin1Char('/');
    QDir().mkpath(out);
    photoapps::convert::ConversionLog log;
    QStringList lines;
    QObject::connect(&log, &photoapps::convert::ConversionLog::lineAdded, [&](const QString& line) { lines << line; });
    photoapps::convert::frmApplicationBatchConversion window(main, {"Lumora", out, 80}, store, log);
    window.FolderView1_FolderClick(out);
    ASSERT_TRUE(window.RunBatchConversion());
    EXPECT_TRUE(window.running());
    EXPECT_TRUE(lines.isEmpty()); // they come through the window's event loop
    EXPECT_FALSE(window.RunBatchConversion());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.running(); }, 60000));

    ASSERT_EQ(lines.size(), 7);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[2 * i], QStringLiteral("reading: ") + main.listed[i]);
        EXPECT_TRUE(lines[2 * i + 1].startsWith(QStringLiteral("writing: ") + out)) << lines[2 * i + 1].toStdString();
    }
    EXPECT_EQ(lines.last(), QStringLiteral("converted: 3, skipped: 0, failed: 0"));
    EXPECT_EQ(CheckWritten(lines), 3);
    EXPECT_EQ(window.lastReport().processed, 3);
}

// The output folder box shows the folder clicked in the tree and takes no typing: a folder
// typed there would stay empty while the run wrote elsewhere. The run writes where the box
// says.
TEST(BatchWindow, OutputFolderBoxShowsTheTreesPickAndTakesNoTyping)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    FakeMainWindow main;
    const QString in = dir.filePath(QStringLiteral("in"));
    main.listed = MakePhotos(in, 2);
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString typed = dir.filePath(QStringLiteral("typed"));
    ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(typed));
    photoapps::convert::ConversionLog log;
    photoapps::convert::frmApplicationBatchConversion window(main, {"Lumora", in + "/", 80}, store, log);
    window.show();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("txtOutputDir"));
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("FolderView1"));
    ASSERT_TRUE(box && tree);
    EXPECT_EQ(box->text(), in + "/");

    const QModelIndex outFolder = qobject_cast<QFileSystemModel*>(tree->model())->index(out);
    ASSERT_TRUE(outFolder.isValid());
    tree->scrollTo(outFolder);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(outFolder).center());
    ASSERT_EQ(window.outputFolder(), out + "/");
    EXPECT_EQ(box->text(), out + "/");

    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed + "/");
    EXPECT_EQ(box->text(), out + "/") << "typing changed the box";
    ASSERT_TRUE(window.RunBatchConversion());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.running(); }, 60000));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(QDir(typed).isEmpty());
    EXPECT_EQ(QDir(in).entryList(QDir::Files).size(), 2) << "the originals alone";
}

// Exit during a run stops it after the photo in hand and then closes the window: the photos
// before are converted whole, the rest untouched, and the summary says it stopped.
TEST(BatchWindow, ExitDuringARunStopsAfterThePhotoInHandAndCloses)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    FakeMainWindow main;
    main.listed = MakePhotos(dir.filePath(QStringLiteral("in")), 30);
    const QString out = dir.filePath(QStringLiteral("out")) + QLatin1Char('/');
    QDir().mkpath(out);
    photoapps::convert::ConversionLog log;
    QStringList lines;
    QObject::connect(&log, &photoapps::convert::ConversionLog::lineAdded, [&](const QString& line) { lines << line; });
    photoapps::convert::frmApplicationBatchConversion window(main, {"Lumora", out, 80}, store, log);
    window.FolderView1_FolderClick(out);
    window.show();
    ASSERT_TRUE(window.RunBatchConversion());
    window.reject();
    EXPECT_TRUE(window.isVisible()); // until the photo in hand is done
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.running(); }, 60000));
    EXPECT_FALSE(window.isVisible());
    const int written = CheckWritten(lines);
    EXPECT_EQ(written, window.lastReport().processed);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), written);
    ASSERT_FALSE(lines.isEmpty());
    if (written < 30)
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral(", stopped before the end"))) << lines.last().toStdString();
}

} // namespace
