// Times a Trailbook map view through the real map-tile control against a tile server on
// 127.0.0.1 that takes 50 ms per tile: the first draw, a redraw of the same view (tiles
// from the HTTP cache of platform/net), and how many redraws a live resize makes.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "FakeTileServer.h"
#include "bench/common/Interleaved.h"
#include "bench/common/MapTiles.h"
#include "platform/settings/SettingsStore.h"
#include "trailbook/mapwindows/Form_TesselCtrl.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/HostedControls.h"

using namespace trailbook;

namespace {

constexpr int kTileDelayMs = 50;
constexpr double kRedrawLimitMs = 100;
constexpr int kMapWidth = 1280;
constexpr int kMapHeight = 900;
// Whole-number division makes this 73, so the view starts out 973 pixels high with 900 of them
// meant for the map.
constexpr int kPanelBelowMap = 1100 / 15; // the view's button panel
constexpr int kResizeSteps = 20;
constexpr int kRedraws = 15;

// Fresh user folders, so the first draw finds an empty HTTP cache.
void useFreshUserFolders(const QTemporaryDir& home)
{
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        // The variables only count for what reads them later, so this has to run before the
        // application, the settings and the cache exist.
        qputenv(name, QFile::encodeName(folder));
    }
}

// From the draw command to the view idle again, the picture painted.
double timeDraw(Form_TesselCtrl& view)
{
    QElapsedTimer timer;
    timer.start();
    view.redraw();
    QEventLoop idle;
    // The zero timer quits the loop only after the events already waiting have been handled, which
    // brings the paint inside the measured time.
    QTimer::singleShot(0, &idle, &QEventLoop::quit);
    idle.exec();
    return timer.nsecsElapsed() / 1e6;
}

// Resizes the view in small steps, each within the settling time of the last, then waits
// for the view to settle; the redraws that made.
int redrawsOfALiveResize(Form_TesselCtrl& view)
{
    // The count runs on from earlier draws, so only the difference belongs to the resize.
    const int before = view.drawCount();
    for (int step = 1; step <= kResizeSteps; ++step) {
        // Each step gives a new size, so none is dropped as unchanged: the first is 1276 x 970,
        // the last 1200 x 913.
        view.resize(kMapWidth - 4 * step, kMapHeight + kPanelBelowMap - 3 * step);
        QApplication::processEvents();
        QThread::msleep(20);
    }
    QElapsedTimer settle;
    settle.start();
    // The view can settle and redraw only while events are handled, so the wait runs the event
    // loop for a full second instead of sleeping.
    while (settle.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return view.drawCount() - before;
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first and so destroyed last: the folders outlive the application, the server and
    // the view that use them.
    QTemporaryDir home;
    useFreshUserFolders(home);
    // The platform is picked when QApplication is constructed, so the default goes in before it; a
    // value the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString programFolder = QStringLiteral(LUMORA_PROGRAM_DIR);
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--cpus") && i + 1 < args.size()) {
            // The increment consumes the CPU list, which would otherwise be taken for the program
            // folder on the next turn.
            if (!bench::PinToCpus(args[++i]))
                return 1;
        } else {
            programFolder = args[i];
        }
    }

    FakeTileServer server(FakeTileServer::Format::Jpeg);
    if (!server.isListening()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    server.setFixedTile(bench::PhotoLikeTile());
    server.setDelay(kTileDelayMs);
    // The hour's lifetime lets the cache answer the redraws without asking the server again; the
    // check for zero requests at the end depends on it.
    server.setTileHeaders("Cache-Control: max-age=3600\r\n");
    QString base = server.base();
    // Cuts the last 11 characters, the tile path, because the setting holds only the part before
    // it.
    base.chop(qsizetype(qstrlen("/tile.ashx?")));
    platform::SettingsStore(platform::SettingsStore::filePathFor(QStringLiteral("Trailbook")))
        .set(QStringLiteral("TileService"), QStringLiteral("BaseAddress"), base);

    HostedControls controls(programFolder);
    controls.ensureRegistered();
    platform::component::ControlPtr tessel = controls.create(HostedControls::kTessel);
    if (!tessel) {
        std::fprintf(stderr, "no map control from %s: %s\n", qPrintable(programFolder),
                     qPrintable(controls.lastError()));
        return 1;
    }
    TrailbookState state;
    state.gShowAll = false;
    MapViewManager manager(state);
    // The view takes the control over here, so tessel must not be used afterwards.
    Form_TesselCtrl view(MapKind::Aerial, std::move(tessel), manager);
    view.resize(kMapWidth, kMapHeight + kPanelBelowMap);
    view.show();
    view.setCenter(state.gCentreLat, state.gCentreLon);

    // Read now for the report, because the live resize leaves the view smaller.
    const QSize mapSize = view.mapWidget()->size();
    const double firstMs = timeDraw(view);
    // Taken right after the first draw, so that later requests can be told apart from these.
    const qsizetype tiles = server.requests().size();
    std::vector<double> redraws;
    for (int i = 0; i < kRedraws; ++i)
        redraws.push_back(timeDraw(view));
    std::sort(redraws.begin(), redraws.end());
    // With 15 sorted times this is index 7, the eighth, so a few slow redraws don't decide the
    // result.
    const double redrawMs = redraws[redraws.size() / 2];
    // Has to be read before the live resize, whose new map size may need tiles of its own.
    const qsizetype redrawRequests = server.requests().size() - tiles;
    const int resizeRedraws = redrawsOfALiveResize(view);
    // A view that fetched nothing would also show zero requests on redraw and could pass, so it
    // counts as a failure.
    if (tiles == 0) {
        std::fprintf(stderr, "the map control fetched no tiles\n");
        return 1;
    }

    const bool fastEnough = redrawMs <= kRedrawLimitMs;
    std::printf("aerial view %d x %d, %lld tiles of 200 x 200 JPEG, %d ms server delay per tile\n", mapSize.width(),
                mapSize.height(), static_cast<long long>(tiles), kTileDelayMs);
    std::printf("first draw (tiles from the server):   %8.1f ms\n", firstMs);
    std::printf("%d redraws of the same view (HTTP cache), draw command to painted and idle: %s ms  %s, %lld "
                "requests to the server\n",
                kRedraws, qPrintable(bench::RangeText(redraws, "%.1f")),
                fastEnough ? "[median within 0.1 s]" : "[median over 0.1 s]", static_cast<long long>(redrawRequests));
    std::printf("CPUs %s, load average %.1f\n", qPrintable(bench::AllowedCpus()), bench::LoadAverage());
    std::printf("redraws after a live resize of %d steps: %d\n", kResizeSteps, resizeRedraws);
    // Success needs all three: a median of at most 100 ms, no request during the redraws and
    // exactly one redraw for the whole resize. A median of 80 ms with two resize redraws still
    // returns 1. The first draw is reported but has no limit.
    return fastEnough && redrawRequests == 0 && resizeRedraws == 1 ? 0 : 1;
}
