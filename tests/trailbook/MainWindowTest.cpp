// The main window over scripted dialogs: caption, placement, buttons, the list widget,
// and the hosted controls registered on a fresh account.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

#include "markers/MarkerListFile.h"
#include "platform/component/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "support/TempUserDirs.h"
#include "trailbook/dialogs/MarkerFormLogic.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/HostedControls.h"
#include "trailbook/window/MapViews.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/MarkerFileCommands.h"
#include "trailbook/window/frmMain.h"

using namespace trailbook;

namespace {

// A window from open() is handed these same fixture members, so a second window in one test starts
// from what the first one stored in settings and state.
class MainWindowTest : public ::testing::Test
{
protected:
    TempUserDirs dirs;
    QTemporaryDir work;
    // Declared after work, because its path is built from that directory; swapping the two would
    // use work before it is constructed.
    platform::SettingsStore settings{work.filePath(QStringLiteral("Trailbook.ini"))};
    TrailbookState state;
    ScriptedDialogs dialogs;
    platform::ScriptedFileDialogs files;
    platform::ScriptedMessageBoxes boxes;
    MapViews maps;

    // Runs the load step by hand after construction, so callers get a window that has already read
    // its placement and arguments. Unless a test passes controls, the window is given a null
    // pointer for them.
    std::unique_ptr<frmMain> open(const QStringList& arguments = {}, HostedControls* controls = nullptr)
    {
        auto window = std::make_unique<frmMain>(MainWindowServices{state, dialogs, boxes, settings, maps, controls});
        window->MDIForm_Load(arguments);
        return window;
    }
    // Looks a widget up by type and object name together. findChild returns null when either
    // differs, so renaming a widget in the window means changing the names passed here.
    template <typename T> static T* child(QWidget* window, const char* name)
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(MainWindowTest, FirstStartStandsAtTheDefaultsAndStoresItsPlaceInTwips)
{
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Trailbook - Kestrane Software"));
    EXPECT_EQ(window->pos(), QPoint(1, 1));
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_EQ(child<QLabel>(window.get(), "LabelCenterName")->text(), QStringLiteral("Pittsburgh"));
    EXPECT_EQ(child<QLabel>(window.get(), "LabelCenterLat")->text(), QStringLiteral("40.44162"));
    EXPECT_EQ(child<QLabel>(window.get(), "LabelMarkerName")->text(), QStringLiteral("Marker Name:"));
    EXPECT_FALSE(child<QPushButton>(window.get(), "CmdSaveList")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(window.get(), "CmdLoadList")->isEnabled());
    // These values differ from the defaults, so the second window can match them only by reading
    // back what the close stored.
    window->move(30, 45);
    window->resize(700, 500);
    window->close();
    // Stored at 15 twips to the pixel: 30 * 15 = 450 for the left edge and 700 * 15 = 10500 for
    // the width.
    EXPECT_EQ(settings.get(QStringLiteral("Settings"), QStringLiteral("MainLeft")), QStringLiteral("450"));
    EXPECT_EQ(settings.get(QStringLiteral("Settings"), QStringLiteral("MainWidth")), QStringLiteral("10500"));
    auto again = open();
    EXPECT_EQ(again->pos(), QPoint(30, 45));
    EXPECT_EQ(again->size(), QSize(700, 500));
}

TEST_F(MainWindowTest, NonNumberPlacementFallsBackToTheDefault)
{
    settings.set(QStringLiteral("Settings"), QStringLiteral("MainWidth"), QStringLiteral("wide"));
    // Width and height fall back separately: "wide" gives the default 800, while 7500 / 15 = 500
    // is still honoured.
    settings.set(QStringLiteral("Settings"), QStringLiteral("MainHeight"), QStringLiteral("7500"));
    auto window = open();
    EXPECT_EQ(window->size(), QSize(800, 500));
}

TEST_F(MainWindowTest, PhotoArgumentsShowInTheCentreBar)
{
    // The path is split at its last slash: the label takes the file name, and the default folder
    // keeps the rest with its slash and its space. The latitude is shown rounded to five decimals,
    // 40.441617 becoming 40.44162.
    auto window = open({QStringLiteral("/p/My Trip/img.jpg"), QStringLiteral("40.441617"), QStringLiteral("-79.9"),
                        QStringLiteral("1200")});
    EXPECT_EQ(child<QLabel>(window.get(), "LabelCenterName")->text(), QStringLiteral("img.jpg"));
    EXPECT_EQ(child<QLabel>(window.get(), "LabelCenterLat")->text(), QStringLiteral("40.44162"));
    EXPECT_EQ(state.gsDefaultFolder, QStringLiteral("/p/My Trip/"));
}

TEST_F(MainWindowTest, KeyboardSelectionSetsTheButtons)
{
    auto window = open();
    // Added in the opposite of sorted order: the list ignores case, so "a" must come out in row 0
    // and "B" in row 1.
    for (const char* name : {"B", "a"}) {
        // Each scripted step plays the user in one marker form: it fills the fields and returns
        // true for OK. The lambda copies the name pointer because it runs later, when the button
        // is clicked.
        dialogs.markerSteps.push_back([name](MarkerFields& f) {
            f.name = QString::fromLatin1(name);
            return true;
        });
        child<QPushButton>(window.get(), "CmdMarkerAdd")->click();
    }
    auto* list = child<QListView>(window.get(), "ListMarkers");
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("a"));
    // Adding a marker leaves it selected by itself, which is what Edit needs. Once both rows are
    // selected Edit goes off, while Delete and Save stay on.
    EXPECT_TRUE(child<QPushButton>(window.get(), "CmdMarkerEdit")->isEnabled());
    list->selectAll();
    EXPECT_FALSE(child<QPushButton>(window.get(), "CmdMarkerEdit")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(window.get(), "CmdMarkerDelete")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(window.get(), "CmdSaveList")->isEnabled());
    EXPECT_EQ(child<QLabel>(window.get(), "LabelNumMarkers")->text(), QStringLiteral("2 Markers"));
    // A double-click on a row centres on that marker.
    window->show();
    const QModelIndex b = list->model()->index(1, 0);
    // The plain click first reduces the selection from both rows to "B", which is why Edit is
    // enabled again at the end.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(b).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(b).center());
    EXPECT_EQ(child<QLabel>(window.get(), "LabelCenterName")->text(), QStringLiteral("B"));
    EXPECT_TRUE(child<QPushButton>(window.get(), "CmdMarkerEdit")->isEnabled());
}

TEST_F(MainWindowTest, LargeListFillsTheListWidget)
{
    std::vector<markers::MarkerRecord> records(3000);
    QStringList sorted;
    for (size_t i = 0; i < records.size(); ++i) {
        // Mixed case, so that the rows show the list's own order ("apple" before "Zebra").
        records[i].Name = QStringLiteral("%1ark%2").arg(i % 2 ? QLatin1Char('m') : QLatin1Char('M')).arg(i);
        sorted << records[i].Name;
    }
    // The names differ in their numbers, so ignoring case gives no ties and there is one correct
    // order. It is text order: "mark10" comes before "mark2".
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const QString path = work.filePath(QStringLiteral("big.txt"));
    ASSERT_TRUE(markers::markerfile::Save(path, records));
    auto window = open();
    files.answers = {path};
    window->markerFiles().CmdLoadList_Click();
    auto* list = child<QListView>(window.get(), "ListMarkers");
    // The load goes on in the event loop after the command returns, so the row count has to be
    // waited for before the rows are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 3000; }, 30000));
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shown << list->model()->index(row, 0).data().toString();
    EXPECT_EQ(shown, sorted);
    // The selection goes to the last record of the file, not to the last row. In text order the
    // last row is "mark999", and "mark2999" stands well above it.
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().data().toString(), QStringLiteral("mark2999"));
    EXPECT_EQ(list->currentIndex(), selected.front());
    EXPECT_EQ(child<QLabel>(window.get(), "LabelCenterName")->text(), QStringLiteral("mark2999"));
}

