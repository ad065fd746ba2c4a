// The longest pause of the window's event loop while the map control draws: against a tile
// server that accepts and never answers, and against one that answers every tile (1,200 x
// 900, 42 photo-like tiles, 50 labelled markers). The peer is the same drawing composed on
// the window's thread, as the control's engine does when called directly: there the whole
// drawing is one pause.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "FakeTileServer.h"
#include "bench/common/MapTiles.h"
#include "mapcontrols/tessel/HttpTileSource.h"
#include "mapcontrols/tessel/MapControl.h"
#include "platform/net/HttpCache.h"

namespace {

using mapcontrols::tessel::CMapControl;

struct Pause
{
    double longestMs = 0;
    double drawMs = 0;
    int result = -1;
};

// Runs draw while a 1 ms timer notes the gaps between its ticks.
Pause measure(CMapControl& map, const std::function<void()>& draw)
{
    Pause pause;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    const auto connection = QObject::connect(&map, &CMapControl::MapResult, [&](qint32 r) { pause.result = r; });
    ticker.start(1);
    clock.start();
    draw();
    const qint64 end = clock.nsecsElapsed();
    longest = std::max(longest, end - last);
    QObject::disconnect(connection);
    pause.longestMs = longest / 1e6;
    pause.drawMs = end / 1e6;
    return pause;
}

void report(const char* what, const std::vector<Pause>& runs)
{
    auto range = [&runs](double Pause::*field) {
        double low = runs.front().*field;
        double high = low;
        for (const Pause& p : runs) {
            low = std::min(low, p.*field);
            high = std::max(high, p.*field);
        }
        return std::make_pair(low, high);
    };
    const auto [pauseLow, pauseHigh] = range(&Pause::longestMs);
    const auto [drawLow, drawHigh] = range(&Pause::drawMs);
    std::printf("%-36s longest pause %8.1f - %8.1f ms   drawing %8.1f - %8.1f ms   result %d\n", what, pauseLow,
                pauseHigh, drawLow, drawHigh, runs.back().result);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QWidget view;
    auto* map = new CMapControl(&view);
    view.resize(1200, 900);
    map->setGeometry(0, 0, 1200, 900);
    view.show();
    map->SetCenter(40.44162, -80.01096);
    map->setMarker_Shape(2);
    for (int i = 0; i < 50; ++i)
        map->AddPoint(40.44162 + (i % 10 - 5) * 0.0008, -80.01096 + (i / 10 - 2) * 0.002,
                      QStringLiteral("Marker %1").arg(i));
    QTemporaryDir cacheDir;
    auto cache = std::make_shared<platform::net::HttpCache>(cacheDir.path());
    map->engine().setTileSource(
        std::make_shared<mapcontrols::tessel::HttpTileSource>(mapcontrols::tessel::HttpTileSource::Limits{}, cache));

    std::printf("map 1200 x 900, aerial 2 m/px, 50 markers with labels; runs: %d (range)\n", runs);
    for (const bool silent : {true, false}) {
        std::vector<Pause> control, windowThread;
        for (int run = 0; run < runs; ++run) {
            // A fresh server each run: a silent one keeps its one thread with the silent request.
            for (auto* into : {&control, &windowThread}) {
                FakeTileServer server;
                server.setFixedTile(bench::PhotoLikeTile());
                if (silent)
                    server.setReply(1, FakeTileServer::Reply::Hang);
                const QString base = server.base();
                map->engine().setServiceBaseProvider([base] { return base; });
                into->push_back(into == &control ? measure(*map, [map] { map->DrawMap(); })
                                                 : measure(*map, [map] { map->engine().DrawMap(); }));
                QCoreApplication::processEvents();
            }
        }
        const char* server = silent ? "silent server" : "answering server";
        report(QStringLiteral("%1, control (job):").arg(QLatin1String(server)).toLatin1().constData(), control);
        report(QStringLiteral("%1, window's thread:").arg(QLatin1String(server)).toLatin1().constData(), windowThread);
    }
    return 0;
}
