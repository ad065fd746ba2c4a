#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <future>
#include <gtest/gtest.h>

#include "AlbumTestSupport.h"
#include "browser/album/frmBrowserImageFileList.h"
#include "browser/views/ThumbnailView.h"
#include "platform/jobs/Job.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "support/SilentPipe.h"

using namespace browser::album;

namespace {

class AlbumWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        services.productName = QStringLiteral("Lumora Explorer");
        services.comments = [this] { return comments; };
        services.setComments = [this](const QString& text) { comments = text; };
        services.tileInBrowser = [this](const QStringList& paths, const QList<QImage>& pictures, int total) {
            tiledPaths = paths;
            tiledPictures = pictures.size();
            tiledTotal = total;
        };
    }

    void TearDown() override { QApplication::clipboard()->clear(); }

    QString file(const QString& name) const { return dir.filePath(name); }

    void WaitForThumbnails(frmBrowserImageFileList& window)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.fillingThumbnails(); }, 30000));
    }
    void WaitForRead(frmBrowserImageFileList& window)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.readingAlbum(); }, 30000));
    }

    QTemporaryDir dir;
    PhotoAlbum album;
    platform::ScriptedFileDialogs files;
    AlbumWindowServices services;
    platform::ScriptedMessageBoxes boxes;
    QString comments;
    QStringList tiledPaths;
    qsizetype tiledPictures = -1;
    int tiledTotal = -1;
};

TEST_F(AlbumWindow, AlbumFromTwoFoldersSavesByteExactAndReopens)
{
    MakePicture(file("first/a.jpg"));
    MakePicture(file("gone/missing.jpg"));
    MakePicture(file(QStringLiteral("second/b \u00e9t\u00e9.png")));
    album.append(file("first/a.jpg"));
    album.append(file("gone/missing.jpg"));
    album.append(file(QStringLiteral("second/b \u00e9t\u00e9.png")));
    QFile::remove(file("gone/missing.jpg")); // vanished after it was added
    comments = QStringLiteral("Trip to the lakes, summer 2004\nSecond line: Gr\u00f6\u00dfe & co.");

    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    WaitForRead(window);
    EXPECT_EQ(window.rows()->topLevelItem(1)->text(2), QStringLiteral("File Not Found"));
    EXPECT_EQ(window.rows()->topLevelItem(1)->text(1), QStringLiteral("    "));
    files.answers = {file("saved.ifl")};
    window.mnuSave_Click();
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_TRUE(files.requests.first().startsWith("save|Save Photo Album|")) << files.requests.first().toStdString();
    EXPECT_TRUE(files.requests.first().endsWith("|Photo Album (*.ifl)"));

    QByteArray expected = ReadBytes(QStringLiteral(LUMORA_TEST_DATA_DIR "/album/expected.ifl"));
    expected.replace("@DIR@", dir.path().toUtf8());
    WriteBytes(file("expected.ifl"), expected);
    EXPECT_EQ(QProcess::execute(QStringLiteral("cmp"), {file("expected.ifl"), file("saved.ifl")}), 0);

    window.mnuClearALL_Click();
    EXPECT_EQ(album.size(), 0);
    window.OpenImageListFile(file("saved.ifl"));
    WaitForRead(window);
    EXPECT_EQ(window.rows()->topLevelItemCount(), 3);
    EXPECT_EQ(window.totalText(), QStringLiteral("3"));
    EXPECT_EQ(album.listedCount(), 2);
    EXPECT_EQ(window.rows()->topLevelItem(1)->text(2), QStringLiteral("File Not Found"));
    EXPECT_EQ(window.comment()->toPlainText(),
              QStringLiteral("Trip to the lakes, summer 2004\nSecond line: Gr\u00f6\u00dfe & co."));
    WaitForThumbnails(window);
    EXPECT_EQ(window.thumbnails()->count(), 2);
}

