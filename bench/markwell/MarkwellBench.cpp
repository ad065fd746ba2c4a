// Waypoint transfers through receiver simulators that send and hear at the real baud
// rate, timed from the transfer's start ("Reading/Writing waypoints") to its count
// event, next to the time the same bytes need on the wire.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "GarminReceiver.h"
#include "MagellanReceiver.h"
#include "PtyReceiver.h"
#include "SimTestData.h"
#include "mapcontrols/markwell/CMarkwell.h"
#include "platform/serial/ComPortMap.h"
#include "platform/settings/SettingsStore.h"

using mapcontrols::markwell::CMarkwell;
using namespace receiversim;

namespace {

struct Run
{
    // Stays -2 when the time limit ends the wait before a count arrives, so it can be told from a
    // transfer of 0 waypoints.
    int count = -2;
    double seconds = 0;
    qint64 wireBytes = 0;
};

// Runs one transfer against a simulated receiver. The pseudo-terminal's path is stored as COM1
// before the control is created, and the signals are connected before Go(), so that no early event
// is lost. An empty uploads list leaves the control in its initial mode for a download; otherwise
// mode 1 is set and the waypoints are queued first.
Run transfer(const std::shared_ptr<ReceiverModel>& model, const QStringList& uploads)
{
    PtyReceiver pty(model, true);
    platform::SettingsStore::forApplication(platform::serial::ComPortMap::kApplicationKey)
        .set(platform::serial::ComPortMap::kSection, "COM1", pty.slavePath());
    CMarkwell control;
    control.setComMask(1);
    if (!uploads.isEmpty()) {
        control.setMode(1);
        for (const QString& u : uploads)
            control.AddWaypoint(u);
    }
    Run run;
    // Not started here: an invalid clock is the sign that the transfer has not begun, which both
    // lambdas below test.
    QElapsedTimer clock;
    QEventLoop loop;
    QObject::connect(&control, &CMarkwell::WaypointStatus, &loop, [&](const QString& s) {
        // The progress dots cycle back to the bare text: the first one starts the clock.
        if ((s == "Reading waypoints" || s == "Writing waypoints") && !clock.isValid())
            clock.start();
    });
    auto done = [&](int count) {
        run.count = count;
        run.seconds = clock.isValid() ? clock.nsecsElapsed() / 1e9 : 0;
        loop.quit();
    };
    QObject::connect(&control, &CMarkwell::WaypointsDownloaded, &loop, done);
    QObject::connect(&control, &CMarkwell::WaypointsUploaded, &loop, done);
    // Ends the wait after ten minutes if no count event comes; the run then keeps the count it was
    // set up with.
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    control.Go();
    loop.exec();
    run.wireBytes = pty.withModel([](ReceiverModel& m) { return m.transferBytes(); });
    return run;
}

bool report(const char* what, int baud, const Run& run, bool checkBound)
{
    // Each byte takes 10 bits on the line, a start bit, 8 data bits and a stop bit. 4800 bytes at
    // 4800 baud need 10 s, so a run of 11 s has a ratio of 1.10 and is within the bound, while
    // 12.5 s gives 1.25 and is over it.
    const double wireSeconds = run.wireBytes * 10.0 / baud;
    const double rate = run.seconds > 0 ? run.count / run.seconds : 0;
    const double limit = wireSeconds > 0 ? run.count / wireSeconds : 0;
    const double ratio = wireSeconds > 0 ? run.seconds / wireSeconds : 0;
    std::printf("%-44s %5d wpts  %7.2f s  %6.2f wpt/s   link limit %6.2f wpt/s (%lld bytes at %d baud)  %.2fx%s\n",
                what, run.count, run.seconds, rate, limit, static_cast<long long>(run.wireBytes), baud, ratio,
                checkBound ? (ratio <= 1.2 ? "  [within 1.2x]" : "  [OVER 1.2x]") : "");
    return !checkBound || ratio <= 1.2;
}

std::shared_ptr<ReceiverModel> garmin(int n)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(n));
    return std::make_shared<GarminReceiver>(config);
}

std::shared_ptr<ReceiverModel> magellan(int n)
{
    MagellanReceiver::Config config;
    config.handshakeAtStart = true;
    config.waypointBodies = simdata::magellanBodies(simdata::points(n));
    return std::make_shared<MagellanReceiver>(config);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir config;
    // Set before any settings are used, so that the COM1 entry written by transfer() goes under a
    // temporary folder where the store follows this variable.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains("--quick");
    const int big = quick ? 50 : 500;

    QStringList uploads;
    // The number is not padded, so 5 and 50 give 40.5 and 40.50, the same latitude; the names wpt5
    // and wpt50 still differ.
    for (int i = 0; i < 100; ++i)
        uploads << QString("40.%1,-80.5,100,wpt%1,note %1").arg(i);

    bool ok = true;
    ok &= report("Garmin D108 download, paced 100", 9600, transfer(garmin(100), {}), true);
    // The large run is for information: its result is left out of ok, and so out of the exit code.
    report(qPrintable(QString("Garmin D108 download, paced %1").arg(big)), 9600, transfer(garmin(big), {}), false);
    ok &= report("Magellan download, paced 100", 4800, transfer(magellan(100), {}), true);
    // The simulator starts with no waypoints of its own, as this run sends them to it.
    ok &= report("Magellan upload, paced 100", 4800, transfer(magellan(0), uploads), true);
    return ok ? 0 : 1;
}
