// Listings of folders of many small files: the window keeps answering, and Esc is read from
// the desktop's key state without waiting on the display for every file.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/views/ThumbnailView.h"
#include "platform/shell/KeyState.h"
#include "platform/ui/MessageBoxes.h"
#include "support/TimerWaits.h"

using namespace browser;

namespace {

constexpr int kHugeFolder = 10000; // 100,000 measured by hand; this keeps the test short

// The display's held keys as a test scripts them: each read is counted with the time it
// came, and Esc reads as held from the chosen read on (0: never).
struct CountedHeldKeys : platform::HeldKeys
{
    QElapsedTimer clock;
    QList<qint64> readsAt;
    int heldFromRead = 0;

    CountedHeldKeys() { clock.start(); }
    bool escapeHeld() override
    {
        readsAt.append(clock.elapsed());
        return heldFromRead > 0 && readsAt.size() >= heldFromRead;
    }
};

// The desktop's key state over counted held keys, installed for the test's lifetime.
struct InstalledDesktopKeys
{
    CountedHeldKeys* held = new CountedHeldKeys;
    std::unique_ptr<platform::KeyState> keys = platform::MakeDesktopKeyState(std::unique_ptr<CountedHeldKeys>(held));

    InstalledDesktopKeys() { platform::installKeyState(keys.get()); }
    ~InstalledDesktopKeys() { platform::installKeyState(nullptr); }
};

// A notice that tells how many cells the listing still had to hand over when it came.
struct CountingBoxes : platform::ScriptedMessageBoxes
{
    std::function<int()> pendingNow;
    QList<int> pendingAtNotice;

    using ScriptedMessageBoxes::inform;
    void inform(QWidget* parent, const QString& title, const QString& text, platform::BoxIcon icon) override
    {
        ScriptedMessageBoxes::inform(parent, title, text, icon);
        pendingAtNotice.append(pendingNow ? pendingNow() : -1);
    }
};

struct LargeFolderFixture : ::testing::Test, MainWindowFixture
{
    CountingBoxes boxes;
    InstalledDesktopKeys desktop;

