#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/views/ThumbnailView.h"
#include "platform/ui/MessageBoxes.h"
#include "support/QtPrinters.h"

using namespace browser;

namespace {

struct FolderBoxFixture : ::testing::Test, MainWindowFixture
{
    platform::ScriptedMessageBoxes boxes;
    std::unique_ptr<frmBrowserMain> window;
    int listings = 0;

    void SetUp() override
    {
        picture("a.jpg");
        picture("other/b.jpg");
        store->set("Globals", "gsPath", photos());
        window = start();
        // Every thumbnail listing starts by emptying the view.
        QObject::connect(window->thumbnailView()->model(), &QAbstractItemModel::modelReset, [this] { ++listings; });
    }

    void typeAndEnter(const QString& text)
    {
        QComboBox* box = window->folderHistory();
        box->setFocus();
        box->setEditText(text);
        // The key goes where the keyboard focus really is: the box's text field.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

    /// Opens the box's list and picks the entry with the given text, as the user does
    /// with the keyboard in the open list.
    void pickFromTheList(const QString& entry)
    {
        QComboBox* box = window->folderHistory();
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); }, 5000));
        box->view()->setCurrentIndex(box->model()->index(index, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
        EXPECT_FALSE(box->view()->isVisible());
    }
};

struct EnterCase
{
    const char* what;
    const char* typed; ///< relative to the photo folder
    const char* listedFolder;
};

// One Enter lists the folder once, whether or not its text is already in the history
// and whether or not it is the folder shown.
TEST_F(FolderBoxFixture, EnterListsTheTypedFolderOnce)
{
    const EnterCase cases[] = {
        {"a new folder", "other", "other/"},
        {"the same folder, now in the history", "other/", "other/"},
        {"a folder of the history", "", ""},
        {"the folder shown", "", ""},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.what);
        listings = 0;
        QString typed = photos() + c.typed;
        typeAndEnter(typed);
        EXPECT_EQ(listings, 1);
        EXPECT_EQ(globals().gsPath.toStdString(), (photos() + c.listedFolder).toStdString());
    }
    EXPECT_EQ(window->folderHistory()->findText(photos() + "other/"), 0);
}

// A pick from the history list lists that folder once.
TEST_F(FolderBoxFixture, PickFromTheListListsOnce)
{
    typeAndEnter(photos() + "other");
    ASSERT_TRUE(finishListing(*window));
    listings = 0;
    pickFromTheList(photos());
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(globals().gsPath, photos());
}

// The box loses the focus to the first click in the window after an Enter, with its text
// now an entry of the history: that click acts on the photo clicked, and lists nothing.
TEST_F(FolderBoxFixture, TheFirstClickAfterEnterActsOnThePhotoClicked)
{
    const QStringList shot = {picture("trip/a1.jpg"), picture("trip/b2.jpg"), picture("trip/c3.jpg")};
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QComboBox* box = window->folderHistory();
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), photos() + "trip");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(finishListing(*window));
    ASSERT_EQ(window->lbFilTiffs(), shot);

    listings = 0;
    ThumbnailView* view = window->thumbnailView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(2)).center());
    ASSERT_FALSE(box->hasFocus());
    ASSERT_TRUE(finishListing(*window));
    EXPECT_EQ(listings, 0);
    EXPECT_EQ(globals().gsCurrentFile, shot[2]);
    ASSERT_EQ(view->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->item(i)->isSelected(), i == 2) << i;

    // File > Delete, Yes: the photo clicked goes, and only it.
    boxes.answers = {QMessageBox::Yes};
    QSignalSpy ended(window.get(), &frmBrowserMain::listingEnded);
    emit window->findChild<QMenu*>(QStringLiteral("mnuMainFile"))->aboutToShow();
    window->findChild<QAction*>(QStringLiteral("mnuDelete"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, 20000)); // the folder listed again
    EXPECT_EQ(boxes.texts, QStringList({"Delete Files?"}));
    EXPECT_TRUE(QFile::exists(shot[0]));
    EXPECT_TRUE(QFile::exists(shot[1]));
    EXPECT_FALSE(QFile::exists(shot[2]));
}

