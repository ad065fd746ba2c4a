// A choice the user makes while a listing runs: the listing's end keeps it, a file command
// acts on the files chosen when it was given however long its box stays up, and the Esc
// that answers "Delete Files?" does not also stop the listing.
#include <QAction>
#include <QFile>
#include <QScrollBar>
#include <atomic>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "ViewGestures.h"
#include "browser/commands/FileOperationDialogs.h"
#include "browser/commands/MainCommands.h"
#include "platform/shell/KeyState.h"
#include "platform/ui/MessageBoxes.h"
#include "support/QtPrinters.h"

using namespace browser;

namespace {

constexpr int kPhotos = 53;   // a1, b2, c3 and fifty more
constexpr int kHeldAt = 45;   // the listing waits at this file (past the details' first rows)
constexpr int kChosenRow = 2; // c3.jpg

// A box the user leaves up: `whileUp` runs in its own loop, as a modal box's loop runs the
// window's events, before the scripted answer.
struct WaitingBoxes : platform::ScriptedMessageBoxes
{
    std::function<void()> whileUp;
    using ScriptedMessageBoxes::inform;
    QMessageBox::StandardButton ask(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        if (auto wait = std::exchange(whileUp, nullptr))
            wait();
        return ScriptedMessageBoxes::ask(parent, title, text, buttons, defaultButton);
    }
};

struct WaitingDialogs : commands::ScriptedFileOperationDialogs
{
    std::function<void()> whileUp;
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& startFolder) override
    {
        if (auto wait = std::exchange(whileUp, nullptr))
            wait();
        return ScriptedFileOperationDialogs::chooseFolder(parent, caption, startFolder);
    }
};

// Esc as the display tells it: held from the press the test makes until it lets go.
struct HeldEscape : platform::HeldKeys
{
    std::atomic<bool>* held = nullptr;
    bool escapeHeld() override { return *held; }
};

struct ListingChoiceFixture : ::testing::Test, MainWindowFixture
{
    WaitingBoxes boxes;
    WaitingDialogs dialogs;
    std::atomic<bool> escHeld{false};
    std::unique_ptr<platform::KeyState> keys;
    ListingGate gate;
    std::unique_ptr<frmBrowserMain> window;

    ListingChoiceFixture()
    {
        auto held = std::make_unique<HeldEscape>();
        held->held = &escHeld;
        keys = platform::MakeDesktopKeyState(std::move(held));
        platform::installKeyState(keys.get());
    }
    ~ListingChoiceFixture() override
    {
        gate.release();
        window.reset();
        platform::installKeyState(nullptr);
    }

    // The folder's photos in listing order: a1.jpg, b2.jpg, c3.jpg, p00.jpg ...
    QStringList folderOfPhotos(const QString& name)
    {
        QStringList paths;
        for (const char* first : {"a1", "b2", "c3"})
            paths << picture(QStringLiteral("%1/%2.jpg").arg(name, QLatin1String(first)));
        for (int i = 0; paths.size() < kPhotos; ++i)
            paths << picture(QStringLiteral("%1/p%2.jpg").arg(name).arg(i, 2, 10, QLatin1Char('0')));
        return paths;
    }

    void startIn(bool thumbnails)
    {
        store->set("Globals", "gsPath", root.filePath("home") + "/");
        store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", thumbnails ? "True" : "False");
        window = start();
        if (!thumbnails) {
            window->findChild<QAction*>("mnuMainViewTileBoxTileFilename3")->trigger(); // the report
            finishListing(*window);
        }
    }

    // Lists the folder with its listing held at file kHeldAt, and waits for the chosen row.
    bool listHeld(const QStringList& paths)
    {
        gate.close();
        const auto holdAt = [this](int index) {
            if (index >= kHeldAt)
                gate.wait();
        };
        window->thumbnailSource()->setWorkHook([holdAt](int index, int) { holdAt(index); });
        window->setRowReadHook([holdAt, paths](const QString& path) { holdAt(int(paths.indexOf(path))); });
        globals().gsPath = paths.first().section('/', 0, -2) + '/';
        window->BrowseImages(window->thumbnailMode() ? 1 : 0);
        if (!until([&] { return HighlightablePaths().size() > kChosenRow; }) || !window->listingRunning())
            return false;
        // The thumbnails follow the listing down: the user scrolls back to the first files.
        ViewDrawing(*window)->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        return true;
    }

    QStringList HighlightablePaths() const
    {
        return window->thumbnailMode() ? window->thumbnailView()->paths() : window->detailView()->paths();
    }

    // The box stays up until the listing has ended behind it.
    void untilListingEnds()
    {
        gate.release();
        finishListing(*window);
    }

    void choose(const char* command)
    {
        QAbstractItemView& view = *ViewDrawing(*window);
        ClickRow(view, kChosenRow, Qt::LeftButton);
        ClickRow(view, kChosenRow, Qt::RightButton);
        window->findChild<QAction*>(command)->trigger();
    }

