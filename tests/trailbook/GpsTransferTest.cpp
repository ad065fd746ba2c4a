// The GPS panel while a transfer waits on a receiver that never answers: the window goes
// on answering, and closing it lets the port go.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "GarminReceiver.h"
#include "HostedGps.h"
#include "platform/serial/TermiosSerialPort.h"

namespace {

using GpsTransfer = HostedGps;

// The longest the window's thread went without running a timer that ticks every 15 ms,
// over periodMs.
qint64 longestSilence(int periodMs)
{
    qint64 longest = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(15);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    QEventLoop loop;
    QTimer::singleShot(periodMs, &loop, &QEventLoop::quit);
    sinceTick.start();
    ticker.start();
    loop.exec();
    return std::max(longest, sinceTick.elapsed());
}

TEST_F(GpsTransfer, TheWindowAnswersWhileASilentReceiverIsSearchedFor)
{
    receiversim::GarminReceiver::Config garmin;
    garmin.silent = true;
    receiversim::PtyReceiver com1(std::make_shared<receiversim::GarminReceiver>(garmin), false);
    mapPort("COM1", com1);
    open();
    choosePorts(1);
    click("CmdGPS");
    click("CmdGetWayPts");
    // The search starts within two ticks of the press; its first wait for the receiver's
    // answer alone lasts 2.1 s, and the whole search (Garmin, then Magellan) over 6 s.
    EXPECT_LT(longestSilence(2500), 200);
    EXPECT_EQ(statusText(), QStringLiteral("Searching COM1..."));
    // Closing the window in the middle of the wait ends it and lets the port go.
    window.reset();
    EXPECT_TRUE(
        waitUntil([&] { return bool(platform::serial::TermiosSerialPort::open(com1.slavePath(), 9600)); }, 1000));
}

} // namespace