// A file that cannot be read, or that is no album, leaves the album shown as it was and
// says why; a good file then replaces it.
TEST_F(AlbumWindow, AFailedReadKeepsTheAlbumAndSaysWhy)
{
    WriteBytes(file("good.ifl"), "#\r\nkept comment\r\n#\r\n/nowhere/one.jpg\r\n/nowhere/two.jpg\r\n");
    WriteBytes(file("photo.ifl"), QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0", 11));
    ASSERT_TRUE(QDir().mkpath(file("folder.ifl")));
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    window.OpenImageListFile(file("good.ifl"));
    WaitForRead(window);
    ASSERT_EQ(window.rows()->topLevelItemCount(), 2);
    ASSERT_TRUE(boxes.texts.isEmpty());

    struct Case
    {
        const char* name;
        const char* why;
    };
    for (const Case& c :
         {Case{"photo.ifl", "it is not a photo album (it holds binary data)"},
          Case{"missing.ifl", "it cannot be opened"}, Case{"folder.ifl", "it is not a regular file (a folder)"}}) {
        boxes.texts.clear();
        files.answers = {file(c.name)};
        window.mnuOpen_Click();
        WaitForRead(window);
        EXPECT_EQ(window.rows()->topLevelItemCount(), 2) << c.name;
        EXPECT_EQ(window.totalText(), QStringLiteral("2")) << c.name;
        EXPECT_EQ(album.size(), 2) << c.name;
        EXPECT_EQ(window.comment()->toPlainText(), QStringLiteral("kept comment")) << c.name;
        ASSERT_EQ(boxes.texts.size(), 1) << c.name;
        EXPECT_TRUE(boxes.texts.first().startsWith(
            QStringLiteral("The photo album \"%1\" was not read: %2").arg(file(c.name), QString::fromUtf8(c.why))))
            << boxes.texts.first().toStdString();
        EXPECT_TRUE(boxes.texts.first().endsWith(QStringLiteral("The album shown is kept."))) << c.name;
    }
}

// A damaged album double-clicked while the window shows an album: the window stays as it
// was, thumbnails, preview and the comment typed meanwhile included.
TEST_F(AlbumWindow, AFailedOpenFromTheBrowserKeepsTheWindowAsItWas)
{
    MakePicture(file("a.png"), 640, 480);
    MakePicture(file("b.png"), 320, 240);
    album.append(file("a.png"));
    album.append(file("b.png"));
    WriteBytes(file("damaged.ifl"), QByteArray("#\r\n\0\0\0damaged\r\n", 15));
    comments = QStringLiteral("stored comment");
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    window.show();
    WaitForRead(window);
    WaitForThumbnails(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.readingPreview(); }, 30000));
    ASSERT_EQ(window.thumbnails()->count(), 2);
    ASSERT_EQ(window.previewSizeText(), QStringLiteral("Image Size: 640 X 480 X 24"));
    window.comment()->setPlainText(QStringLiteral("typed by hand"));

    window.OpenImageListFile(file("damaged.ifl"));
    WaitForRead(window);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().endsWith(QStringLiteral("The album shown is kept.")));
    EXPECT_EQ(window.thumbnails()->count(), 2);
    EXPECT_EQ(window.previewSizeText(), QStringLiteral("Image Size: 640 X 480 X 24"));
    EXPECT_EQ(window.comment()->toPlainText(), QStringLiteral("typed by hand"));
    EXPECT_EQ(window.rows()->topLevelItemCount(), 2);
    EXPECT_EQ(album.size(), 2);
}

TEST_F(AlbumWindow, PasteAddsCopiedFilesAndTotalCountsTheAlbumList)
{
    album.append(file("nowhere.jpg"), false);
    QList<QUrl> urls;
    for (const char* name : {"p1.jpg", "p2.png", "p3.jpg"}) {
        MakePicture(file(name));
        urls.append(QUrl::fromLocalFile(file(name)));
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    QApplication::clipboard()->setMimeData(data);

    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    window.ReadAlbumFile(QString());
    window.UpdateAlbumFileMenu();
    EXPECT_TRUE(window.action("mnuPaste")->isEnabled());
    window.mnuPaste_Click();
    EXPECT_EQ(album.size(), 3); // the unlisted row went with the window's load
    album.append(file("nowhere.jpg"), false);
    window.mnuPaste_Click();
    WaitForRead(window);
    EXPECT_EQ(window.rows()->topLevelItemCount(), 7);
    EXPECT_EQ(window.totalText(), QStringLiteral("6"));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(AlbumWindow, DeletedCopiedFileIsReportedWhenTheFileMenuOpens)
{
    MakePicture(file("kept.jpg"));
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(file("kept.jpg")), QUrl::fromLocalFile(file("deleted.jpg"))});
    QApplication::clipboard()->setMimeData(data);
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    boxes.texts.clear();
    window.UpdateAlbumFileMenu();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().startsWith(QStringLiteral("Error 53\n")));
    EXPECT_TRUE(window.action("mnuPaste")->isEnabled());
}