    bool untilOperationEnds()
    {
        return until([&] { return !window->commands()->fileOperationRunning(); }) && finishListing(*window);
    }
};

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct CommandCase
{
    const char* command;
    bool targetGetsIt;  // Copy To, Move To
    bool sourceKeepsIt; // Copy To
};

// The user clicks c3.jpg while the listing runs and gives a command from the pop-up menu;
// its box stays up until the listing has ended. The command acts on c3.jpg alone, and
// Move To leaves the target folder's own a1.jpg alone.
TEST_F(ListingChoiceFixture, ACommandGivenDuringAListingActsOnTheFileChosenThen)
{
    const CommandCase cases[]
        = {{"mnuPopDelete", false, false}, {"mnuPopCopy", true, true}, {"mnuPopMove", true, false}};
    int n = 0;
    for (bool thumbnails : {true, false}) {
        startIn(thumbnails);
        for (const CommandCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.command << (thumbnails ? " in thumbnails" : " in details"));
            const QString name = QStringLiteral("case%1").arg(n++);
            const QStringList paths = folderOfPhotos(name);
            const QString target = photos() + name + "-target/";
            QDir().mkpath(target);
            const QString targetsOwn = textFile(name + "-target/a1.jpg", "the target's own a1");
            const QByteArray chosenBytes = Bytes(paths[kChosenRow]);
            ASSERT_TRUE(listHeld(paths));
            boxes.answers = {QMessageBox::Yes};
            boxes.whileUp = [this] { untilListingEnds(); };
            dialogs.answers = {target};
            dialogs.whileUp = [this] { untilListingEnds(); };
            choose(c.command);
            ASSERT_TRUE(untilOperationEnds());

            for (int i = 0; i < paths.size(); ++i)
                EXPECT_EQ(QFile::exists(paths[i]), i != kChosenRow || c.sourceKeepsIt) << paths[i].toStdString();
            EXPECT_EQ(Bytes(targetsOwn), "the target's own a1");
            EXPECT_EQ(Bytes(target + "c3.jpg"), c.targetGetsIt ? chosenBytes : QByteArray());
            EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), c.targetGetsIt ? 2 : 1);
        }
    }
}

// The listing's end leaves the user's choice highlighted and current.
TEST_F(ListingChoiceFixture, TheListingsEndKeepsTheChoiceMadeDuringIt)
{
    for (bool thumbnails : {true, false}) {
        SCOPED_TRACE(thumbnails);
        startIn(thumbnails);
        const QStringList paths = folderOfPhotos(thumbnails ? "t" : "d");
        ASSERT_TRUE(listHeld(paths));
        ClickRow(*ViewDrawing(*window), kChosenRow, Qt::LeftButton);
        untilListingEnds();
        EXPECT_EQ(window->lbFilTiffs(), paths);
        EXPECT_EQ(HighlightedPaths(*window), QStringList{paths[kChosenRow]});
        EXPECT_EQ(globals().gsCurrentFile, paths[kChosenRow]);
        EXPECT_EQ(globals().gCurrentItemIndex, kChosenRow);

        // Nobody chose during the next listing: its end chooses the first file.
        ASSERT_TRUE(list(*window, thumbnails ? 1 : 0));
        EXPECT_EQ(HighlightedPaths(*window), QStringList{paths.first()});
        EXPECT_EQ(globals().gsCurrentFile, paths.first());
        EXPECT_EQ(globals().gCurrentItemIndex, 0);
    }
}

// "Delete Files?" answered with Esc, held down as the box closes, while the listing goes
// on: inside the box's own loop, or after it. The listing is whole and nothing is deleted.
TEST_F(ListingChoiceFixture, TheEscThatAnswersDeleteFilesDoesNotStopTheListing)
{
    int n = 0;
    for (bool thumbnails : {true, false}) {
        startIn(thumbnails);
        for (bool listingEndsInsideTheBox : {true, false}) {
            SCOPED_TRACE(testing::Message() << "thumbnails " << thumbnails << ", inside " << listingEndsInsideTheBox);
            const QStringList paths = folderOfPhotos(QStringLiteral("esc%1").arg(n++));
            ASSERT_TRUE(listHeld(paths));
            boxes.texts.clear();
            QWidget box; // stands for the question's window, which takes the Esc
            boxes.whileUp = [&] {
                escHeld = true;
                QTest::keyClick(&box, Qt::Key_Escape);
                if (listingEndsInsideTheBox)
                    untilListingEnds();
            };
            choose("mnuPopDelete");
            untilListingEnds();
            escHeld = false;
            ASSERT_TRUE(untilOperationEnds());
            EXPECT_EQ(boxes.texts, QStringList{"Delete Files?"});
            EXPECT_EQ(window->lbFilTiffs(), paths);
            EXPECT_EQ(window->statusPanelText(3), QStringLiteral("Total Images = %1").arg(kPhotos));
            for (const QString& path : paths)
                EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            EXPECT_EQ(globals().gsCurrentFile, paths[kChosenRow]);
        }
    }
}

} // namespace
