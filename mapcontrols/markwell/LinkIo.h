#pragma once

#include <QByteArray>
#include <functional>

#include "mapcontrols/markwell/WaypointList.h"

namespace platform::serial {
class SerialPort;
}

namespace mapcontrols::markwell {

/// Byte-level access to the receiver for the protocols. Every wait ends as soon as the
/// bytes are there and gives up after 2.1 s (21 pauses of 100 ms), the longest a
/// receiver may take for a byte.
class LinkIo
{
public:
    static constexpr int kByteTimeoutMs = 2100;

    /// With cancelled, every wait looks at it in short slices and gives up once it answers
    /// true: a step on a job then ends soon after its control closed.
    explicit LinkIo(platform::serial::SerialPort& port, int byteTimeoutMs = kByteTimeoutMs,
                    std::function<bool()> cancelled = {})
        : m_port(port)
        , m_timeoutMs(byteTimeoutMs)
        , m_cancelled(std::move(cancelled))
    {
    }

    /// True when count bytes are waiting; false after the time-out, when the queue
    /// cannot be queried, or once cancelled.
    bool waitForBytes(int count);
    /// Waits for one byte and takes it; false after the time-out.
    bool readByte(quint8& byte);
    bool write(const QByteArray& bytes);

private:
    platform::serial::SerialPort& m_port;
    int m_timeoutMs;
    std::function<bool()> m_cancelled;
};

/// What a protocol's transfer works on.
struct TransferContext
{
    LinkIo& io;
    WaypointList& list;
    int receiverFormat = 0;
    /// The progress report (dots, then the host's queue for a while); false when the
    /// control went away meanwhile and the transfer must stop touching it.
    std::function<bool()> progress;
};

/// A transfer that stopped because its control was destroyed during a progress report.
constexpr int kTransferCancelled = -1000;

struct UploadResult
{
    int error = 0;   // 0 or the error number shown to the user
    int written = 0; // entries the receiver acknowledged
};

} // namespace mapcontrols::markwell
