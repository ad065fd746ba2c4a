#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/views/ThumbnailView.h"
#include "support/QtPrinters.h"

using namespace browser;

namespace {

struct FolderBoxFixture : ::testing::Test, MainWindowFixture
{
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
    QComboBox* box = window->folderHistory();
    const int index = box->findText(photos());
    ASSERT_GE(index, 0);
    listings = 0;
    emit box->activated(index);
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(globals().gsPath, photos());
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
