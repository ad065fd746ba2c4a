#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace platform::jobs {

/// What a job's work sees while it runs off the window's thread: whether it has been
/// cancelled (a later start, cancel(), its runner destroyed, the application quitting),
/// and a way to hand a step
/// (progress, rows as they come) to the owner's thread. A step handed over after the run
/// was cancelled is dropped there, so the owner never sees work it no longer wants.
class JobControl
{
public:
    bool cancelled() const;
    /// Runs step on the owner's thread, in the order handed over, unless the run has been
    /// cancelled by the time it gets there or the owner is gone.
    void deliver(std::function<void()> step) const;
    /// As deliver(), then waits until step has run on the owner's thread: for work that must
    /// not go past a point before the owner has seen it (a stop the owner may ask for in
    /// answer). True once it has run; false, at once, when the run is cancelled meanwhile or
    /// the owner is gone.
    bool deliverAndWait(std::function<void()> step) const;

    /// One run's shared state; Job makes it, the work only sees it through JobControl.
    struct Run;
    explicit JobControl(std::shared_ptr<Run> run);

private:
    std::shared_ptr<Run> m_run;
};

/// Runs work functions off the window's thread, one at a time per runner as far as the
/// owner can tell: start() cancels the run before it, so only the last request's steps and
/// result reach the owner. The work must not touch the owner or any widget: it gets values,
/// returns a value, and hands steps over through JobControl.
class JobRunner
{
public:
    /// Steps and results are delivered on the window's thread (where owner lives), and
    /// dropped once owner is gone.
    explicit JobRunner(QObject* owner);
    /// Cancels the running work; it finishes on its own thread and its result is dropped.
    ~JobRunner();
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    /// Starts work on the shared job threads after cancelling the run before it; finished
    /// runs on the owner's thread after every step the work delivered, once the work has
    /// returned, unless the run was cancelled meanwhile.
    void start(std::function<void(const JobControl&)> work, std::function<void()> finished);
    /// Cancels the running work, if any: nothing more of it reaches the owner.
    void cancel();
    /// Cancels the run started last, if any, and blocks until its work function has returned
    /// and let go of what it held (at once when the work had not begun): for an owner about
    /// to let go of something the work uses, such as a printer it draws on. The work must
    /// look at cancelled() between short steps.
    void cancelAndWait();
    /// A run has been started and neither finished nor been cancelled.
    bool isRunning() const;
    /// Waits in a local event loop until the running work has finished (true) or been
    /// cancelled (false), for hosts whose call must block. Repaints and input go on; the
    /// caller holds input to its own view and refuses re-entry.
    bool waitUntilDone();

private:
    QPointer<QObject> m_owner;
    std::shared_ptr<JobControl::Run> m_current;
    std::shared_ptr<JobControl::Run> m_started; ///< the run started last, for cancelAndWait()
};

/// Cancels every job and waits until the threads that ran them have wholly ended. Done when
/// the application object goes, so that no job's thread is left when main returns and the
/// exit-time destructors begin; work that looks at JobControl::cancelled() and passes it on
/// to what it waits for (HttpFetch's cancelled) ends within a fraction of a second. Jobs
/// started afterwards run on new threads.
void stopAll();

/// A JobRunner whose work returns a value, handed to done on the owner's thread.
template <typename Result> class Job
{
public:
    explicit Job(QObject* owner)
        : m_runner(owner)
    {
    }

    void start(std::function<Result(const JobControl&)> work, std::function<void(Result)> done)
    {
        auto slot = std::make_shared<std::optional<Result>>();
        m_runner.start([work = std::move(work), slot](const JobControl& control) { *slot = work(control); },
                       [done = std::move(done), slot] {
                           if (*slot && done)
                               done(std::move(**slot));
                       });
    }
    void cancel() { m_runner.cancel(); }
    void cancelAndWait() { m_runner.cancelAndWait(); }
    bool isRunning() const { return m_runner.isRunning(); }
    bool waitUntilDone() { return m_runner.waitUntilDone(); }

private:
    JobRunner m_runner;
};

} // namespace platform::jobs
