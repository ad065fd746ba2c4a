// What the application object's end does to jobs that are fetching: each is cancelled, its
// fetch ends as cancelled (not at a time bound), and its thread has wholly ended, its
// thread-exit clean-up included, by the time the stop returns.
#include <QCoreApplication>
#include <QMutex>
#include <QStringList>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "FakeHttpServer.h"
#include "platform/jobs/Job.h"
#include "platform/net/HttpFetch.h"

using platform::jobs::JobControl;
using platform::jobs::JobRunner;

namespace {

constexpr int kPatienceMs = 60000; // a loaded machine may be slow; a hang still fails

// Lives as long as the thread it was first used on: its destructor runs in that thread's
// ending, after the work has returned, as other libraries' per-thread state does.
std::atomic<int> s_threadsUsed{0};
std::atomic<int> s_threadsEnded{0};
struct ThreadMark
{
    ThreadMark() { ++s_threadsUsed; }
    ~ThreadMark() { ++s_threadsEnded; }
};

} // namespace

TEST(FetchJobs, StoppingJobsEndsFetchesFromASilentServerAndTheirThreadsWholly)
{
    s_threadsUsed = 0; // from here on (the test may be repeated)
    s_threadsEnded = 0;
    FakeHttpServer server([](const auto&) { return FakeHttpServer::Reply{{}, 0, true}; });
    const QString address = QString::fromLatin1(server.baseUrl()) + QStringLiteral("/tile");
    constexpr int kJobs = 3;

    // Shared with the work, which must not outlive what it writes to even when the test fails.
    struct Seen
    {
        std::atomic<int> fetching{0};
        QMutex mutex;
        QStringList outcomes;
    };
    const auto seen = std::make_shared<Seen>();
    QObject owner;
    std::vector<std::unique_ptr<JobRunner>> jobs;
    for (int i = 0; i < kJobs; ++i) {
        jobs.push_back(std::make_unique<JobRunner>(&owner));
        jobs.back()->start(
            [address, seen](const JobControl& control) {
                thread_local ThreadMark mark;
                platform::net::FetchOptions options;
                options.connectTimeoutMs = 120000;
                options.totalTimeoutMs = 120000; // only the cancel can end it within the test
                options.cancelled = [&control] { return control.cancelled(); };
                ++seen->fetching;
                const auto result = platform::net::HttpGet(address, options);
                const QMutexLocker lock(&seen->mutex);
                seen->outcomes << (result.ok ? QStringLiteral("answered") : result.error);
            },
            {});
    }
    // Every job is in its fetch, the server holding the first (it serves one connection at
    // a time, so the others wait unanswered behind it).
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen->fetching == kJobs && !server.requests().isEmpty(); }, kPatienceMs));

    platform::jobs::stopAll();

    const QMutexLocker lock(&seen->mutex);
    EXPECT_EQ(seen->outcomes, QStringList(kJobs, QStringLiteral("cancelled")));
    EXPECT_EQ(s_threadsUsed.load(), kJobs);
    EXPECT_EQ(s_threadsEnded.load(), s_threadsUsed.load()) << "a job thread was still ending after the stop";

    // Jobs run again afterwards (a later application object in the same process).
    bool ran = false;
    jobs.front()->start([](const JobControl&) {}, [&ran] { ran = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, kPatienceMs));
}
