#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/panel/InfoPanel.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"
#include "platform/imaging/thumbnails/ThumbnailCache.h"
#include "support/PhotoTools.h"
#include "support/QtPrinters.h"
#include "support/TempUserDirs.h"

using namespace browser;

namespace {

struct InfoPanelFixture : ::testing::Test, MainWindowFixture
{
    static QStringList lineTexts(const InfoPanel& panel)
    {
        QStringList texts;
        for (const PanelLine& line : panel.content().lines)
            texts << line.text;
        return texts;
    }
};

// At the designed window size a camera file name and its date-taken line show whole,
// inside the panel.
TEST_F(InfoPanelFixture, TitleAndDateTakenFitThePanelAtTheDesignedSize)
{
    if (QStandardPaths::findExecutable("exiftool").isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    const QString photo = picture("IMG_20240517_183045.jpg", 640, 480);
    ASSERT_TRUE(exiftoolWrite(photo, {"-DateTimeOriginal=2024:05:17 18:30:45"}));
    store->set("Globals", "gsPath", photos());
    auto window = start();
    ASSERT_EQ(window->size(), QSize(792, 534));
    const InfoPanel* panel = window->infoPanel();

    const QLabel* title = panel->title();
    EXPECT_EQ(title->text().remove('\n'), "IMG_20240517_183045.jpg");
    const QRect needed = QFontMetrics(title->font()).boundingRect(QRect(0, 0, 10000, 10000), 0, title->text());
    EXPECT_LE(title->x() + needed.width(), panel->width());
    EXPECT_LE(needed.height(), title->height());

    bool sawDateTaken = false;
    const QList<FittedLine> lines = panel->fittedLines();
    ASSERT_EQ(lines.size(), panel->content().lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const FittedLine& line = lines.at(i);
        SCOPED_TRACE(line.text.toStdString());
        EXPECT_EQ(line.text, panel->content().lines.at(i).text); // whole, not shortened
        EXPECT_GE(line.topLeft.x(), 0);
        EXPECT_LE(line.topLeft.x() + QFontMetrics(line.font).horizontalAdvance(line.text), panel->width());
        sawDateTaken = sawDateTaken || line.text.startsWith("Date Taken:  ");
    }
    EXPECT_TRUE(sawDateTaken);
}

// The panel's background reaches its bottom however tall the window is.
TEST_F(InfoPanelFixture, BackgroundReachesTheBottomOfATallWindow)
{
    store->set("Globals", "gsPath", photos()); // nothing listed: the folder's panel alone
    auto window = start();
    window->resize(900, 1000);
    QTest::qWait(20);
    InfoPanel* panel = window->infoPanel();
    ASSERT_GT(panel->height(), 800);
    const QImage drawn = panel->grab().toImage();
    const QColor window_colour = panel->palette().window().color();
    const QColor nearBottom = drawn.pixelColor(panel->width() / 2, drawn.height() - 3);
    EXPECT_NE(nearBottom.rgb(), window_colour.rgb());
    EXPECT_GT(nearBottom.blue(), nearBottom.red()); // the panel's own bluish grey
}

// A double click beside the items with no current file, or with a current file removed
// since, leaves no line that names a fact without its value.
TEST_F(InfoPanelFixture, NoHalfLinesForAMissingCurrentFile)
{
    const QString photo = picture("a.jpg");
    store->set("Globals", "gsPath", root.filePath("home") + "/");
    auto window = start();
    ThumbnailView* view = window->thumbnailView();
    const auto doubleClickBesideTheItems
        = [&] { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->viewport()->width() - 5, 5)); };
    doubleClickBesideTheItems();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->panelReading(); }, 30000));
    EXPECT_EQ(lineTexts(*window->infoPanel()), QStringList());

    globals().gsPath = photos();
    window->RefreshFiles();
    ASSERT_TRUE(finishListing(*window));
    ASSERT_EQ(globals().gsCurrentFile, photo);
    QFile::remove(photo);
    doubleClickBesideTheItems();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->panelReading(); }, 30000));
    for (const QString& text : lineTexts(*window->infoPanel())) {
        EXPECT_FALSE(text.trimmed().endsWith(':')) << text.toStdString();
        EXPECT_NE(text, "Size:  Bytes");
    }
}

