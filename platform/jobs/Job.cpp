#include "platform/jobs/Job.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::jobs {

struct JobControl::Run
{
    std::atomic<bool> cancelled{false};
    QPointer<QObject> owner;         // window's thread only
    bool finished = false;           // window's thread only
    std::function<void()> onSettled; // window's thread only: a waiting loop to end
};

namespace {

Q_LOGGING_CATEGORY(lcJobs, "lumora.jobs")

std::atomic<bool> s_quitting{false};

// Jobs wait on disks and servers more than they compute, and must not queue behind the
// thumbnail workers, so they have threads of their own. They are plain joinable threads: a
// thread counts as stopped only once it has wholly ended, its thread-exit clean-up included
// (thread-local objects, the per-thread state of Qt, the C library's heap and the other
// libraries the work used). A pooled QThread is only waited for up to the end of its run,
// and the rest of its ending could still be under way beside the exit-time destructors.
class JobThreads
{
public:
    explicit JobThreads(int maxThreads)
        : m_maxThreads(maxThreads)
    {
    }

    void start(std::function<void()> work)
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(work));
        if (std::ssize(m_queue) > m_idle && std::ssize(m_threads) < m_maxThreads) {
            try {
                m_threads.emplace_back([this] { serve(); });
            } catch (const std::system_error& e) {
                // The threads there are take it in turn; with none the work waits for one.
                qCWarning(lcJobs) << "no new job thread:" << e.what();
            }
        }
        m_wake.notify_one();
    }

    // Drops the work not yet begun, lets the running work come to its end (it sees itself
    // cancelled) and joins every thread. Work started afterwards gets new threads.
    void stop()
    {
        std::deque<std::function<void()>> dropped;
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            dropped.swap(m_queue);
            threads.swap(m_threads);
        }
        m_wake.notify_all();
        dropped.clear(); // outside the lock: what the runs hold is let go here
        for (std::thread& thread : threads)
            thread.join();
        std::lock_guard lock(m_mutex);
        m_stopping = false;
        dropped.swap(m_queue); // anything a late start() queued meanwhile (none is expected)
    }

private:
    void serve()
    {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(m_mutex);
                ++m_idle;
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                --m_idle;
                if (m_stopping)
                    return;
                work = std::move(m_queue.front());
                m_queue.pop_front();
            }
            work();
        }
    }

    const int m_maxThreads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_threads;
    qsizetype m_idle = 0;
    bool m_stopping = false;
};

// When the application object goes, every job counts as cancelled and its threads are
// joined, so no work outlives the libraries it uses. Every library that holds a copy of
// this code (the programs and each control) registers its own.
void stopJobsAtQuit()
{
    stopAll();
}

JobThreads& jobThreads()
{
    // Never destroyed: it is stopped while the application object goes, well before the
    // exit-time destructors.
    static JobThreads* threads = [] {
        auto* made = new JobThreads(std::max(4, QThread::idealThreadCount()));
        qAddPostRoutine(stopJobsAtQuit);
        return made;
    }();
    return *threads;
}

void settle(JobControl::Run& run)
{
    if (auto notify = std::exchange(run.onSettled, nullptr))
        notify();
}

} // namespace

void stopAll()
{
    s_quitting.store(true);
    jobThreads().stop();
    s_quitting.store(false); // a later application object starts afresh (tests)
}

JobControl::JobControl(std::shared_ptr<Run> run)
    : m_run(std::move(run))
{
}

bool JobControl::cancelled() const
{
    return m_run->cancelled.load(std::memory_order_relaxed) || s_quitting.load(std::memory_order_relaxed);
}

void JobControl::deliver(std::function<void()> step) const
{
    if (cancelled())
        return;
    // Posted to the application object, which outlives every window, and checked again on
    // the window's thread, where cancel() sets the flag and the owner is destroyed: a step
    // posted before a cancel but arriving after it is dropped.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [run = m_run, step = std::move(step)] {
            if (!run->cancelled.load(std::memory_order_relaxed) && run->owner)
                step();
        },
        Qt::QueuedConnection);
}

JobRunner::JobRunner(QObject* owner)
    : m_owner(owner)
{
}

JobRunner::~JobRunner()
{
    cancel();
}

void JobRunner::start(std::function<void(const JobControl&)> work, std::function<void()> finished)
{
    cancel();
    auto run = std::make_shared<JobControl::Run>();
    run->owner = m_owner;
    m_current = run;
    jobThreads().start([run, work = std::move(work), finished = std::move(finished)] {
        const JobControl control(run);
        if (!control.cancelled())
            work(control);
        control.deliver([run, finished] {
            run->finished = true;
            if (finished)
                finished();
            settle(*run);
        });
    });
}

void JobRunner::cancel()
{
    if (!m_current)
        return;
    auto run = std::exchange(m_current, nullptr);
    run->cancelled.store(true, std::memory_order_relaxed);
    settle(*run);
}

bool JobRunner::isRunning() const
{
    return m_current && !m_current->finished;
}

bool JobRunner::waitUntilDone()
{
    if (!m_current)
        return false;
    auto run = m_current;
    if (!run->finished) {
        QEventLoop loop;
        run->onSettled = [&loop] { loop.quit(); };
        loop.exec();
        run->onSettled = nullptr;
    }
    return run->finished && !run->cancelled.load(std::memory_order_relaxed);
}

} // namespace platform::jobs
