// Times the marker list file and the marker list widget on a 30,000-marker list.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "markers/MarkerListFile.h"
#include "trailbook/window/WidgetMarkerListBox.h"

using namespace trailbook;

namespace {

constexpr int kMarkers = 30000;
constexpr double kLimitSeconds = 0.3;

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

// Counts the paints of the list's viewport while the list is filled.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

bool report(const char* what, qint64 ms, double limit)
{
    const bool within = ms / 1000.0 <= limit;
    std::printf("%-38s %6lld ms  %s\n", what, static_cast<long long>(ms), within ? "[within 0.3 s]" : "[TOO SLOW]");
    return within;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("markers.txt"));
    const std::vector<markers::MarkerRecord> records = makeMarkers();
    bool ok = true;

    QElapsedTimer timer;
    timer.start();
    ok &= markers::markerfile::save(path, records);
    ok &= report("save 30,000 markers", timer.elapsed(), kLimitSeconds);

    timer.restart();
    const markers::MarkerListRead read = markers::markerfile::load(path);
    ok &= read.records.size() == records.size();
    ok &= report("open 30,000 markers", timer.elapsed(), kLimitSeconds);

    QListWidget widget;
    widget.resize(200, 600);
    widget.show();
    PaintCounter counter;
    widget.viewport()->installEventFilter(&counter);
    WidgetMarkerListBox list(&widget);
    QStringList names;
    for (const markers::MarkerRecord& m : read.records)
        names << m.Name;
    timer.restart();
    list.setNames(names);
    list.selectOnly(list.lastIndexOf(names.back()));
    QApplication::processEvents();
    ok &= report("fill the list widget with 30,000 names", timer.elapsed(), kLimitSeconds);
    std::printf("%-38s %6d\n", "list repaints while filling", counter.paints);
    ok &= counter.paints <= 2;
    return ok ? 0 : 1;
}
