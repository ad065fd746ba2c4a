// The steps on the line as jobs: byte waits that a cancel ends, progress and outcome handed
// to the owner's thread in order, and the port let go when a step is cancelled.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>

#include "GarminReceiver.h"
#include "PtyReceiver.h"
#include "mapcontrols/markwell/LinkJob.h"
#include "platform/serial/FakeSerialPort.h"
#include "platform/serial/TermiosSerialPort.h"

using namespace mapcontrols::markwell;
using platform::serial::FakeClock;
using platform::serial::FakeSerialPort;
using platform::serial::SerialPort;
using platform::serial::TermiosSerialPort;

namespace {

// On the fake clock every slice of a silent wait costs its length: a wait that is not
// cancelled still costs the whole time-out.
TEST(LinkIo, ACancellableWaitTakesItsWholeTimeOutUnlessCancelled)
{
    struct Case
    {
        const char* what;
        int looksBeforeCancel;
        qint64 clockAfter;
    };
    // The cancel check comes before each slice of the wait. With looksBeforeCancel 3 the first
    // three looks say no, three 50 ms slices pass and the fourth look ends the wait at 150; with 0
    // the very first look ends it and the clock never moves. The int maximum keeps the check false
    // for the whole 2100 ms.
    for (const Case c : {Case{"never cancelled", std::numeric_limits<int>::max(), 2100},
                         Case{"cancelled at the fourth look", 3, 150}, Case{"cancelled before", 0, 0}}) {
        FakeClock clock;
        FakeSerialPort port(clock);
        int looks = 0;
        LinkIo io(port, 2100, [&] { return looks++ >= c.looksBeforeCancel; });
        quint8 byte = 0;
        EXPECT_FALSE(io.readByte(byte)) << c.what;
        EXPECT_EQ(clock.nowMs, c.clockAfter) << c.what;
    }
    FakeClock clock;
    FakeSerialPort port(clock);
    // A byte that is already there is returned without waiting, so the clock stays at 0.
    port.queue("A");
    LinkIo io(port, 2100, [] { return false; });
    quint8 byte = 0;
    EXPECT_TRUE(io.readByte(byte));
    EXPECT_EQ(byte, 'A');
    EXPECT_EQ(clock.nowMs, 0);
}

TEST(LinkJob, ProgressThenTheOutcomeReachTheOwnersThreadWithThePort)
{
    QObject owner;
    LinkJob job(&owner);
    FakeClock clock;
    auto port = std::make_unique<FakeSerialPort>(clock);
    // The raw address is kept because the owning pointer moves into the job. It serves only for
    // the comparison at the end, which proves that the same port object comes back.
    const SerialPort* given = port.get();
    QStringList seen;
    std::unique_ptr<SerialPort> back;
    QEventLoop loop;
    QElapsedTimer took;
    took.start();
    job.start(
        std::move(port), 2100,
        [](LinkAccess& link) -> LinkOutcome {
            // The step runs on the job's thread. Its three reports must arrive before the outcome,
            // and with a 100 ms pause each they give the 300 ms lower bound checked below.
            for (int i = 0; i < 3; ++i)
                link.progress();
            return [](TransferMachine&) {};
        },
        [&] { seen << (QThread::currentThread() == owner.thread() ? "progress" : "progress elsewhere"); },
        [&](std::unique_ptr<SerialPort> handed, const LinkOutcome& outcome) {
            // An outcome is itself a function; an empty one tests false here, which is how a step
            // that returned nothing would show up.
            seen << (outcome ? "done" : "done without outcome");
            back = std::move(handed);
            loop.quit();
        });
    // Ends the loop after ten seconds if the job never reports, so that a failure shows in the
    // checks instead of hanging the run.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(seen, (QStringList{"progress", "progress", "progress", "done"}));
    EXPECT_EQ(back.get(), given);
    EXPECT_GE(took.elapsed(), 300) << "each progress report keeps its 100 ms pause";
}

TEST(LinkJob, ACancelEndsTheByteWaitAndLetsThePortGo)
{
    receiversim::GarminReceiver::Config config;
    // A silent receiver sends nothing, so readByte can end only by its 2100 ms time-out or by the
    // cancel.
    config.silent = true;
    receiversim::PtyReceiver pty(std::make_shared<receiversim::GarminReceiver>(config), false);
    ASSERT_TRUE(pty.ok());
    auto port = TermiosSerialPort::open(pty.slavePath(), 9600);
    ASSERT_TRUE(port);
    QObject owner;
    LinkJob job(&owner);
    // Atomic because the step sets it on the job's thread while this thread polls it.
    std::atomic<bool> waiting{false};
    bool done = false;
    job.start(
        std::move(port), 2100,
        [&](LinkAccess& link) -> LinkOutcome {
            waiting = true;
            quint8 byte = 0;
            link.io.readByte(byte);
            return {};
        },
        {}, [&](std::unique_ptr<SerialPort>, const LinkOutcome&) { done = true; });
    // Polling with msleep runs no event loop, so nothing queued to the owner's thread can be
    // delivered until the settle loop at the end.
    const QDeadlineTimer started(5000);
    while (!waiting && !started.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(waiting);
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    job.cancel();
    const QDeadlineTimer freed(2000);
    // Opening the same device again serves as the probe: it is expected to fail while the job
    // still holds the port, so the first success marks the release. The 500 ms limit lies well
    // below the 2100 ms byte time-out and so tells a cancelled wait from one that ran out.
    while (!TermiosSerialPort::open(pty.slavePath(), 9600) && !freed.hasExpired())
        QThread::msleep(20);
    EXPECT_LT(sinceCancel.elapsed(), 500) << "the port stayed held through the byte wait";
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec(); // a done handed over anyway would run here
    EXPECT_FALSE(done);
}

} // namespace
