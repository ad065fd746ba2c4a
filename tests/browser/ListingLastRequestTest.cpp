#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/DetailView.h"
#include "browser/ThumbnailView.h"
#include "support/QtPrinters.h"

using namespace browser;

namespace {

struct LastRequestFixture : ::testing::Test, MainWindowFixture
{
    std::unique_ptr<frmBrowserMain> window;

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
    // Every file has its cell at once, none with its picture yet.
    EXPECT_EQ(window->thumbnailView()->firstPendingRow(), 0);
    EXPECT_EQ(window->thumbnailView()->pendingCount(), 20);
    EXPECT_EQ(ended.count(), 0);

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
