#include "platform/jobs/Job.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <chrono>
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

    // For the threads that block on the run: its work ending (cancelAndWait) and the steps
    // it waits for (deliverAndWait). Every change is notified under the mutex.
    std::mutex mutex;
    std::condition_variable changed;
    bool workBegan = false;
    bool workEnded = false;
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

// Posted to the application object, which outlives every window, and checked again on
// the window's thread, where cancel() sets the flag and the owner is destroyed: a step
// posted before a cancel but arriving after it is dropped. handled hears whether it ran.
void post(const std::shared_ptr<JobControl::Run>& run, std::function<void()> step,
          std::function<void(bool ran)> handled = {})
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [run, step = std::move(step), handled = std::move(handled)] {
            const bool ran = !run->cancelled.load(std::memory_order_relaxed) && run->owner;
            if (ran)
                step();
            if (handled)
                handled(ran);
        },
        Qt::QueuedConnection);
}

void notifyChanged(JobControl::Run& run, const std::function<void()>& change)
{
    std::lock_guard lock(run.mutex);
    change();
    run.changed.notify_all();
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
    if (!cancelled())
        post(m_run, std::move(step));
}

bool JobControl::deliverAndWait(std::function<void()> step) const
{
    if (cancelled())
        return false;
    auto outcome = std::make_shared<std::optional<bool>>(); // under the run's mutex
    post(m_run, std::move(step), [run = m_run, outcome](bool ran) { notifyChanged(*run, [&] { *outcome = ran; }); });
    std::unique_lock lock(m_run->mutex);
    // cancel() notifies; the application quitting (stopAll) is seen at the next look.
    while (!*outcome && !cancelled())
        m_run->changed.wait_for(lock, std::chrono::milliseconds(50));
    return outcome->value_or(false);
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
    m_started = run;
    jobThreads().start([run, work = std::move(work), finished = std::move(finished)]() mutable {
        const JobControl control(run);
        bool begins = false;
        notifyChanged(*run, [&] { begins = run->workBegan = !control.cancelled(); });
        if (begins)
            work(control);
        work = nullptr; // what the work holds goes here, on its own thread, before it counts as ended
        notifyChanged(*run, [&] { run->workEnded = true; });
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
    notifyChanged(*run, [&] { run->cancelled.store(true, std::memory_order_relaxed); });
    settle(*run);
}

void JobRunner::cancelAndWait()
{
    const std::shared_ptr<JobControl::Run> run = std::exchange(m_started, nullptr);
    cancel();
    if (!run)
        return;
    // A work not begun yet sees the cancel when its thread takes it up, and never begins.
    std::unique_lock lock(run->mutex);
    run->changed.wait(lock, [&] { return !run->workBegan || run->workEnded; });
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