// A list far longer than the markers it may hold (its whole text is read to tell UTF-8 from
// Windows-1252) is read while the window answers: its longest wait, measured with a clock
// from the command to the list shown, stays under half a second. A marker added meanwhile
// waits: the list holds the file's markers alone.
TEST_F(MainWindowTest, ALongListIsReadWhileTheWindowAnswers)
{
    // One record more than the cap of 32767, so the names run to Mark32767 and the last one kept
    // must be Mark32766.
    std::vector<markers::MarkerRecord> records(size_t(markers::kMaxMarkers) + 1);
    for (size_t i = 0; i < records.size(); ++i)
        records[i].Name = QStringLiteral("Mark%1").arg(i);
    const QByteArray head = markers::markerfile::Encode(records);
    const QString path = work.filePath(QStringLiteral("long.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
        // Written in pieces of 1 MiB, so the test does not hold the whole 250 MiB in memory
        // itself.
        const QByteArray tail(1 << 20, 'x');
        for (int mb = 0; mb < 250; ++mb)
            ASSERT_EQ(file.write(tail), tail.size());
    }
    auto window = open();
    files.answers = {path};
    boxes.answers = {QMessageBox::Ok};
    // Queued so that an add that did run would have a form to fill, and would show up both in the
    // dialogs and in the list.
    dialogs.markerSteps.push_back([](MarkerFields& f) {
        f.name = QStringLiteral("Meanwhile");
        return true;
    });
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    // Keeps the longest gap between two calls. The timer ticks only while events are handled, so a
    // blocked window makes the next tick late: ticks at 100 ms and 340 ms count as a wait of 240
    // ms.
    const auto look = [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    };
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, look);
    ticks.start(5);
    // Started right before the command, so that last = 0 stands for the moment the command begins.
    clock.start();
    window->markerFiles().CmdLoadList_Click();
    // Called by hand to count the time spent inside the command itself, during which a blocked
    // event loop would deliver no tick.
    look();
    window->markers().CmdMarkerAdd_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.gMarkers.count() == markers::kMaxMarkers; }, 120000));
    // Closes the final gap, from the last tick to the moment the list is full.
    look();
    std::printf("a list of %lld MB: the window's longest wait %lld ms\n",
                static_cast<long long>(QFileInfo(path).size() >> 20), static_cast<long long>(longest));
    EXPECT_LT(longest, 500);
    EXPECT_EQ(state.gMarkers.at(markers::kMaxMarkers - 1).Name, QStringLiteral("Mark32766"));
    EXPECT_EQ(boxes.texts.size(), 1u); // the list is too long: the first markers are read
    EXPECT_FALSE(dialogs.shown.contains(QStringLiteral("Add Marker")));
}

