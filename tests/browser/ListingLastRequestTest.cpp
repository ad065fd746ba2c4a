#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "MainWindowTestSupport.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"
#include "platform/shell/FakeKeyState.h"
#include "platform/ui/MessageBoxes.h"
#include "support/QtPrinters.h"

using namespace browser;

namespace {

struct LastRequestFixture : ::testing::Test, MainWindowFixture
{
    platform::ScriptedMessageBoxes boxes;
    platform::FakeKeyState keys;
    std::unique_ptr<frmBrowserMain> window;

    // A folder of many empty ".jpg" files: reading it takes long enough that requests made
    // one after another reach it while it is still being read.
    QString largeFolder(const QString& name, int count)
    {
        const QString folder = photos() + name + QLatin1Char('/');
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            const QByteArray path
                = QFile::encodeName(folder + QStringLiteral("x%1.jpg").arg(i, 6, 10, QLatin1Char('0')));
            const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0)
                ::close(fd);
        }
        return folder;
    }

    void showDetails() { window->findChild<QAction*>("mnuMainViewTileBoxTileFilename3")->trigger(); }
    QStringList shownPaths(bool thumbnails) const
    {
        return thumbnails ? window->thumbnailView()->paths() : window->detailView()->paths();
    }

    QString folderWithPhotos(const QString& name, int count)
    {
        for (int i = 0; i < count; ++i)
            picture(QStringLiteral("%1/p%2.jpg").arg(name).arg(i, 2, 10, QLatin1Char('0')), 320, 240);
        return photos() + name + QLatin1Char('/');
    }

    void SetUp() override
    {
        store->set("Globals", "gsPath", photos());
        store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", "True");
    }

    void typeAndEnter(const QString& text)
    {
        QComboBox* box = window->folderHistory();
        box->setEditText(text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }
};

// The listing hands its thumbnails over from the event loop: the call that starts it
// returns at once, so the window answers while a large folder fills.
TEST_F(LastRequestFixture, ThumbnailListingReturnsBeforeItsFilesAreIn)
{
    const QString folder = folderWithPhotos("many", 20);
    window = start();
    QSignalSpy ended(window.get(), &frmBrowserMain::listingEnded);
    globals().gsPath = folder;
    window->BrowseImages(1);
    EXPECT_TRUE(window->listingRunning());
    EXPECT_EQ(window->thumbnailView()->count(), 0); // the folder is still being read
    EXPECT_EQ(ended.count(), 0);
    // Once the folder is read, every file has its cell at once.
    ASSERT_TRUE(untilFolderRead(*window));
    EXPECT_EQ(window->thumbnailView()->count(), 20);

    ASSERT_TRUE(finishListing(*window));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(window->thumbnailView()->count(), 20);
    EXPECT_EQ(window->thumbnailView()->pendingCount(), 0);
    EXPECT_EQ(window->lbFilTiffs(), window->thumbnailView()->paths());
    EXPECT_EQ(window->statusPanelText(3), "Total Images = 20");
}

// Folders typed one after another, each Enter coming after a different share of the
// listing before it: the last folder asked for is the one listed and shown, and nothing of
// an earlier one is left in the views.
TEST_F(LastRequestFixture, TheLastFolderAskedForIsTheOneListed)
{
    QStringList folders;
    for (int i = 0; i < 10; ++i)
        folders << folderWithPhotos(QStringLiteral("f%1").arg(i), 12);
    window = start();
    for (int turnsBetween : {0, 1, 3, 8, 20}) {
        SCOPED_TRACE(turnsBetween);
        for (const QString& folder : folders) {
            typeAndEnter(folder);
            for (int turn = 0; turn < turnsBetween; ++turn)
                QCoreApplication::processEvents();
        }
        ASSERT_TRUE(finishListing(*window));
        const QString last = folders.last();
        EXPECT_EQ(globals().gsPath, last);
        EXPECT_EQ(window->folderHistory()->currentText(), last);
        EXPECT_EQ(window->statusPanelText(4), last);
        ASSERT_EQ(window->thumbnailView()->count(), 12);
        for (const QString& path : window->thumbnailView()->paths())
            EXPECT_TRUE(path.startsWith(last)) << path.toStdString();
        EXPECT_EQ(window->lbFilTiffs(), window->thumbnailView()->paths());
        EXPECT_EQ(window->statusPanelText(3), "Total Images = 12");
        std::rotate(folders.begin(), folders.begin() + 3, folders.end());
    }
}

// Large folders asked for between small ones, each request coming while the folder before
// it is still being read: in both views the last folder asked for is the one listed, and
// nothing of a folder still being read when the next request came reaches the views.
TEST_F(LastRequestFixture, TheLastFolderWinsWhileLargeFoldersAreStillBeingRead)
{
    const QStringList large = {largeFolder("large1", 20000), largeFolder("large2", 20000)};
    QStringList small;
    for (int i = 0; i < 3; ++i)
        small << folderWithPhotos(QStringLiteral("s%1").arg(i), 12);
    window = start();
    for (bool thumbnails : {true, false}) {
        if (!thumbnails)
            showDetails();
        for (int turnsBetween : {0, 1, 4}) {
            SCOPED_TRACE(testing::Message() << "thumbnails " << thumbnails << ", turns " << turnsBetween);
            const QStringList asked = {large[0], small[0], large[1], small[1], large[0], small[2]};
            for (const QString& folder : asked) {
                typeAndEnter(folder);
                for (int turn = 0; turn < turnsBetween; ++turn)
                    QCoreApplication::processEvents();
            }
            ASSERT_TRUE(finishListing(*window));
            const QString last = asked.last();
            EXPECT_EQ(globals().gsPath, last);
            EXPECT_EQ(window->folderHistory()->currentText(), last);
            ASSERT_EQ(shownPaths(thumbnails).size(), 12);
            for (const QString& path : shownPaths(thumbnails))
                EXPECT_TRUE(path.startsWith(last)) << path.toStdString();
            EXPECT_EQ(window->lbFilTiffs(), shownPaths(thumbnails));
            EXPECT_EQ(window->statusPanelText(3), "Total Images = 12");
            EXPECT_TRUE(boxes.texts.isEmpty());
            std::rotate(small.begin(), small.begin() + 1, small.end());
        }
    }
}

