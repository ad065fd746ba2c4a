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

// An owner about to let go of what its work uses: once cancelAndWait() returns, the work has
// returned and dropped what it held, even when it was waiting for a step of its own that the
// blocked window's thread could never run.
TEST(Job, CancelAndWaitReturnsOnceTheWorkHasEndedEvenFromAWaitForItsStep)
{
    QObject owner;
    JobRunner runner(&owner);
    Gate started;
    std::atomic<bool> stepRan{false};
    std::atomic<bool> workEnded{false};
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watched = held;
    runner.start(
        [&, held = std::move(held)](const JobControl& control) {
            started.release();
            if (control.deliverAndWait([&stepRan] { stepRan = true; }))
                return;          // never: the window's thread is blocked below until the cancel
            QThread::msleep(30); // the end of the item in hand
            workEnded = true;
        },
        {});
    started.pass();
    runner.cancelAndWait();
    EXPECT_TRUE(workEnded.load());
    EXPECT_TRUE(watched.expired());
    QTest::qWait(50); // the step posted before the cancel would arrive now
    EXPECT_FALSE(stepRan.load());
    runner.cancelAndWait(); // nothing runs: returns at once
}

// A work that must not go on before the owner has seen its step: the step has run on the
// window's thread when the wait returns, and steps come in order.
TEST(Job, DeliverAndWaitReturnsOnlyOnceTheStepRanOnTheWindowsThread)
{
    QObject owner;
    Job<QStringList> job(&owner);
    QStringList seen;
    QStringList result;
    job.start(
        [&seen](const JobControl& control) {
            QStringList sawBefore;
            for (int item = 1; item <= 3; ++item) {
                const bool ran = control.deliverAndWait([&seen, item] {
                    seen << QStringLiteral("item %1 on %2")
                                .arg(item)
                                .arg(QThread::currentThread() == QCoreApplication::instance()->thread() ? "window"
                                                                                                        : "job");
                });
                // Read here after the wait: the window's thread wrote it and then let the work go on.
                sawBefore << QStringLiteral("%1 %2").arg(ran ? "ran" : "dropped").arg(seen.size());
            }
            return sawBefore;
        },
        [&result](QStringList r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.isRunning(); }, kPatienceMs));
    EXPECT_EQ(seen, (QStringList{"item 1 on window", "item 2 on window", "item 3 on window"}));
    EXPECT_EQ(result, (QStringList{"ran 1", "ran 2", "ran 3"}));
}