TEST_F(AlbumWindow, RemoveSelectedTakesRowAndThumbnailSelectionsOnce)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        MakePicture(file(name));
        album.append(file(name));
    }
    album.append(file("a.jpg")); // a pasted duplicate
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    WaitForRead(window);
    WaitForThumbnails(window);
    ASSERT_EQ(window.thumbnails()->count(), 4);
    window.thumbnails()->clearSelection();
    window.thumbnails()->item(3)->setSelected(true); // the duplicate's thumbnail
    window.nmuViewFilename_Click();
    window.rows()->topLevelItem(1)->setSelected(true); // b as a row
    window.rows()->topLevelItem(3)->setSelected(true); // the duplicate again, as a row
    window.mnuRemoveSelected_Click();
    EXPECT_EQ(album.listedPaths(), (QStringList{file("a.jpg"), file("c.jpg")}));
    EXPECT_EQ(window.rows()->topLevelItemCount(), 2);
    EXPECT_EQ(window.totalText(), QStringLiteral("2"));
}

TEST_F(AlbumWindow, TileSkipsMissingFilesAndCloses)
{
    MakePicture(file("a.jpg"), 200, 100);
    MakePicture(file("b.jpg"));
    album.append(file("a.jpg"));
    album.append(file("b.jpg"));
    album.append(file("gone.jpg"));
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    window.show();
    window.mnuTileImages_Click();
    // The thumbnails are made off the window's thread: nothing is tiled before they land.
    EXPECT_TRUE(tiledPaths.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 30000));
    EXPECT_EQ(tiledPaths, (QStringList{file("a.jpg"), file("b.jpg")}));
    EXPECT_EQ(tiledPictures, 2);
    EXPECT_EQ(tiledTotal, 3); // the missing file's row counts
}

TEST_F(AlbumWindow, EscDuringTileEndsItWithNothingTiled)
{
    for (int i = 0; i < 40; ++i) {
        const QString path = file(QStringLiteral("p%1.jpg").arg(i));
        MakePicture(path, 400, 300);
        album.append(path);
    }
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    window.show();
    WaitForRead(window);
    window.mnuTileImages_Click();
    ASSERT_TRUE(window.tilingAlbum());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.tilingAlbum());
    QCoreApplication::processEvents();
    EXPECT_TRUE(tiledPaths.isEmpty());
    EXPECT_TRUE(window.isVisible());
    // The command can be given again and then runs to its end.
    window.mnuTileImages_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 30000));
    EXPECT_EQ(tiledPaths.size(), 40);
}

TEST_F(AlbumWindow, EmptyAlbumShowsNothingAndDisablesRowCommands)
{
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    EXPECT_EQ(window.totalText(), QStringLiteral("0"));
    EXPECT_EQ(window.previewSizeText(), QString());
    for (const char* name : {"mnuPrint", "mnuSend", "mnuTileImages", "mnuClearALL", "mnuSave", "mnuRemoveSelected"})
        EXPECT_FALSE(window.action(QLatin1String(name))->isEnabled()) << name;
    files.answers = {file("never.ifl")};
    window.mnuSave_Click();
    EXPECT_FALSE(QFile::exists(file("never.ifl")));
}

TEST_F(AlbumWindow, PreviewGivesSizeAndCloseKeepsTheComment)
{
    MakePicture(file("a.png"), 640, 480);
    album.append(file("a.png"));
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    WaitForThumbnails(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.readingPreview(); }, 30000));
    EXPECT_EQ(window.previewSizeText(), QStringLiteral("Image Size: 640 X 480 X 24"));
    window.comment()->setPlainText(QStringLiteral("kept"));
    window.close();
    EXPECT_EQ(comments, QStringLiteral("kept"));
}

