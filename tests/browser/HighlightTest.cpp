// The highlighted photo is the one the current-file commands act on: a right click leaves
// the highlight where it was, and a key that moves the highlight makes its file current.
#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "ViewGestures.h"
#include "browser/commands/FileOperationDialogs.h"
#include "browser/commands/MainCommands.h"
#include "platform/shell/FakeKeyState.h"
#include "platform/shell/FakeShell.h"
#include "platform/ui/MessageBoxes.h"
#include "support/QtPrinters.h"

using namespace browser;

namespace {

struct ViewCase
{
    const char* name;
    const char* viewItem; // the View menu's item
    Qt::Key next;         // the arrow key to the next item
};

struct GestureCase
{
    const char* name;
    std::function<void(QAbstractItemView&, Qt::Key next)> gesture; // after a click on a1.jpg
    int highlighted;                                               // the row it leaves highlighted
};

struct HighlightFixture : ::testing::Test, MainWindowFixture
{
    platform::ScriptedMessageBoxes boxes;
    commands::ScriptedFileOperationDialogs dialogs;
    platform::FakeKeyState keys;
    platform::FakeShell shell;

    void trigger(frmBrowserMain& window, const char* name) { window.findChild<QAction*>(name)->trigger(); }
};

// After a click on a1.jpg then a gesture, the highlight and the current file agree, and
// the commands of the pop-up menu (and Enter in the thumbnails) act on that file.
TEST_F(HighlightFixture, CommandsActOnTheHighlightedFileAfterAClickAndAGesture)
{
    const ViewCase views[] = {{"thumbnails", "mnuMainViewTileBoxTileImage", Qt::Key_Right},
                              {"report", "mnuMainViewTileBoxTileFilename3", Qt::Key_Down},
                              {"large icons", "mnuMainViewTileBoxTileFilename", Qt::Key_Right}};
    const GestureCase gestures[] = {
        {"right click on c3.jpg", [](QAbstractItemView& v, Qt::Key) { ClickRow(v, 2, Qt::RightButton); }, 0},
        {"two arrow keys",
         [](QAbstractItemView& v, Qt::Key next) {
             QTest::keyClick(&v, next);
             QTest::keyClick(&v, next);
         },
         2},
        {"typed letter", [](QAbstractItemView& v, Qt::Key) { QTest::keyClick(&v, Qt::Key_C); }, 2},
    };
    store->set("Globals", "gsPath", root.filePath("home") + "/");
    auto window = start();
    window->SetImageTool(6); // the desktop's viewer: what it opens is told by the shell
    int n = 0;
    for (const ViewCase& view : views) {
        trigger(*window, view.viewItem);
        for (const GestureCase& c : gestures) {
            SCOPED_TRACE(testing::Message() << c.name << " in " << view.name);
            const QString folder = QStringLiteral("f%1/").arg(n++);
            const QStringList paths
                = {picture(folder + "a1.jpg"), picture(folder + "b2.jpg"), picture(folder + "c3.jpg")};
            globals().gsPath = photos() + folder;
            ASSERT_TRUE(list(*window, window->thumbnailMode() ? 1 : 0));
            QAbstractItemView& shown = *ViewDrawing(*window);
            ClickRow(shown, 0, Qt::LeftButton);
            c.gesture(shown, view.next);
            const QString expected = paths[c.highlighted];
            ASSERT_EQ(HighlightedPaths(*window), QStringList{expected});
            EXPECT_EQ(globals().gsCurrentFile, expected);

            shell.opened.clear();
            trigger(*window, "mnuPopWindowsDefaultViewer");
            if (window->thumbnailMode())
                QTest::keyClick(&shown, Qt::Key_Return);
            EXPECT_EQ(shell.opened, QStringList(window->thumbnailMode() ? 2 : 1, expected));
            trigger(*window, "mnuPopRename"); // the script answers Cancel
            EXPECT_EQ(dialogs.requests.value(dialogs.requests.size() - 1),
                      "rename|Rename File|" + expected.section('/', -1));
            boxes.answers = {QMessageBox::Yes};
            trigger(*window, "mnuPopDelete");
            ASSERT_TRUE(until([&] { return !window->commands()->fileOperationRunning(); }));
            ASSERT_TRUE(finishListing(*window));
            for (const QString& path : paths)
                EXPECT_EQ(QFile::exists(path), path != expected) << path.toStdString();
        }
    }
}

} // namespace