    // Empty files of a listed type: the thumbnail maker turns each down at once, so a
    // listing hands them over as fast as the window takes them.
    void emptyFiles(int count)
    {
        for (int i = 0; i < count; ++i) {
            QFile file(photos() + QStringLiteral("e%1.jpg").arg(i, 6, 10, QLatin1Char('0')));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    std::unique_ptr<frmBrowserMain> startOnPhotos()
    {
        store->set("Globals", "gsPath", root.filePath("home") + "/");
        auto window = start();
        globals().gsPath = photos();
        boxes.pendingNow = [view = window->thumbnailView()] { return view->pendingCount(); };
        return window;
    }
};

// 20,000 files asked about one by one still read the display at most once a frame.
TEST_F(LargeFolderFixture, ThousandsOfFilesReadTheHeldKeysAtMostOnceAFrame)
{
    emptyFiles(20000);
    auto window = startOnPhotos();
    desktop.held->readsAt.clear();
    QElapsedTimer listing;
    listing.start();
    ASSERT_TRUE(list(*window, 1));
    const qint64 took = listing.elapsed();
    const QList<qint64>& reads = desktop.held->readsAt;
    ASSERT_FALSE(reads.isEmpty());
    EXPECT_LE(reads.size(), took / platform::kHeldKeysReadMs + 1) << "in " << took << " ms";
    for (int i = 1; i < reads.size(); ++i)
        ASSERT_GE(reads[i] - reads[i - 1], platform::kHeldKeysReadMs) << "reads " << i - 1 << " and " << i;
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// Esc held down, as the display tells it, still stops such a listing part-way, as does a
// press that came through the window's queue.
TEST_F(LargeFolderFixture, EscStillStopsTheListingOfThousandsOfFiles)
{
    emptyFiles(20000);
    auto window = startOnPhotos();
    desktop.held->readsAt.clear();
    desktop.held->heldFromRead = 2;
    ASSERT_TRUE(list(*window, 1));
    EXPECT_EQ(boxes.texts, QStringList({"Browsing Directory Canceled."}));
    EXPECT_EQ(desktop.held->readsAt.size(), 2);
    ASSERT_EQ(boxes.pendingAtNotice.size(), 1);
    EXPECT_GT(boxes.pendingAtNotice.first(), 0) << "the listing had ended before the Esc";
    EXPECT_EQ(window->thumbnailView()->pendingCount(), 0);

    // The second time Esc comes as a key press once the folder is read and its cells wait.
    desktop.held->heldFromRead = 0;
    window->BrowseImages(1);
    ASSERT_TRUE(untilFolderRead(*window));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window->thumbnailView(), &press);
    ASSERT_TRUE(finishListing(*window));
    EXPECT_EQ(boxes.texts.size(), 2);
    ASSERT_EQ(boxes.pendingAtNotice.size(), 2);
    EXPECT_GT(boxes.pendingAtNotice.last(), 0) << "the listing had ended before the Esc";
}

// A folder of many empty files: the window answers within half a second all the way, as
// the listing starts, hands over its files, and is cut short by Esc or by the next listing.
TEST_F(LargeFolderFixture, TheWindowAnswersThroughoutTheListingOfAHugeFolder)
{
    emptyFiles(kHugeFolder);
    auto window = startOnPhotos();
    {
        testkit::LongestTimerWait hold;
        ASSERT_TRUE(list(*window, 1));
        EXPECT_LT(hold.ms(), 500) << "listed to its end";
    }
    {
        testkit::LongestTimerWait hold;
        window->BrowseImages(1);
        ASSERT_TRUE(untilFolderRead(*window));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window->thumbnailView(), &press);
        ASSERT_TRUE(finishListing(*window));
        EXPECT_EQ(boxes.texts, QStringList({"Browsing Directory Canceled."}));
        EXPECT_LT(hold.ms(), 500) << "stopped by Esc";
    }
    {
        testkit::LongestTimerWait hold;
        window->BrowseImages(1);
        ASSERT_TRUE(untilFolderRead(*window));
        window->BrowseImages(1); // the next listing takes over
        ASSERT_TRUE(finishListing(*window));
        EXPECT_LT(hold.ms(), 500) << "taken over by the next listing";
    }
}

// The cells of 100,000 files come a few thousand a turn, in order, the window's timers (a
// progress bar, a key poll) getting in between the turns all the while; a file handed over
// before its cell was made takes none.
TEST(LargeFolderCells, AHundredThousandPendingCellsComeWithoutHoldingTheWindow)
{
    ThumbnailView view;
    view.resize(800, 600);
    view.show();
    QStringList paths;
    for (int i = 0; i < 100000; ++i)
        paths << QStringLiteral("/photos/e%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
    // Each turn of making cells costs the window 20 ms more, so the 50 turns take a second
    // or more on any machine: turns chained so that the timers wait for the last cell would
    // hold them twice the bound or more, and one turn stays far inside it. A turn ends when
    // the event loop serves its queue again.
    bool inTurn = false;
    QObject::connect(view.model(), &QAbstractItemModel::rowsInserted, &view, [&view, &inTurn] {
        if (std::exchange(inTurn, true))
            return;
        testkit::SpinMicroseconds(20000);
        QMetaObject::invokeMethod(
            &view, [&inTurn] { inTurn = false; }, Qt::QueuedConnection);
    });
    testkit::LongestTimerWait hold;
    view.addPendingCells(paths);
    EXPECT_LT(view.pendingCount(), 10000) << "every cell was made at once";
    view.dropFirstPending();
    QDeadlineTimer bound(120000);
    while (view.pendingCount() < int(paths.size()) - 1 && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    RecordProperty("longestTimerWaitMs", int(hold.ms()));
    EXPECT_LT(hold.ms(), 500);
    QObject::disconnect(view.model(), &QAbstractItemModel::rowsInserted, &view, nullptr);
    ASSERT_EQ(view.count(), paths.size() - 1);
    EXPECT_EQ(view.pathAt(0), paths.at(1));
    EXPECT_EQ(view.pathAt(view.count() - 1), paths.last());

    // Handed over faster than the cells are made: the files handed take no cell.
    view.clear();
    view.addPendingCells(paths.mid(0, 5000));
    while (view.pendingCount() > 0)
        view.dropFirstPending();
    view.placeListed(0, QImage(), QStringLiteral("e002000.jpg"), paths.at(2000));
    ASSERT_TRUE(QTest::qWaitFor([&view] { return view.pendingCount() == 5000 - 2001; }, 10000));
    EXPECT_EQ(view.count(), 5000 - 2000);
    EXPECT_EQ(view.pathAt(0), paths.at(2000));
    EXPECT_EQ(view.pathAt(1), paths.at(2001));
    EXPECT_EQ(view.pathAt(view.count() - 1), paths.at(4999));
}

} // namespace