// Rows clicked one after another while the first photo is still being read: the preview
// shows the row clicked last.
TEST_F(AlbumWindow, ThePreviewIsOfTheRowClickedLast)
{
    MakePicture(file("a.png"), 640, 480);
    MakePicture(file("b.png"), 320, 240);
    album.append(file("a.png"));
    album.append(file("b.png"));
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    WaitForRead(window);
    WaitForThumbnails(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.readingPreview(); }, 30000));
    QTreeWidget* rows = window.rows();
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    emit rows->itemClicked(rows->topLevelItem(0), 0);
    emit rows->itemClicked(rows->topLevelItem(1), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.readingPreview(); }, 30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.previewSizeText(), QStringLiteral("Image Size: 320 X 240 X 24"));
}

// An album of several megabytes: the open returns with the album shown before still there,
// and the read album replaces it once read, rows, total and comment together.
TEST_F(AlbumWindow, ALargeAlbumIsReadWhileTheWindowShowsTheOldOne)
{
    MakePicture(file("here.jpg"));
    AlbumText large{QStringLiteral("large"), {file("here.jpg")}};
    for (int i = 0; i < 60000; ++i)
        large.paths.append(file(QStringLiteral("gone/a-rather-long-folder-name/photo%1.jpg").arg(i)));
    ASSERT_TRUE(browser::album::WriteAlbumFile(file("large.ifl"), large));
    ASSERT_GT(QFileInfo(file("large.ifl")).size(), 4 * 1024 * 1024);
    album.append(file("here.jpg"));
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    WaitForRead(window);
    window.show(); // shown: the open goes straight to the read

    window.OpenImageListFile(file("large.ifl"));
    EXPECT_TRUE(window.readingAlbum());
    EXPECT_EQ(window.rows()->topLevelItemCount(), 1);
    EXPECT_EQ(album.size(), 1);
    WaitForRead(window);
    EXPECT_EQ(window.rows()->topLevelItemCount(), 60001);
    EXPECT_EQ(album.size(), 60001);
    EXPECT_EQ(album.listedPaths(), QStringList{file("here.jpg")});
    EXPECT_EQ(window.rows()->topLevelItem(60000)->text(2), QStringLiteral("File Not Found"));
    EXPECT_EQ(window.totalText(), QStringLiteral("60001"));
    EXPECT_EQ(window.comment()->toPlainText(), QStringLiteral("large"));
    EXPECT_TRUE(boxes.texts.isEmpty());

    // Close ends a read: the album shown stays.
    window.mnuClearALL_Click();
    window.OpenImageListFile(file("large.ifl"));
    window.close();
    EXPECT_FALSE(window.readingAlbum());
    QCoreApplication::processEvents();
    EXPECT_EQ(album.size(), 0);
    EXPECT_EQ(window.rows()->topLevelItemCount(), 0);
}

// A large album's rows go into the list over several turns of the event loop: all of them
// arrive, in album order, each naming its own entry; Remove Selected through a thumbnail
// whose row has not gone in yet keeps that row out.
TEST_F(AlbumWindow, ALargeAlbumsRowsAllArriveInAlbumOrder)
{
    MakePicture(file("first.jpg"));
    AlbumText large{QStringLiteral("large"), {file("first.jpg")}};
    for (int i = 0; i < 50000; ++i)
        large.paths.append(file(QStringLiteral("gone/photo%1.jpg").arg(i)));
    ASSERT_TRUE(browser::album::WriteAlbumFile(file("large.ifl"), large));
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    window.OpenImageListFile(file("large.ifl"));
    WaitForRead(window);
    ASSERT_EQ(window.rows()->topLevelItemCount(), large.paths.size());
    ASSERT_EQ(album.size(), large.paths.size());
    for (int i = 0; i < large.paths.size(); ++i) {
        const QTreeWidgetItem* row = window.rows()->topLevelItem(i);
        ASSERT_EQ(row->text(0), large.paths[i]) << i;
        ASSERT_EQ(row->data(0, kAlbumEntryRole).toULongLong(), album.entries()[size_t(i)].id) << i;
    }
    EXPECT_EQ(window.totalText(), QStringLiteral("50001"));

    // Read again, and remove the first photo through its thumbnail as soon as it is in.
    window.mnuClearALL_Click();
    window.mnuViewThumbnails_Click();
    window.ReadAlbumFile(file("large.ifl"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.thumbnails()->count() == 1; }, 30000));
    window.thumbnails()->selectOnly(0);
    window.mnuRemoveSelected_Click();
    WaitForRead(window);
    EXPECT_EQ(album.size(), 50000);
    ASSERT_EQ(window.rows()->topLevelItemCount(), 50000);
    EXPECT_EQ(window.rows()->topLevelItem(0)->text(0), large.paths[1]);
    EXPECT_EQ(window.totalText(), QStringLiteral("50000"));
}

