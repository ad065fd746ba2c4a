#pragma once

#include "mapcontrols/markwell/LinkRunner.h"
#include "platform/jobs/Job.h"

namespace mapcontrols::markwell {

/// The control's steps on the line as jobs: the window's thread stays free while a step
/// waits for the receiver, and a cancel (the control closed, the program quitting) ends
/// the step within a few tens of milliseconds.
class LinkJob final : public LinkRunner
{
public:
    explicit LinkJob(QObject* owner)
        : m_runner(owner)
    {
    }

    void start(std::unique_ptr<platform::serial::SerialPort> port, int byteTimeoutMs, LinkWork work,
               std::function<void()> progressShown, Done done) override;
    void cancel() override { m_runner.cancel(); }

private:
    platform::jobs::JobRunner m_runner;
};

} // namespace mapcontrols::markwell
