#pragma once

#include <functional>
#include <memory>

#include "mapcontrols/markwell/LinkIo.h"

namespace platform::serial {
class SerialPort;
}

namespace mapcontrols::markwell {

class TransferMachine;

/// What a step that talks to the receiver works with: the line, and the progress report
/// of a transfer (false when the transfer must stop).
struct LinkAccess
{
    LinkIo& io;
    std::function<bool()> progress;
};

/// What a step's work on the line leaves for the machine, applied on the window's thread.
using LinkOutcome = std::function<void(TransferMachine&)>;
/// A step that talks to the receiver. It works only on the line and on copies of its
/// inputs, so that it may run away from the window's thread.
using LinkWork = std::function<LinkOutcome(LinkAccess&)>;

/// Runs the steps that wait on the receiver away from the window's thread, so that a
/// silent line does not hold the window.
class LinkRunner
{
public:
    using Done = std::function<void(std::unique_ptr<platform::serial::SerialPort> port, LinkOutcome outcome)>;

    virtual ~LinkRunner() = default;
    /// Runs work on port, which the runner owns meanwhile, with byte waits of
    /// byteTimeoutMs. At each progress report progressShown runs on the owner's thread,
    /// then the work pauses as long as a progress pause. Once the work has returned, done
    /// gets the port back and the outcome on the owner's thread, unless cancel() came
    /// first: the work then stops at its next byte wait or pause and the port is closed.
    virtual void start(std::unique_ptr<platform::serial::SerialPort> port, int byteTimeoutMs, LinkWork work,
                       std::function<void()> progressShown, Done done)
        = 0;
    virtual void cancel() = 0;
};

} // namespace mapcontrols::markwell
