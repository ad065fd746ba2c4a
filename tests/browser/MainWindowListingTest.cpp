/*
 * Lists real folders through the main window, as thumbnails or as detail rows, and checks that the
 * path list, the view's items, the status panels and the current file agree. A test makes its
 * files and settings first, starts the window, and then lists again by hand where it needs to,
 * with mode 1 for thumbnails and mode 0 for details. Listings can go on after the call that starts
 * them, so results are read once finishListing() or list() has succeeded. The globals, the search
 * criteria and the tool dispatch are shared by the whole process, so tests that change the latter
 * two put them back.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/common/ToolDispatch.h"
#include "browser/listing/MetadataBridge.h"
#include "browser/panel/InfoPanel.h"
#include "browser/views/DetailView.h"
#include "browser/views/FolderTree.h"
#include "browser/views/ThumbnailView.h"
#include "metadata/search/MetadataSearch.h"
#include "platform/imaging/thumbnails/ThumbnailCache.h"
#include "platform/shell/FakeKeyState.h"
#include "platform/shell/FakeShell.h"
#include "platform/ui/MessageBoxes.h"
#include "support/RawNamedFiles.h"

using namespace browser;

namespace {

// The scripted boxes record each notice in place of showing it, and the fake keys can report Esc
// at a chosen question, which makes a cancel repeatable.
struct ListingFixture : ::testing::Test, MainWindowFixture
{
    platform::ScriptedMessageBoxes boxes;
    platform::FakeKeyState keys;

    // The folder and view are stored before start(), whose own listing reads them. Files meant for
    // that first listing must therefore exist before this call.
    std::unique_ptr<frmBrowserMain> startIn(bool thumbnails)
    {
        store->set("Globals", "gsPath", photos());
        store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", thumbnails ? "True" : "False");
        return start();
    }
};

TEST_F(ListingFixture, ThumbnailsFollowThePatternOrderAndEveryItemKnowsItsPath)
{
    picture("a.jpg");
    picture("b.bmp");
    picture("c.png");
    textFile("d.txt");
    textFile("e.ifl", "/x/a.jpg\n");
    textFile("broken.jpg", "not a picture");
    auto window = startIn(true);
    // The order is bitmaps, JPEGs, PNGs, then .ifl, so b.bmp comes before a.jpg. The text file
    // matches no pattern. The file broken.jpg matches one but cannot be decoded, so it gets no
    // thumbnail and no place in the path list.
    const QStringList expected = {photos() + "b.bmp", photos() + "a.jpg", photos() + "c.png", photos() + "e.ifl"};
    EXPECT_EQ(window->lbFilTiffs(), expected);
    EXPECT_EQ(window->thumbnailView()->paths(), expected);
    EXPECT_EQ(window->thumbnailView()->item(1)->text(), "a.jpg");
    EXPECT_EQ(window->statusPanelText(1), "");
    EXPECT_EQ(window->statusPanelText(3), "Total Images = 4");
    EXPECT_EQ(window->statusPanelText(4), photos());
    // A finished listing makes its first item current and selects it, without a click.
    EXPECT_EQ(globals().gsCurrentFile, expected.first());
    EXPECT_EQ(globals().gCurrentItemIndex, 0);
    EXPECT_EQ(globals().gThumbnailCount, 4);
    EXPECT_TRUE(window->thumbnailView()->item(0)->isSelected());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// Names from an old system's encoding cannot be held by a path: the count panel says how
// many files were left out, in both views.
TEST_F(ListingFixture, FilesWhoseNamesAreNotUtf8AreCountedAsLeftOut)
{
    picture("a.jpg");
    RawNamedFiles oldNames(photos());
    // Three names are not valid UTF-8, but the panel counts two: the .txt file would not be listed
    // under any name, so it is not left out either.
    for (const char* name : {"caf\xe9.jpg", "\xff\xfe.png", "notes\xe9.txt"})
        ASSERT_TRUE(oldNames.make(name)) << name;
    // Each round builds its own window on the same folder, as the count comes from the scan and
    // must not depend on the view.
    for (bool thumbnails : {true, false}) {
        auto window = startIn(thumbnails);
        EXPECT_EQ(window->lbFilTiffs(), QStringList{photos() + "a.jpg"});
        EXPECT_EQ(window->statusPanelText(3), "Total Images = 1; 2 left out (name not valid UTF-8)") << thumbnails;
    }
}

// A folder 1,500 levels deep is listed at start, with the folder itself as the current one
// (the tree opens only part of the way towards it).
TEST_F(ListingFixture, AFolderFifteenHundredLevelsDeepIsListedAtStart)
{
    // Each level is the two characters "d/", so 1,500 levels add 3,000 characters to the path of
    // the photo folder.
    const QString deep = photos() + QString("d/").repeated(1500);
    const QString photo = picture(QString("d/").repeated(1500) + "bottom.jpg");
    store->set("Globals", "gsPath", deep);
    store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", "False");
    auto window = start();
    EXPECT_EQ(window->lbFilTiffs(), QStringList{photo});
    EXPECT_EQ(window->statusPanelText(4), deep);
    EXPECT_EQ(globals().gsPath, deep);
    // The tree opened the folders on the way, 128 levels below the root and no further.
    FolderTree* tree = window->folderTree();
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    // The path begins with a slash, so the first element is empty and joining the first 128
    // elements gives an absolute path again. One element more names the next folder down, which
    // must still be closed.
    const QStringList levels = deep.split('/');
    const QString lastOpened = levels.mid(0, 128).join('/');
    EXPECT_TRUE(tree->isExpanded(model->index(lastOpened)));
    EXPECT_FALSE(tree->isExpanded(model->index(levels.mid(0, 129).join('/'))));
}

TEST_F(ListingFixture, DetailRowsAreAlphabeticalAndThePathListFollowsThem)
{
    picture("b.bmp");
    picture("A.jpg");
    picture("c.png");
    textFile("e.ifl");
    textFile("d.txt");
    auto window = startIn(false);
    // Detail rows go by name over all types, so A.jpg comes before b.bmp, where the thumbnail view
    // would put the bitmap first. The .txt file is left out here as well.
    const QStringList expected = {photos() + "A.jpg", photos() + "b.bmp", photos() + "c.png", photos() + "e.ifl"};
    EXPECT_EQ(window->lbFilTiffs(), expected);
    EXPECT_EQ(window->detailView()->paths(), expected);
    EXPECT_EQ(window->detailView()->topLevelItem(1)->text(0), "b.bmp");
    EXPECT_EQ(window->detailView()->topLevelItem(1)->text(1), QString::number(QFileInfo(photos() + "b.bmp").size()));
    EXPECT_EQ(window->detailView()->headerItem()->text(0), "Name");
    EXPECT_EQ(window->detailView()->headerItem()->text(2), "Modified");
    EXPECT_EQ(window->statusPanelText(3), "Total Images = 4");
    EXPECT_EQ(globals().gsCurrentFile, expected.first());
    EXPECT_TRUE(window->detailView()->topLevelItem(0)->isSelected());

    // A click on the "Size" title does not reorder the rows away from the path list.
    QHeaderView* header = window->detailView()->header();
    // The click lands in the middle of the "Size" title: where the section starts plus half its
    // width. Clicks on rows are turned into files by row number, so rows sorted apart from the
    // path list would open the wrong file.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
    EXPECT_EQ(window->detailView()->paths(), expected);
    EXPECT_EQ(window->detailView()->paths(), window->lbFilTiffs());
}

TEST_F(ListingFixture, KeywordColumnsAreTitledByTheStoredKeywords)
{
    // Keyword number n titles column n + 3, after name, size and date: keyword 0 is column 3 and
    // keyword 3 is column 6.
    store->set("Globals", "gsFileKeyword(0)", "Lat");
    store->set("Globals", "gsFileKeyword(3)", "Who");
    picture("a.jpg");
    auto window = startIn(false);
    EXPECT_EQ(window->detailView()->headerItem()->text(3), "Lat");
    EXPECT_EQ(window->detailView()->headerItem()->text(6), "Who");
    EXPECT_EQ(window->detailView()->rowCount(), 1);
}

// Keyword text written by an independent tool, read back through the imaging layer.
TEST_F(ListingFixture, KeywordColumnsShowTheValuesOfTheExactKeyword)
{
    if (QStandardPaths::findExecutable("exiftool").isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    store->set("Globals", "gsFileKeyword(0)", "Lat");
    store->set("Globals", "gsFileKeyword(1)", "Long");
    const QString upper = picture("a.jpg");
    const QString lower = picture("b.jpg");
    // One description carries two keywords on two lines, the first with blanks around its equals
    // sign and the second without. The blanks must not reach the column, which shows "40.1".
    ASSERT_EQ(
        QProcess::execute("exiftool",
                          {"-q", "-overwrite_original", "-ImageDescription=Lat = 40.1\r\nLong=-79.9", "-ec", upper}),
        0);
    // The second photo has the keyword in small letters. Keywords match by exact case, so its
    // "Lat" column stays empty.
    ASSERT_EQ(QProcess::execute("exiftool", {"-q", "-overwrite_original", "-ImageDescription=lat=40.1", "-ec", lower}),
              0);
    auto window = startIn(false);
    ASSERT_EQ(window->detailView()->rowCount(), 2);
    EXPECT_EQ(window->detailView()->topLevelItem(0)->text(3), "40.1");
    EXPECT_EQ(window->detailView()->topLevelItem(0)->text(4), "-79.9");
    EXPECT_EQ(window->detailView()->topLevelItem(1)->text(3), "");

    // The information panel of the first file carries its keyword text.
    const QString panelText = window->infoPanel()->descriptionBox()->toPlainText();
    EXPECT_TRUE(panelText.contains("Lat = 40.1")) << panelText.toStdString();
    // isVisibleTo() asks whether the box would show if the panel did, so the answer does not
    // depend on the panel itself being on screen.
    EXPECT_TRUE(window->infoPanel()->descriptionBox()->isVisibleTo(window->infoPanel()));
}

TEST_F(ListingFixture, SearchFilterListsOnlyTaggablePhotosAndSaysSo)
{
    picture("a.jpg");
    textFile("c.ifl");
    auto window = startIn(false);
    // setChecked() does not emit triggered(), which a menu click would, so the test asks for the
    // listing itself.
    window->findChild<QAction*>("mnuSearchOn")->setChecked(true);
    window->RefreshFiles();
    ASSERT_TRUE(finishListing(*window));
    EXPECT_EQ(window->lbFilTiffs(), QStringList({photos() + "a.jpg"}));
    EXPECT_EQ(window->statusPanelText(1), "Search = ON");
    // Both files match the listing's patterns, but the .ifl file cannot carry tags. The panel
    // gives those that passed and those looked at: 1 of 2.
    EXPECT_EQ(window->statusPanelText(3), "1 of 2 Files");
    // The same filter has to hold in the thumbnail view, with the same count.
    ASSERT_TRUE(list(*window, 1));
    EXPECT_EQ(window->lbFilTiffs(), QStringList({photos() + "a.jpg"}));
    EXPECT_EQ(window->statusPanelText(3), "1 of 2 Files");
}

// A searched thumbnail listing reads each photo's description first: the photos the
// search turns away are never decoded, so none of them lands in the thumbnail cache.
TEST_F(ListingFixture, SearchedListingDecodesOnlyThePhotosItShows)
{
    if (QStandardPaths::findExecutable("exiftool").isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    QStringList all;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
        all << picture(name, 320, 240);
    for (int i = 0; i < all.size(); ++i) {
        // The third photo, c.jpg, is the one tagged Rome; the other four say Oslo and must be
        // turned away.
        const QString place = i == 2 ? "Place=Rome" : "Place=Oslo";
        ASSERT_EQ(QProcess::execute("exiftool", {"-q", "-overwrite_original", "-ImageDescription=" + place, all[i]}),
                  0);
    }
    const QByteArray oldCacheHome = qgetenv("XDG_CACHE_HOME");
    // The cache folder is redirected for the start-up alone. The window goes on using the folder
    // it found then, so the variable can be put back at once for the rest of the test program.
    qputenv("XDG_CACHE_HOME", root.filePath("cache").toUtf8());
    auto window = startIn(true);
    qputenv("XDG_CACHE_HOME", oldCacheHome);
    const QString cache = root.filePath("cache/thumbnails");
    ASSERT_TRUE(QDir(cache).removeRecursively()); // what the unsearched start-up listing kept
    // The criteria are one shared object: they are emptied here against leftovers and again after
    // the listing, so that later tests do not search for Rome.
    metadata::searchCriteria() = metadata::SearchCriteria{};
    metadata::searchCriteria().searchCharacter[0] = {0, 0, "Place", "Rome", true};
    window->findChild<QAction*>("mnuSearchOn")->setChecked(true);
    ASSERT_TRUE(list(*window, 1));
    metadata::searchCriteria() = metadata::SearchCriteria{};

    EXPECT_EQ(window->lbFilTiffs(), QStringList({all[2]}));
    EXPECT_EQ(window->statusPanelText(3), "1 of 5 Files");
    const QStringList kept = QDir(cache + "/normal").entryList(QDir::Files);
    // One photo was shown, so one cached picture may exist. Five would mean that the photos were
    // decoded before their descriptions were checked.
    EXPECT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
}

TEST_F(ListingFixture, SearchSwitchTogglesTheFilterAndListsAgain)
{
    picture("a.jpg");
    textFile("c.ifl");
    auto window = startIn(false);
    auto* searchOn = window->findChild<QAction*>("mnuSearchOn");
    ASSERT_FALSE(searchOn->isChecked());
    // trigger() flips the check mark and runs the connected command, so no separate refresh is
    // needed before waiting for the listing.
    searchOn->trigger(); // as the menu does
    ASSERT_TRUE(finishListing(*window));
    EXPECT_TRUE(searchOn->isChecked());
    EXPECT_TRUE(browser::globals().gSearchOn);
    EXPECT_EQ(window->lbFilTiffs(), QStringList({photos() + "a.jpg"}));
    // Called directly, the handler turns the check mark over itself and lists again, which brings
    // the .ifl file back.
    window->mnuSearchOn_Click();
    ASSERT_TRUE(finishListing(*window));
    EXPECT_FALSE(searchOn->isChecked());
    EXPECT_FALSE(browser::globals().gSearchOn);
    EXPECT_EQ(window->lbFilTiffs(), QStringList({photos() + "a.jpg", photos() + "c.ifl"}));
    EXPECT_EQ(window->statusPanelText(1), "");
}

TEST_F(ListingFixture, EmptyFolderAndModeTwoKeepTheCurrentFile)
{
    auto window = startIn(true);
    EXPECT_EQ(window->statusPanelText(3), "Total Images = 0");
    // Neither value could come from a listing of this folder, so any write to them would show.
    globals().gsCurrentFile = "/kept.jpg";
    globals().gCurrentItemIndex = 7;
    picture("a.jpg");
    // Mode 2 lists nothing although a.jpg is there by now, and it leaves the current file and
    // index alone.
    window->BrowseImages(2);
    EXPECT_TRUE(window->lbFilTiffs().isEmpty());
    EXPECT_EQ(globals().gsCurrentFile, "/kept.jpg");
    EXPECT_EQ(globals().gCurrentItemIndex, 7);
}

// Stored sizes are taken as they are; odd ones must still give a listing that ends and
// whose path list matches its items.
TEST_F(ListingFixture, OddStoredThumbnailSizesStillListEveryPicture)
{
    picture("a.jpg", 400, 200);
    picture("b.png");
    for (const char* size : {"0", "-5", "1", "4000"}) {
        SCOPED_TRACE(size);
        // Fresh globals make each round take its size from the store and not from the window
        // before.
        globals() = BrowserGlobals{};
        store->set("Globals", "gThumbnailWidth", size);
        store->set("Globals", "gThumbnailHeight", size);
        auto window = startIn(true);
        EXPECT_EQ(window->thumbnailView()->paths(), window->lbFilTiffs());
        EXPECT_EQ(window->lbFilTiffs(), QStringList({photos() + "a.jpg", photos() + "b.png"}));
        EXPECT_EQ(window->statusPanelText(3), "Total Images = 2");
        window->close();
        // Closing writes the settings, and the odd size must come back as it was stored, not as
        // some corrected number.
        EXPECT_EQ(store->get("Globals", "gThumbnailWidth"), size);
    }
}

TEST_F(ListingFixture, EscDuringThumbnailsShowsOneBoxAndKeepsEachLaterPatternsFirstFile)
{
    for (const char* name : {"a1.bmp", "a2.bmp", "a3.bmp", "b1.jpg", "b2.jpg", "c1.png", "c2.png"})
        picture(name);
    store->set("Globals", "gsPath", photos());
    // Zero leaves the start-up listing undisturbed: just one notice is expected by the end, and
    // the later listing accounts for it.
    keys.pressEscapeAtQuestion(0);
    auto window = std::make_unique<frmBrowserMain>();
    // The store must be set before Form_Load(), which reads the folder from it and begins the
    // first listing.
    window->setSettingsStore(store.get());
    // The start-up listing runs first; press Esc at the second file of a new listing.
    window->Form_Load();
    ASSERT_TRUE(finishListing(*window));
    keys.pressEscapeAtQuestion(2);
    ASSERT_TRUE(list(*window, 1));
    EXPECT_EQ(boxes.texts, QStringList({"Browsing Directory Canceled."}));
    EXPECT_EQ(boxes.titles, QStringList({"Lumora Explorer"}));
    EXPECT_TRUE(globals().gBrowseCancelled);
    // Esc is seen at the second bitmap, which is in hand and stays, while a3.bmp is dropped. The
    // two later patterns still give one file each, so the total is 2 + 1 + 1 = 4.
    const QStringList expected = {photos() + "a1.bmp", photos() + "a2.bmp", photos() + "b1.jpg", photos() + "c1.png"};
    EXPECT_EQ(window->lbFilTiffs(), expected);
    EXPECT_EQ(window->statusPanelText(3), "Total Images = 4");
}

// The detail rows are read off the window's thread and come in batches, the first one a
// screenful; Esc is asked before each batch goes in. The rows before it stay, in order.
TEST_F(ListingFixture, EscDuringTheDetailRowsKeepsTheRowsBeforeIt)
{
    QStringList all;
    for (int i = 0; i < 100; ++i)
        all << textFile(QStringLiteral("p%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
    auto window = startIn(false);
    ASSERT_EQ(window->lbFilTiffs(), all);

    keys.pressEscapeAtQuestion(2); // before the second batch
    // The call returns while rows are still to come, which listingRunning() confirms; the keys and
    // boxes are used during the wait that follows.
    window->BrowseImages(0);
    EXPECT_TRUE(window->listingRunning());
    ASSERT_TRUE(finishListing(*window));
    EXPECT_EQ(boxes.texts, QStringList({"Browsing Directory Canceled."}));
    // The first question precedes the first batch of 40 rows and the second precedes the next
    // batch. Esc at the second therefore keeps rows 0 to 39 of the 100.
    EXPECT_EQ(window->lbFilTiffs(), all.mid(0, 40));
    EXPECT_EQ(window->detailView()->paths(), all.mid(0, 40));
    EXPECT_EQ(window->statusPanelText(3), "Total Images = 40");
}

// With the search on, the scan reads each photo and asks for Esc as it goes: Esc then ends
// the scan with its own notice, and the rows are the photos it had passed, in order.
TEST_F(ListingFixture, EscDuringTheSearchedScanListsWhatItHadFound)
{
    QStringList all;
    for (int i = 0; i < 70; ++i)
        all << picture(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    auto window = startIn(false);
    metadata::searchCriteria() = metadata::SearchCriteria{};
    window->findChild<QAction*>("mnuSearchOn")->setChecked(true);
    keys.pressEscapeAtQuestion(1); // the scan's first question
    ASSERT_TRUE(list(*window, 0));
    // The scan's notice is a different text from the one the row listing shows, so the exact
    // comparison tells which of the two stages was stopped.
    EXPECT_EQ(boxes.texts, QStringList({"Browsing Directory Cancaled."}));
    const QStringList listed = window->lbFilTiffs();
    // How many photos had been passed is left open. Whatever was listed must be the unbroken
    // beginning of the folder, with no gap and no change of order.
    EXPECT_EQ(listed, all.mid(0, listed.size()));
    EXPECT_EQ(window->detailView()->paths(), listed);
}

// Many real photos tagged by an independent tool: the rows that come in batches from the
// job are, column by column and in order, the rows the listing's row function makes.
TEST_F(ListingFixture, DetailRowsOfManyTaggedPhotosMatchTheRowFunction)
{
    if (QStandardPaths::findExecutable("exiftool").isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    store->set("Globals", "gsFileKeyword(0)", "Lat");
    store->set("Globals", "gsFileKeyword(2)", "Who");
    QStringList all;
    for (int i = 0; i < 90; ++i)
        all << picture(QStringLiteral("P%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    textFile("album.ifl", "/x/a.jpg\n");
    // The description fills the stored keywords 0 and 2. Keywords 1 and 3 have no name, and their
    // columns are compared too.
    QStringList tagArgs = {"-q", "-overwrite_original", "-ImageDescription=Lat = 4.5\r\nWho=Ann", "-ec"};
    // The first 45 photos, P00 to P44, are tagged and P45 to P89 are not, so both kinds of row
    // come up in one listing.
    ASSERT_EQ(QProcess::execute("exiftool", tagArgs + all.mid(0, 45)), 0);
    auto window = startIn(false);
    const std::array<QString, 4> keywords = {"Lat", "", "Who", ""};
    // The small "a" of album.ifl sorts before the capital "P", so the order ignores case; by
    // character code the photos would come first. With the album there are 91 rows, more than the
    // first batch of 40 holds.
    const QStringList expected = QStringList{photos() + "album.ifl"} + all;
    ASSERT_EQ(window->lbFilTiffs(), expected);
    DetailView* view = window->detailView();
    ASSERT_EQ(view->rowCount(), expected.size());
    for (int row = 0; row < view->rowCount(); ++row) {
        SCOPED_TRACE(row);
        // The expected row is made here directly from the file with the same keywords, so a value
        // that got into the wrong row on its way through the batches would differ.
        const DetailRow made = MakeDetailRow(expected[row], keywords, FileKeywordText);
        const QTreeWidgetItem* item = view->topLevelItem(row);
        EXPECT_EQ(view->pathAt(row), made.path);
        const QStringList columns = {made.name,
                                     made.sizeText,
                                     made.modifiedText,
                                     made.keywordValues[0],
                                     made.keywordValues[1],
                                     made.keywordValues[2],
                                     made.keywordValues[3]};
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(item->text(column), columns[column]) << column;
    }
    // The album takes row 0, so photo n is in row n + 1: row 1 is P00, which is tagged, and row 89
    // is P88, which is not.
    EXPECT_EQ(view->topLevelItem(1)->text(3), "4.5");
    EXPECT_EQ(view->topLevelItem(1)->text(5), "Ann");
    EXPECT_EQ(view->topLevelItem(89)->text(3), "");
}

TEST_F(ListingFixture, ClicksMakeTheFileUnderThePointerCurrent)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        picture(name);
    auto window = startIn(true);
    window->LEADImgList1_MouseDown(Qt::LeftButton, 2);
    EXPECT_EQ(globals().gCurrentItemIndex, 2);
    EXPECT_EQ(globals().gsCurrentFile, photos() + "c.jpg");
    EXPECT_EQ(window->infoPanel()->content().title, "c.jpg");
    // An index of -1 stands for a click beside the items: the index follows it, but the current
    // file stays c.jpg.
    window->LEADImgList1_MouseDown(Qt::LeftButton, -1);
    EXPECT_EQ(globals().gCurrentItemIndex, -1);
    EXPECT_EQ(globals().gsCurrentFile, photos() + "c.jpg");
    // The right button changes neither value, so the index is still the -1 of the step before and
    // not 0.
    window->LEADImgList1_MouseDown(Qt::RightButton, 0);
    EXPECT_EQ(globals().gCurrentItemIndex, -1);
    EXPECT_EQ(globals().gsCurrentFile, photos() + "c.jpg");

    ASSERT_TRUE(list(*window, 0));
    window->lvSelected_MouseDown(Qt::LeftButton, 1);
    EXPECT_EQ(globals().gCurrentItemIndex, 1);
    EXPECT_EQ(globals().gsCurrentFile, photos() + "b.jpg");
    // The panel's text is read after the click has returned, so the test waits for the reading to
    // end, for at most 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->panelReading(); }, 30000));
    EXPECT_TRUE(window->infoPanel()->descriptionBox()->toPlainText().startsWith("--------------- Image Description"));
}

// With the tree showing files, a picked file becomes current without a listing and a
// double click on it opens it; a folder is listed as always.
TEST_F(ListingFixture, TreeShowingFilesMakesAPickedFileCurrent)
{
    picture("a.jpg");
    const QString b = picture("b.jpg");
    QStringList opened;
    auto window = startIn(true);
    // After start-up, which registers the program's own tools.
    ToolDispatch::instance().registerImageTool(0, [&](const QString& f) { opened << f; });
    const QStringList listed = window->lbFilTiffs();
    // While the tree shows folders alone, a double click in it must not open the current file.
    window->tvExplore_DblClick();
    EXPECT_TRUE(opened.isEmpty());

    auto* showAll = window->findChild<QAction*>("mnuShowAll");
    EXPECT_FALSE(showAll->isVisible());
    showAll->setChecked(true);
    EXPECT_TRUE(window->folderTree()->showFiles());
    window->tvExplore_NodeClick(b, "b.jpg");
    EXPECT_EQ(window->statusPanelText(4), "File: " + b);
    EXPECT_EQ(globals().gsCurrentFile, b);
    // For a picked file the path setting holds the file itself, not its folder, while the path
    // list keeps the earlier listing. The file also goes to the top of the folder history.
    EXPECT_EQ(globals().gsPath, b);
    EXPECT_EQ(window->lbFilTiffs(), listed);
    EXPECT_EQ(window->infoPanel()->content().title, "b.jpg");
    EXPECT_EQ(window->folderHistory()->findText(b), 0);
    window->tvExplore_DblClick();
    EXPECT_EQ(opened, QStringList({b}));

    showAll->setChecked(false);
    EXPECT_FALSE(window->folderTree()->showFiles());
    QString folder = photos();
    // The folder is passed without its closing slash, and the window must add it again: gsPath has
    // to equal photos(), which ends in one.
    folder.chop(1);
    window->tvExplore_NodeClick(folder, "photos");
    ASSERT_TRUE(finishListing(*window));
    EXPECT_EQ(globals().gsPath, photos());
    EXPECT_EQ(window->statusPanelText(4), photos());
    EXPECT_EQ(window->lbFilTiffs(), listed);
    EXPECT_EQ(window->infoPanel()->content().title, "a.jpg");
    window->tvExplore_DblClick();
    // The double click now falls on a folder, so the count stays at the one file opened before.
    EXPECT_EQ(opened.size(), 1);
    // The registered handler refers to the local list above, so it is removed before that list is
    // destroyed.
    ToolDispatch::instance().clear();
}

// With sub-folders included, a thumbnail's caption no longer names its file inside the
// current folder: the item's own path does.
TEST_F(ListingFixture, PathListComesFromTheItemsNotFromFolderAndCaption)
{
    store->set("Settings", "LEADThumb1.IncludeSubDirectories", "True");
    picture("a.jpg");
    picture("sub/a.jpg");
    auto window = startIn(true);
    EXPECT_EQ(window->lbFilTiffs(), QStringList({photos() + "a.jpg", photos() + "sub/a.jpg"}));
    // The second item must give the path in the sub-folder. Joining the current folder and the
    // caption would give the first photo again.
    window->LEADImgList1_MouseDown(Qt::LeftButton, 1);
    EXPECT_EQ(globals().gsCurrentFile, photos() + "sub/a.jpg");
}

TEST_F(ListingFixture, RebuildingAThumbnailThatNoLongerLoadsKeepsTheListsAligned)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        picture(name);
    auto window = startIn(true);
    window->LEADImgList1_MouseDown(Qt::LeftButton, 1);
    // Cutting b.jpg to zero bytes leaves a file that exists but cannot be decoded, and it is the
    // current item when its thumbnail is rebuilt.
    QFile(photos() + "b.jpg").resize(0);
    window->UpdateImageInImageList();
    EXPECT_EQ(window->thumbnailView()->paths(), window->lbFilTiffs());
    // The item keeps its place even without a picture. Removing it from the view alone would shift
    // c.jpg to row 1 there and leave it at row 2 in the path list.
    EXPECT_EQ(window->thumbnailView()->count(), 3);

    // This time the file loads again with another shape, and the rebuilt item must still be
    // selected.
    picture("c.jpg", 400, 200);
    window->LEADImgList1_MouseDown(Qt::LeftButton, 2);
    window->UpdateImageInImageList();
    EXPECT_EQ(window->thumbnailView()->paths(), window->lbFilTiffs());
    EXPECT_TRUE(window->thumbnailView()->item(2)->isSelected());
}

TEST_F(ListingFixture, DoubleClickDispatchesByFileType)
{
    picture("a.jpg");
    textFile("b.ifl");
    textFile("c.avi");
    textFile("d.ly2");
    QStringList calls;
    ToolDispatch& dispatch = ToolDispatch::instance();
    platform::FakeShell shell;
    auto window = startIn(false);
    // After start-up, which registers the program's own tools.
    dispatch.registerImageTool(0, [&](const QString& f) { calls << "tool0 " + f; });
    dispatch.registerTarget(OpenTarget::PhotoAlbum, [&](const QString& f) { calls << "album " + f; });
    dispatch.registerTarget(OpenTarget::MediaPlayer, [&](const QString& f) { calls << "player " + f; });
    dispatch.registerTarget(OpenTarget::PrintSetup, [&](const QString& f) { calls << "print " + f; });
    const QStringList rows = window->lbFilTiffs();
    ASSERT_EQ(rows.size(), 4);
    for (int row = 0; row < 4; ++row) {
        // The double click handler takes no row: it opens the current file, so the press that
        // comes before it in real use has to be made first.
        window->lvSelected_MouseDown(Qt::LeftButton, row);
        window->lvSelected_DblClick();
    }
    // With the video tool set to "1" the same .avi file goes to the desktop shell and not to the
    // player. It therefore appears once in the calls and once in the shell's list.
    globals().gsVideoTool = QStringLiteral("1");
    window->lvSelected_MouseDown(Qt::LeftButton, 2);
    window->lvSelected_DblClick();
    // The handlers write into a local list, so they are taken out of the shared dispatch before
    // the test ends.
    dispatch.clear();
    EXPECT_EQ(calls,
              QStringList({"tool0 " + photos() + "a.jpg", "album " + photos() + "b.ifl", "player " + photos() + "c.avi",
                           "print " + photos() + "d.ly2"}));
    EXPECT_EQ(shell.opened, QStringList({photos() + "c.avi"}));
}

} // namespace