TEST_F(InfoPanelFixture, SizeColumnIsRightAligned)
{
    picture("a.jpg");
    store->set("Globals", "gsPath", photos());
    store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", "False");
    auto window = start();
    ASSERT_EQ(window->detailView()->rowCount(), 1);
    EXPECT_TRUE(window->detailView()->topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
    EXPECT_TRUE(window->detailView()->headerItem()->textAlignment(1) & Qt::AlignRight);
}

} // namespace

namespace {

// A photo album is read for the panel off the window's thread: the panel names it at once
// and describes it (comment, entries, count) when the read is in. A file picked meanwhile
// wins: the album's description never replaces it.
TEST_F(InfoPanelFixture, AnAlbumIsDescribedWhenItsReadIsInAndALaterPickWins)
{
    const QString album = textFile("trip.ifl", "#\r\nA trip\r\n#\r\n/x/a.jpg\r\n/x/b.jpg\r\n");
    const QString photo = picture("z.jpg");
    store->set("Globals", "gsPath", photos());
    store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", "False");
    auto window = start();
    ASSERT_EQ(window->lbFilTiffs(), QStringList({album, photo}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->panelReading(); }, 30000));
    const InfoPanel* panel = window->infoPanel();
    EXPECT_EQ(panel->content().title, "trip.ifl");
    EXPECT_TRUE(lineTexts(*panel).contains("Total Files: 2"));
    EXPECT_EQ(panel->content().descriptionText, "/x/a.jpg\r\n/x/b.jpg\r\n");
    EXPECT_EQ(panel->content().commentText, "A trip\r\n");

    window->lvSelected_MouseDown(Qt::LeftButton, 0); // the album again, as it was: the panel stands
    EXPECT_FALSE(window->panelReading());
    textFile("trip.ifl", "#\r\nA trip\r\n#\r\n/x/a.jpg\r\n/x/b.jpg\r\n");
    window->lvSelected_MouseDown(Qt::LeftButton, 0); // written since: read anew
    EXPECT_TRUE(window->panelReading());
    EXPECT_EQ(panel->content().title, "trip.ifl");
    window->lvSelected_MouseDown(Qt::LeftButton, 1); // then the photo, before the read is in
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->panelReading(); }, 30000));
    EXPECT_EQ(panel->content().title, "z.jpg");
    EXPECT_TRUE(panel->content().descriptionText.startsWith("--------------- Image Description"));
    EXPECT_FALSE(lineTexts(*panel).contains("Total Files: 2"));
}

} // namespace