// Esc ends a read still running, as Close does: the album shown stays. Esc while the
// thumbnails are being made stops them.
TEST_F(AlbumWindow, EscEndsAReadAndTheThumbnails)
{
    AlbumText other{QStringLiteral("other"), {}};
    for (int i = 0; i < 20000; ++i)
        other.paths.append(file(QStringLiteral("gone/photo%1.jpg").arg(i)));
    ASSERT_TRUE(browser::album::WriteAlbumFile(file("other.ifl"), other));
    album.append(file("old.jpg"));
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    WaitForRead(window);
    window.ReadAlbumFile(file("other.ifl")); // its result comes through the event loop
    ASSERT_TRUE(window.readingAlbum());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.readingAlbum());
    QTest::qWait(100);
    EXPECT_EQ(album.size(), 1);
    EXPECT_EQ(window.rows()->topLevelItemCount(), 1);
    EXPECT_TRUE(window.comment()->toPlainText().isEmpty());

    AlbumText many{QString(), {}};
    for (int i = 0; i < 300; ++i) {
        many.paths.append(file(QStringLiteral("p%1.jpg").arg(i)));
        MakePicture(many.paths.last());
    }
    ASSERT_TRUE(browser::album::WriteAlbumFile(file("many.ifl"), many));
    window.ReadAlbumFile(file("many.ifl"));
    WaitForRead(window);
    EXPECT_EQ(window.rows()->topLevelItemCount(), 300);
    window.mnuViewThumbnails_Click(); // the thumbnails are handed over from the event loop
    ASSERT_TRUE(window.fillingThumbnails());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.fillingThumbnails());
    QTest::qWait(100);
    EXPECT_EQ(window.thumbnails()->count(), 0);
    EXPECT_EQ(window.rows()->topLevelItemCount(), 300);
}

// The rows of the album shown (at load, after a paste) are looked up off the window's thread
// and come in batches: they are, column by column and in album order, the rows the row
// function makes, each naming its own entry.
TEST_F(AlbumWindow, LookedUpRowsEqualTheRowFunctionsInAlbumOrder)
{
    QList<QUrl> urls;
    for (int i = 0; i < 150; ++i) {
        if (i % 3 == 0) {
            album.append(file(QStringLiteral("gone/p%1.jpg").arg(i)));
            continue;
        }
        const QString path = file(QStringLiteral("p%1.jpg").arg(i));
        MakePicture(path, 20 + i, 10 + i);
        album.append(path);
        if (i % 10 == 1)
            urls.append(QUrl::fromLocalFile(path));
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    QApplication::clipboard()->setMimeData(data);
    frmBrowserImageFileList window(album, services);
    window.nmuViewFilename_Click();
    const auto expectRowsOfTheAlbum = [&] {
        ASSERT_EQ(window.rows()->topLevelItemCount(), album.size());
        for (int i = 0; i < album.size(); ++i) {
            const AlbumEntry& entry = album.entries()[size_t(i)];
            const AlbumRow expected = RowFor(entry.path);
            const QTreeWidgetItem* row = window.rows()->topLevelItem(i);
            ASSERT_EQ(row->text(0), expected.path) << i;
            ASSERT_EQ(row->text(1), expected.sizeText) << i;
            ASSERT_EQ(row->text(2), expected.modifiedText) << i;
            ASSERT_EQ(row->data(0, kAlbumEntryRole).toULongLong(), entry.id) << i;
        }
    };

    window.Form_Load();
    EXPECT_TRUE(window.readingAlbum()); // the call returned before the files were looked up
    WaitForRead(window);
    expectRowsOfTheAlbum();
    EXPECT_EQ(window.totalText(), QStringLiteral("150"));

    window.mnuPaste_Click();
    EXPECT_EQ(album.size(), 150 + urls.size());
    WaitForRead(window);
    expectRowsOfTheAlbum();
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// Esc stops the look-up of the album's rows: no row comes after it, the rows that were in
// stay in album order, and the album itself is untouched. Close stops it as well.
TEST_F(AlbumWindow, EscAndCloseStopTheRowLookUp)
{
    for (int i = 0; i < 200000; ++i)
        album.append(file(QStringLiteral("gone/photo%1.jpg").arg(i)));
    frmBrowserImageFileList window(album, services);
    window.nmuViewFilename_Click();

    // Esc before the first batch is in: no row at all.
    window.Form_Load();
    ASSERT_TRUE(window.readingAlbum());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.readingAlbum());
    QTest::qWait(100);
    EXPECT_EQ(window.rows()->topLevelItemCount(), 0);
    EXPECT_EQ(album.size(), 200000);

    // Esc once rows have come: those stay, in order, and no more come.
    window.Form_Load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.rows()->topLevelItemCount() > 0; }, 30000));
    QTest::keyClick(&window, Qt::Key_Escape);
    WaitForRead(window); // rows handed over before the Esc still go in
    const int shown = window.rows()->topLevelItemCount();
    QTest::qWait(100);
    EXPECT_EQ(window.rows()->topLevelItemCount(), shown);
    for (int i = 0; i < shown; ++i)
        ASSERT_EQ(window.rows()->topLevelItem(i)->text(0), album.entries()[size_t(i)].path) << i;
    EXPECT_EQ(album.size(), 200000);

    window.Form_Load();
    ASSERT_TRUE(window.readingAlbum());
    window.close();
    EXPECT_FALSE(window.readingAlbum());
}

