// Open Marker List on a list of 30,000 markers through the real main window, from the
// command to the list filled and the window idle, and Save List of the same list.
//
//   QT_QPA_PLATFORM=offscreen trailbook_bench [--cpus LIST] [--rounds N]
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "bench/common/Interleaved.h"
#include "markers/MarkerListFile.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/frmMain.h"

using namespace trailbook;

namespace {

constexpr int kMarkers = 30000;
constexpr double kBoundMs = 100;

std::vector<markers::MarkerRecord> makeMarkers()
{
    std::vector<markers::MarkerRecord> records;
    records.reserve(kMarkers);
    for (int i = 0; i < kMarkers; ++i)
        records.push_back({QStringLiteral("Waypoint %1, trail %2").arg((i * 7919) % kMarkers).arg(i % 97),
                           40.44162 + i * 1e-5, -80.01096 - i * 1e-5, i % 3000, QStringLiteral("comment %1").arg(i),
                           qint16(i % 6), 255, QStringLiteral("redstar"), true, qint16(i)});
    return records;
}

// Counts the paints of the marker list while a command runs.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Runs the event loop until everything the command left behind (the list's layout and
// paint among it) has been handled: a zero timer fires only once the queue is empty.
void waitUntilIdle()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bench::RunOptions options = bench::ReadRunOptions(app.arguments(), 1);
    const QString& cpus = options.cpus;
    const int rounds = options.rounds;
    if (!cpus.isEmpty() && !bench::PinToCpus(cpus))
        return 1;
    QTemporaryDir dir;
    // The window's settings and the user's folders stay in the scratch folder.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toLocal8Bit());
    const QString path = dir.filePath(QStringLiteral("markers.txt"));
    const std::vector<markers::MarkerRecord> records = makeMarkers();
    if (!markers::markerfile::Save(path, records))
        return 1;

    TrailbookState state;
    ScriptedDialogs dialogs;
    platform::ScriptedFileDialogs files;
    platform::ScriptedMessageBoxes boxes;
    platform::SettingsStore settings(dir.filePath(QStringLiteral("Trailbook.ini")));
    MapViewManager maps(state);
    frmMain window({state, dialogs, boxes, settings, maps, nullptr});
    window.attachMaps(maps);
    window.MDIForm_Load({});
    window.show();
    waitUntilIdle();
    auto* openList = window.findChild<QPushButton*>(QStringLiteral("CmdLoadList"));
    auto* saveList = window.findChild<QPushButton*>(QStringLiteral("CmdSaveList"));
    auto* list = window.findChild<QAbstractItemView*>(QStringLiteral("ListMarkers"));
    if (!openList || !saveList || !list)
        return 1;
    PaintCounter counter;
    list->viewport()->installEventFilter(&counter);

    std::printf("Open List of %d markers through the main window (%s, CPUs %s, load average %.1f at the start)\n",
                kMarkers, qPrintable(QApplication::platformName()),
                qPrintable(cpus.isEmpty() ? bench::AllowedCpus() : cpus), bench::LoadAverage());
    std::vector<double> opens, saves;
    bool ok = true;
    for (int round = 0; round <= rounds; ++round) {
        files.answers = {path};
        boxes.answers = {QMessageBox::Yes}; // replace the list shown
        counter.paints = 0;
        QElapsedTimer timer;
        timer.start();
        openList->click();
        waitUntilIdle();
        const double openMs = timer.nsecsElapsed() / 1e6;
        ok &= list->model()->rowCount() == kMarkers && counter.paints >= 1 && counter.paints <= 2;
        const QString saved = dir.filePath(QStringLiteral("saved.txt"));
        files.answers = {saved};
        timer.restart();
        saveList->click();
        waitUntilIdle();
        const double saveMs = timer.nsecsElapsed() / 1e6;
        if (round == 0)
            continue; // the first round warms the page cache and the allocator
        opens.push_back(openMs);
        saves.push_back(saveMs);
        std::printf("round %2d: open list %6.1f ms (list painted %d times)   save list %6.1f ms\n", round, openMs,
                    counter.paints, saveMs);
    }
    std::sort(opens.begin(), opens.end());
    const bool within = opens[opens.size() / 2] <= kBoundMs;
    std::printf("open list, command to idle window: %s ms  %s\n", qPrintable(bench::RangeText(opens, "%.1f")),
                within ? "[median within 0.1 s]" : "[median over 0.1 s]");
    std::printf("save list:                         %s ms\n", qPrintable(bench::RangeText(saves, "%.1f")));
    std::printf("load average %.1f at the end\n", bench::LoadAverage());
    return ok && within ? 0 : 1;
}
