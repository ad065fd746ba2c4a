// The shared job: work off the window's thread, steps and results back on it, the last
// request winning, cancel and the blocking wait of hosts that need one.
#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/jobs/Job.h"

using platform::jobs::Job;
using platform::jobs::JobControl;
using platform::jobs::JobRunner;

namespace {

constexpr int kPatienceMs = 20000; // a loaded machine may be slow; a hang still fails

// Holds each started work until the test lets it go, so the order of events is the test's.
// Shared with the work, which may still be waiting on it after the test has moved on.
struct GateState
{
    QSemaphore open;
};
struct Gate
{
    std::shared_ptr<GateState> state = std::make_shared<GateState>();
    void release(int n = 1) const { state->open.release(n); }
    void pass() const { state->open.acquire(); }
};

} // namespace

TEST(Job, WorkRunsOffTheWindowsThreadAndItsResultComesBackOnIt)
{
    QObject owner;
    Job<QThread*> job(&owner);
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    job.start([](const JobControl&) { return QThread::currentThread(); },
              [&](QThread* ranOn) {
                  workThread = ranOn;
                  doneThread = QThread::currentThread();
              });
    ASSERT_TRUE(QTest::qWaitFor([&] { return doneThread != nullptr; }, kPatienceMs));
    EXPECT_NE(workThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(doneThread, QCoreApplication::instance()->thread());
    EXPECT_FALSE(job.isRunning());
}

TEST(Job, OnlyTheLastOfManyRequestsIsDelivered)
{
    QObject owner;
    Job<int> job(&owner);
    Gate gate;
    QList<int> delivered;
    for (int request = 1; request <= 10; ++request)
        job.start(
            [gate, request](const JobControl&) {
                gate.pass();
                return request;
            },
            [&delivered](int r) { delivered << r; });
    // Every earlier work finishes after the last request was made, some after the last
    // one itself: none of them may be delivered.
    gate.release(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.isRunning(); }, kPatienceMs));
    QTest::qWait(50); // anything posted late would arrive now
    EXPECT_EQ(delivered, QList<int>{10});
}

TEST(Job, StepsArriveInOrderBeforeTheResultAndNoneAfterCancel)
{
    QObject owner;
    Job<int> job(&owner);
    Gate gate;
    std::atomic<bool> sawCancel{false};
    QStringList seen;
    job.start(
        [&](const JobControl& control) {
            for (int row = 1; row <= 3; ++row)
                control.deliver([&seen, row] { seen << QStringLiteral("row %1").arg(row); });
            return 3;
        },
        [&](int rows) { seen << QStringLiteral("done %1").arg(rows); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.isRunning(); }, kPatienceMs));
    EXPECT_EQ(seen, (QStringList{"row 1", "row 2", "row 3", "done 3"}));

    seen.clear();
    Gate started;
    job.start(
        [&](const JobControl& control) {
            control.deliver([&seen] { seen << "before cancel"; });
            started.release();
            gate.pass();
            sawCancel = control.cancelled();
            control.deliver([&seen] { seen << "after cancel"; });
            return 0;
        },
        [&](int) { seen << "done"; });
    started.pass();
    job.cancel(); // on the window's thread, before the step posted first could be handled
    gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sawCancel.load(); }, kPatienceMs));
    QTest::qWait(50);
    EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();
    EXPECT_FALSE(job.isRunning());
}

TEST(Job, NothingReachesAnOwnerThatIsGone)
{
    Gate gate;
    std::atomic<bool> workEnded{false};
    bool delivered = false;
    {
        auto owner = std::make_unique<QObject>();
        JobRunner runner(owner.get());
        runner.start(
            [&](const JobControl& control) {
                gate.pass();
                control.deliver([&delivered] { delivered = true; });
                workEnded = true;
            },
            [&delivered] { delivered = true; });
        owner.reset();
        gate.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return workEnded.load(); }, kPatienceMs));
        QTest::qWait(50);
    }
    EXPECT_FALSE(delivered);
}

TEST(Job, ABlockingHostWaitsWithTheEventLoopAlive)
{
    QObject owner;
    Job<int> job(&owner);
    Gate gate;
    int timerFired = 0;
    int result = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Only once the loop has been seen alive may the work finish.
        if (++timerFired == 2)
            gate.release();
    });
    ticker.start(1);
    job.start(
        [gate](const JobControl&) {
            gate.pass();
            return 42;
        },
        [&result](int r) { result = r; });
    EXPECT_TRUE(job.waitUntilDone());
    EXPECT_EQ(result, 42);
    EXPECT_GE(timerFired, 2);

    // Cancelled while waiting (Esc, a close): the wait ends and says so.
    job.start(
        [gate](const JobControl&) {
            gate.pass();
            return 7;
        },
        [&result](int r) { result = r; });
    QTimer::singleShot(1, [&job] { job.cancel(); });
    EXPECT_FALSE(job.waitUntilDone());
    EXPECT_EQ(result, 42);
    gate.release();
}