// Files added to the album while File > Open still reads an album file (the main window's
// "Add File(s) to Photo Album" appends them) are kept, after the rows that were read.
TEST_F(AlbumWindow, FilesAddedWhileAnAlbumIsReadFollowItsRows)
{
    MakePicture(file("read/one.jpg"));
    MakePicture(file("added/two.jpg"));
    MakePicture(file("added/three.jpg"));
    const AlbumText read{QStringLiteral("read"), {file("read/one.jpg"), file("read/gone.jpg")}};
    ASSERT_TRUE(browser::album::WriteAlbumFile(file("read.ifl"), read));
    album.append(file("old.jpg"));
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    WaitForRead(window);
    files.answers = {file("read.ifl")};
    window.mnuOpen_Click();
    ASSERT_TRUE(window.readingAlbum()); // the read's result comes through the event loop
    album.appendIfAbsent(file("added/two.jpg"));
    album.appendIfAbsent(file("added/three.jpg"));
    WaitForRead(window);

    const QStringList expected
        = {file("read/one.jpg"), file("read/gone.jpg"), file("added/two.jpg"), file("added/three.jpg")};
    QStringList entries, rows;
    for (const AlbumEntry& entry : album.entries())
        entries << entry.path;
    for (int i = 0; i < window.rows()->topLevelItemCount(); ++i)
        rows << window.rows()->topLevelItem(i)->text(0);
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(album.listedPaths(), (QStringList{expected[0], expected[2], expected[3]}));
    EXPECT_EQ(window.totalText(), QStringLiteral("4"));
    EXPECT_EQ(window.comment()->toPlainText(), QStringLiteral("read"));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// A pipe given as an album (any path that is not a regular file) is refused with a message
// before it is opened: no read waits for a writer, the album shown stays, and quitting, which
// waits for every job's thread to end, is not held.
TEST_F(AlbumWindow, APipeIsRefusedBeforeItIsOpenedAndHoldsNeitherTheWindowNorTheExit)
{
    testkit::SilentPipe pipe(file("slow.ifl"));
    ASSERT_TRUE(pipe.made());
    album.append(file("old.jpg"));
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    WaitForRead(window);
    files.answers = {file("slow.ifl")};
    window.mnuOpen_Click();
    // Far beyond what a refusal takes; a read waiting on the pipe never ends on its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.readingAlbum(); }, 5000));
    EXPECT_EQ(boxes.texts,
              QStringList{QStringLiteral("The photo album \"%1\" was not read: it is not a regular file "
                                         "(a pipe). The album shown is kept.")
                              .arg(file("slow.ifl"))});
    EXPECT_EQ(album.size(), 1);
    EXPECT_EQ(window.rows()->topLevelItemCount(), 1);

    auto quitting = std::async(std::launch::async, [] { platform::jobs::stopAll(); });
    EXPECT_EQ(quitting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(pipe.release()) << "a read had the pipe open";
}

} // namespace