// Esc while a large folder is read ends that listing at once with nothing of it listed and
// one notice; the window is left as after an empty listing, and the next listing is whole.
TEST_F(LastRequestFixture, EscWhileAFolderIsReadEndsItsListingWithNothingListed)
{
    const QString large = largeFolder("large", 40000);
    const QString small = folderWithPhotos("small", 12);
    window = start();
    for (bool thumbnails : {true, false}) {
        SCOPED_TRACE(thumbnails);
        boxes.texts.clear();
        if (!thumbnails)
            showDetails();
        ASSERT_TRUE(finishListing(*window));
        QSignalSpy ended(window.get(), &frmBrowserMain::listingEnded);
        globals().gsPath = large;
        window->BrowseImages(thumbnails ? 1 : 0);
        ASSERT_TRUE(window->listingRunning());
        QWidget* view = thumbnails ? static_cast<QWidget*>(window->thumbnailView()) : window->detailView();
        QTest::keyClick(view, Qt::Key_Escape);
        ASSERT_TRUE(finishListing(*window));
        EXPECT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.value(0), thumbnails ? "Browsing Directory Canceled." : "Browsing Directory Cancaled.");
        EXPECT_EQ(ended.count(), 1);
        EXPECT_TRUE(shownPaths(thumbnails).isEmpty());
        EXPECT_TRUE(window->lbFilTiffs().isEmpty());
        EXPECT_EQ(window->statusPanelText(3), "Total Images = 0");
        EXPECT_EQ(window->statusPanelText(4), large);

        globals().gsPath = small;
        ASSERT_TRUE(list(*window, thumbnails ? 1 : 0));
        EXPECT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(shownPaths(thumbnails).size(), 12);
        EXPECT_EQ(window->lbFilTiffs(), shownPaths(thumbnails));
        EXPECT_EQ(window->statusPanelText(3), "Total Images = 12");
    }
}

// A notice that waits for the user, who asks for another folder meanwhile.
struct AskingMessageBoxes : platform::ScriptedMessageBoxes
{
    using ScriptedMessageBoxes::inform;
    std::function<void()> whileShown;
    void inform(QWidget* parent, const QString& title, const QString& text, platform::BoxIcon icon) override
    {
        ScriptedMessageBoxes::inform(parent, title, text, icon);
        if (auto ask = std::exchange(whileShown, nullptr))
            ask();
    }
};

// A folder asked for while the notice of a stopped read is up is listed whole: the stopped
// listing's end does not cut it short.
TEST(ListingNoticeTest, AFolderAskedForDuringTheStopNoticeIsListedWhole)
{
    MainWindowFixture fixture;
    AskingMessageBoxes boxes;
    platform::FakeKeyState keys;
    for (int i = 0; i < 12; ++i)
        fixture.picture(QStringLiteral("small/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 320, 240);
    fixture.store->set("Globals", "gsPath", fixture.photos());
    for (bool thumbnails : {true, false}) {
        SCOPED_TRACE(thumbnails);
        fixture.store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", thumbnails ? "True" : "False");
        auto window = fixture.start();
        const QString small = fixture.photos() + "small/";
        boxes.whileShown = [&] {
            globals().gsPath = small;
            window->BrowseImages(thumbnails ? 1 : 0);
        };
        globals().gsPath = fixture.root.filePath("home") + "/";
        window->BrowseImages(thumbnails ? 1 : 0);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        ASSERT_TRUE(MainWindowFixture::finishListing(*window));
        EXPECT_EQ(boxes.texts.size(), 1);
        boxes.texts.clear();
        EXPECT_EQ(globals().gsPath, small);
        EXPECT_EQ(window->lbFilTiffs().size(), 12);
        EXPECT_EQ(window->statusPanelText(3), "Total Images = 12");
    }
}

// A view change while thumbnails are still coming ends that listing: the detail rows are
// the folder's, and no late thumbnail lands in the hidden view.
TEST_F(LastRequestFixture, ViewChangeDuringAListingEndsIt)
{
    const QString folder = folderWithPhotos("many", 20);
    window = start();
    globals().gsPath = folder;
    window->BrowseImages(1);
    ASSERT_TRUE(window->listingRunning());
    window->findChild<QAction*>("mnuMainViewTileBoxTileFilename3")->trigger(); // Details
    const int thumbnailsThen = window->thumbnailView()->count();
    ASSERT_TRUE(finishListing(*window));
    QTest::qWait(200);
    EXPECT_EQ(window->thumbnailView()->count(), thumbnailsThen);
    EXPECT_EQ(window->detailView()->rowCount(), 20);
    EXPECT_EQ(window->lbFilTiffs().size(), 20);
}

} // namespace