TEST_F(MainWindowTest, BundledControlsAreRegisteredAtFirstStart)
{
    HostedControls controls(QStringLiteral(LUMORA_PROGRAM_DIR));
    EXPECT_TRUE(controls.ensureRegistered().isEmpty());
    // A registry object of the test's own, so the keys are looked up apart from the HostedControls
    // object that registered them.
    platform::component::ComponentRegistry registry;
    for (const auto* c : {&HostedControls::kTessel, &HostedControls::kMarkwell, &HostedControls::kPlacefind})
        EXPECT_TRUE(registry.keyExists(c->progId)) << c->progId.toStdString();
    auto markwell = controls.create(HostedControls::kMarkwell, {{QStringLiteral("ComMask"), 15}});
    ASSERT_TRUE(markwell) << controls.lastError().toStdString();
    // The property is read back in two steps, name to id and then id to value. A failed lookup
    // ends the test, since the read would have no valid id. The 15 expected is the value handed
    // over at creation.
    platform::component::DispId comMask = 0;
    ASSERT_FALSE(platform::component::Failed(markwell->GetIDsOfNames(QStringLiteral("ComMask"), &comMask)));
    QVariant value;
    markwell->getProperty(comMask, &value);
    EXPECT_EQ(value.toInt(), 15);
    EXPECT_TRUE(controls.create(HostedControls::kPlacefind));
    EXPECT_TRUE(controls.create(HostedControls::kTessel));
}
