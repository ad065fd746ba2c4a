#include "mapcontrols/markwell/LinkJob.h"

#include <chrono>
#include <thread>

#include "platform/serial/SerialPort.h"

namespace mapcontrols::markwell {

namespace {

using Clock = std::chrono::steady_clock;

// The pause after a progress report, as long as the one in which the host's queue ran:
// the transfer keeps its pace on the wire.
constexpr auto kProgressPause = std::chrono::milliseconds(100);
// How often a pause looks for a cancel.
constexpr auto kCancelCheck = std::chrono::milliseconds(10);

bool pauseUnlessCancelled(const platform::jobs::JobControl& job)
{
    const Clock::time_point end = Clock::now() + kProgressPause;
    while (!job.cancelled()) {
        const Clock::duration left = end - Clock::now();
        if (left <= Clock::duration::zero())
            return true;
        std::this_thread::sleep_for(std::min<Clock::duration>(left, kCancelCheck));
    }
    return false;
}

// What passes from the job's thread to the owner's: the port goes back with the outcome.
struct Handover
{
    std::unique_ptr<platform::serial::SerialPort> port;
    LinkOutcome outcome;
};

} // namespace

void LinkJob::start(std::unique_ptr<platform::serial::SerialPort> port, int byteTimeoutMs, LinkWork work,
                    std::function<void()> progressShown, Done done)
{
    auto handover = std::make_shared<Handover>();
    handover->port = std::move(port);
    m_runner.start(
        [handover, byteTimeoutMs, work = std::move(work),
         progressShown = std::move(progressShown)](const platform::jobs::JobControl& job) {
            LinkIo io(*handover->port, byteTimeoutMs, [&job] { return job.cancelled(); });
            LinkAccess link{io, [&job, &progressShown] {
                                job.deliver(progressShown);
                                return pauseUnlessCancelled(job);
                            }};
            handover->outcome = work(link);
        },
        [handover, done = std::move(done)] { done(std::move(handover->port), std::move(handover->outcome)); });
}

} // namespace mapcontrols::markwell