// A folder typed or picked from the history that does not exist lists nothing: the
// listing stays as it was, and a notice says the folder does not exist. A file's path typed
// into the box is no folder either, and does not enter the history.
TEST_F(FolderBoxFixture, AFolderThatDoesNotExistLeavesTheListingAsItIs)
{
    const QString gone = photos() + "gone/";
    ASSERT_TRUE(QDir().mkpath(gone));
    typeAndEnter(gone);
    ASSERT_TRUE(finishListing(*window));
    typeAndEnter(photos());
    ASSERT_TRUE(finishListing(*window));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    const QStringList listed = window->lbFilTiffs();
    ASSERT_EQ(listed, QStringList{photos() + "a.jpg"});

    struct Case
    {
        const char* what;
        QString folder;
        bool typed;
    };
    for (const Case& c : {Case{"typed", photos() + "nowhere", true}, Case{"picked from the history", gone, false},
                          Case{"a file typed", photos() + "a.jpg", true},
                          Case{"a file typed with a slash", photos() + "a.jpg/", true}}) {
        SCOPED_TRACE(c.what);
        listings = 0;
        boxes.texts.clear();
        if (c.typed)
            typeAndEnter(c.folder);
        else
            pickFromTheList(c.folder);
        ASSERT_TRUE(finishListing(*window));
        EXPECT_EQ(listings, 0);
        EXPECT_EQ(globals().gsPath, photos());
        EXPECT_EQ(window->lbFilTiffs(), listed);
        EXPECT_EQ(window->statusPanelText(4), photos());
        EXPECT_EQ(boxes.texts, QStringList{c.folder + "\n\nThis folder does not exist."});
        if (c.typed) {
            EXPECT_EQ(window->folderHistory()->findText(c.folder + (c.folder.endsWith('/') ? "" : "/")), -1);
        }
    }
}

// A notch of the mouse wheel over the folder box, which the user has not clicked, lists
// nothing: the box keeps its text and the listing stays as it was.
TEST_F(FolderBoxFixture, AWheelNotchOverTheBoxWithoutAClickListsNothing)
{
    typeAndEnter(photos() + "other");
    ASSERT_TRUE(finishListing(*window));
    typeAndEnter(photos());
    ASSERT_TRUE(finishListing(*window));
    QComboBox* box = window->folderHistory();
    ASSERT_GE(box->count(), 2);
    window->thumbnailView()->setFocus();
    ASSERT_FALSE(box->hasFocus());
    const QStringList listed = window->lbFilTiffs();
    listings = 0;
    const QPointF inside(box->width() / 2.0, box->height() / 2.0);
    for (const int notch : {-120, 120, 120}) {
        QWheelEvent wheel(inside, box->mapToGlobal(inside), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        ASSERT_TRUE(finishListing(*window));
    }
    EXPECT_EQ(listings, 0);
    EXPECT_EQ(globals().gsPath, photos());
    EXPECT_EQ(box->currentText(), photos());
    EXPECT_EQ(window->lbFilTiffs(), listed);
}

// At start, a stored folder that is no longer there gives way to the home folder, without
// a notice.
TEST(FolderBoxStart, AStoredFolderThatIsGoneListsTheHomeFolderAtStart)
{
    MainWindowFixture fixture;
    platform::ScriptedMessageBoxes boxes;
    fixture.store->set("Globals", "gsPath", fixture.photos() + "gone/");
    const auto window = fixture.start();
    EXPECT_EQ(globals().gsPath, fixture.root.filePath("home") + "/");
    EXPECT_EQ(window->statusPanelText(4), globals().gsPath);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// Typing the start of a folder of the history and Enter lists the folder typed: the box
// never finishes the text from its history on its own.
TEST_F(FolderBoxFixture, EnterTakesTheTextTypedNotAHistoryEntryItStartsWith)
{
    picture("trips/2004/c.jpg");
    typeAndEnter(photos() + "trips/2004/");
    ASSERT_EQ(globals().gsPath, photos() + "trips/2004/");
    window->show();
    QComboBox* box = window->folderHistory();
    box->setFocus();
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), photos() + "trips");
    EXPECT_EQ(box->currentText().toStdString(), (photos() + "trips").toStdString());
    listings = 0;
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(globals().gsPath.toStdString(), (photos() + "trips/").toStdString());
}

} // namespace
