// Composes a 1,200 x 900 aerial map from a tile server on 127.0.0.1 and reports the time
// per tile spent beyond the fetch itself (decoding, pasting, markers, labels, crop, credit).
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "FakeTileServer.h"
#include "bench/common/MapTiles.h"
#include "mapcontrols/tessel/MapEngine.h"
#include "mapcontrols/tessel/TileSource.h"
#include "platform/net/HttpCache.h"
#include "platform/net/HttpFetch.h"

namespace {

// Fetches through the platform's HTTP client and decodes, timing the two apart.
class TimedTileSource : public mapcontrols::tessel::TileSource
{
public:
    QImage fetchTile(const QString& url, const mapcontrols::tessel::CancelCheck& /*cancelled*/) override
    {
        QElapsedTimer timer;
        timer.start();
        platform::net::FetchOptions options;
        options.cache = cache;
        const platform::net::FetchResult reply = platform::net::HttpGet(url, options);
        fetchNs += timer.nsecsElapsed();
        ++tiles;
        if (!reply.ok || reply.httpStatus != 200)
            return {};
        return mapcontrols::tessel::DecodeTile(reply.body);
    }
    qint64 fetchNs = 0;
    int tiles = 0;
    std::shared_ptr<platform::net::HttpCache> cache; // none: every tile from the server
};

struct Medians
{
    double totalMs = 0;
    double fetchPerTileUs = 0;
    double beyondPerTileUs = 0;
    int tilesPerMap = 0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Draws the map runs times after one warm-up; nullopt when no map came.
std::optional<Medians> measure(mapcontrols::tessel::MapEngine& map, TimedTileSource& source, int runs)
{
    std::vector<double> beyondPerTile, fetchPerTile, totalMs;
    Medians m;
    for (int run = 0; run < runs + 1; ++run) {
        source.fetchNs = 0;
        source.tiles = 0;
        QElapsedTimer timer;
        timer.start();
        map.DrawMap();
        const qint64 totalNs = timer.nsecsElapsed();
        if (map.picture().isNull())
            return std::nullopt;
        if (run == 0)
            continue; // warm-up
        m.tilesPerMap = source.tiles;
        totalMs.push_back(totalNs / 1e6);
        fetchPerTile.push_back(source.fetchNs / 1e3 / source.tiles);
        beyondPerTile.push_back((totalNs - source.fetchNs) / 1e3 / source.tiles);
    }
    m.totalMs = median(totalMs);
    m.fetchPerTileUs = median(fetchPerTile);
    m.beyondPerTileUs = median(beyondPerTile);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    FakeTileServer server;
    if (!server.isListening()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    server.setFixedTile(bench::PhotoLikeTile());

    auto source = std::make_shared<TimedTileSource>();
    mapcontrols::tessel::MapEngine map(source);
    const QString base = server.base();
    map.setServiceBaseProvider([base] { return base; });
    map.setPositionRect({0, 0, 1200, 900});
    map.SetCenter(40.44162, -80.01096);
    map.setMarkerShape(2);
    const int markers = argc > 2 ? std::max(0, atoi(argv[2])) : 50;
    for (int i = 0; i < markers; ++i)
        map.AddPoint(40.44162 + (i % 10 - 5) * 0.0008, -80.01096 + (i / 10 - 2) * 0.002,
                     QStringLiteral("Marker %1").arg(i));

    const std::optional<Medians> plain = measure(map, *source, runs);
    // The same view again with tiles the server allows to be kept: answered by the
    // platform's HTTP cache on disk (a fresh folder), as repeated draws of a view are.
    QTemporaryDir cacheDir;
    server.setTileHeaders("Cache-Control: max-age=3600\r\n");
    source->cache = std::make_shared<platform::net::HttpCache>(cacheDir.path());
    const std::optional<Medians> cached = measure(map, *source, runs);
    if (!plain || !cached) {
        std::fprintf(stderr, "no map was composed\n");
        return 1;
    }
    std::printf("map 1200 x 900, aerial 2 m/px, %d tiles of 200 x 200 (JPEG, %lld bytes), %d markers with labels\n",
                plain->tilesPerMap, static_cast<long long>(bench::PhotoLikeTile().size()), markers);
    std::printf("runs: %d (median)\n", runs);
    std::printf("whole map:                %8.2f ms\n", plain->totalMs);
    std::printf("fetch per tile (HTTP):    %8.1f us\n", plain->fetchPerTileUs);
    std::printf("beyond fetch per tile:    %8.1f us\n", plain->beyondPerTileUs);
    std::printf("redrawn view, HTTP cache: %8.2f ms (fetch per tile %.1f us)\n", cached->totalMs,
                cached->fetchPerTileUs);
    return 0;
}