namespace {

QColor PictureCentre(const InfoPanel& panel)
{
    const QImage shown = panel.picture()->pixmap().toImage();
    return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

// A click names the photo on the panel at once; its picture is made off the window's
// thread and shows when it is in. Of two quick clicks the last wins: the first photo's
// picture, held back until the second's is in, never shows.
TEST_F(InfoPanelFixture, APhotosPictureIsMadeOffTheWindowsThreadAndTheLastClickWins)
{
    TempUserDirs user; // the desktop's thumbnail cache, empty
    const QString blue = photos() + "blue.jpg", red = photos() + "red.jpg";
    for (const auto& [path, colour] : {std::pair{blue, QColor(20, 20, 220)}, std::pair{red, QColor(220, 20, 20)}}) {
        QImage photo(1600, 1200, QImage::Format_RGB32);
        photo.fill(colour);
        ASSERT_TRUE(photo.save(path, "JPEG", 95));
    }
    store->set("Globals", "gsPath", photos());
    auto window = start();
    ASSERT_EQ(window->thumbnailView()->paths(), QStringList({blue, red}));
    InfoPanel* panel = window->infoPanel();
    ASSERT_TRUE(until([&] { return !window->panelReading(); }));
    ASSERT_GT(PictureCentre(*panel).blue(), 180); // the first file's, after the listing

    // Everything the hook uses is its own: the held job may outlive a failed test.
    auto madeOnTheWindowsThread = std::make_shared<std::atomic<int>>(0);
    auto redTaken = std::make_shared<std::atomic<bool>>(false);
    std::promise<void> release;
    window->setPanelReadHook([windowThread = QThread::currentThread(), madeOnTheWindowsThread, redTaken, red,
                              released = release.get_future().share()](const QString& path) {
        if (QThread::currentThread() == windowThread)
            ++*madeOnTheWindowsThread;
        if (path == red) {
            *redTaken = true;
            released.wait_for(std::chrono::seconds(30));
        }
    });

    window->LEADImgList1_MouseDown(Qt::LeftButton, 1);
    EXPECT_EQ(panel->content().title, "red.jpg");
    EXPECT_TRUE(panel->picture()->isHidden()) << "no picture of the file before; its own is not in yet";
    ASSERT_TRUE(until([&] { return bool(*redTaken); })); // its job is under way
    window->LEADImgList1_MouseDown(Qt::LeftButton, 0);
    EXPECT_EQ(panel->content().title, "blue.jpg");
    ASSERT_TRUE(until([&] { return !window->panelReading(); }));
    EXPECT_FALSE(panel->picture()->isHidden());
    EXPECT_GT(PictureCentre(*panel).blue(), 180);

    // The first photo's picture is made once let go (the cache then holds it); what it
    // would hand over is dropped: the panel still shows the second photo.
    release.set_value();
    const platform::imaging::ThumbnailCache cache(platform::imaging::ThumbnailCache::defaultRoot());
    ASSERT_TRUE(until([&] { return QFileInfo::exists(cache.entryPath(red, 256)); }));
    QTest::qWait(200); // a hand-over that should not come gets its chance to
    EXPECT_EQ(panel->content().title, "blue.jpg");
    EXPECT_GT(PictureCentre(*panel).blue(), 180);
    EXPECT_LT(PictureCentre(*panel).red(), 60);
    EXPECT_EQ(*madeOnTheWindowsThread, 0);
    window->setPanelReadHook({});
}

} // namespace

namespace {

// A double-click asks the panel for the clicked photo twice: its press, then the open path's
// update of the cell. While the file is as it was, one read of it serves both, whether the
// first is still running or already shown; a file written since is read again and shows as
// it is now.
TEST_F(InfoPanelFixture, ThePressAndTheUpdateOfAnUnchangedPhotoShareOneRead)
{
    TempUserDirs user;
    // A time ahead of the clock: the desktop's cache, which keeps whole seconds, keeps no
    // entry of either version, and the edit below keeps the file's time.
    const QDateTime changed = QDateTime::currentDateTime().addSecs(600);
    const QString path = photos() + "second.jpg";
    const auto write = [&](const QString& name, QColor colour) {
        QImage photo(1600, 1200, QImage::Format_RGB32);
        photo.fill(colour);
        ASSERT_TRUE(photo.save(name, "JPEG", 95));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(changed, QFileDevice::FileModificationTime));
    };
    write(photos() + "first.jpg", QColor(20, 200, 20));
    write(path, QColor(20, 20, 220));
    store->set("Globals", "gsPath", photos());
    auto window = start();
    InfoPanel* panel = window->infoPanel();
    ASSERT_TRUE(until([&] { return !window->panelReading(); }));
    ASSERT_EQ(window->thumbnailView()->pathAt(1), path);
    auto reads = std::make_shared<std::atomic<int>>(0);
    window->setPanelReadHook([reads](const QString&) { ++*reads; });

    window->LEADImgList1_MouseDown(Qt::LeftButton, 1);
    ASSERT_TRUE(window->panelReading());
    window->UpdateImageInImageList(); // while the press's read runs
    ASSERT_TRUE(until([&] { return !window->panelReading(); }));
    window->UpdateImageInImageList(); // once its result is up
    ASSERT_TRUE(until([&] { return !window->panelReading(); }));
    EXPECT_EQ(*reads, 1);
    EXPECT_GT(PictureCentre(*panel).blue(), 180);

    write(path, QColor(220, 20, 20));
    window->UpdateImageInImageList();
    ASSERT_TRUE(until([&] { return !window->panelReading(); }));
    EXPECT_EQ(*reads, 2);
    EXPECT_GT(PictureCentre(*panel).red(), 180);
    EXPECT_LT(PictureCentre(*panel).blue(), 60);
    window->setPanelReadHook({});
}

} // namespace
