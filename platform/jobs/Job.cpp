#include "platform/jobs/Job.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

namespace platform::jobs {

struct JobControl::Run
{
    std::atomic<bool> cancelled{false};
    QPointer<QObject> owner;         // window's thread only
    bool finished = false;           // window's thread only
    std::function<void()> onSettled; // window's thread only: a waiting loop to end
};

namespace {

std::atomic<bool> s_quitting{false};

// When the application object goes, every job counts as cancelled and the threads are
// waited for, so no work outlives the libraries it uses.
void stopJobsAtQuit();

// Jobs wait on disks and servers more than they compute, and must not queue behind the
// thumbnail workers, so they have threads of their own.
QThreadPool& jobThreads()
{
    static QThreadPool* pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
        qAddPostRoutine(stopJobsAtQuit);
        return threads;
    }();
    return *pool;
}

void stopJobsAtQuit()
{
    s_quitting.store(true);
    jobThreads().clear();
    jobThreads().waitForDone();
    s_quitting.store(false); // a later application object starts afresh (tests)
}

void settle(JobControl::Run& run)
{
    if (auto notify = std::exchange(run.onSettled, nullptr))
        notify();
}

} // namespace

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
