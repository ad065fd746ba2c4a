/*
 * Simulates serial lines in memory, without threads or real waiting. A write calls the receiver
 * before it returns, so any answer is already queued when the host next reads or waits.
 * FakePortOpener wraps each port in a Recording, which also copies the writes into a record shared
 * by all its ports.
 */
#include "platform/serial/FakeSerialPort.h"

#include <algorithm>
#include <cstring>

namespace platform::serial {

int FakeSerialPort::bytesWaiting()
{
    return m_broken ? -1 : int(m_input.size());
}

int FakeSerialPort::read(quint8* buffer, int maxBytes)
{
    if (m_broken)
        return -1;
    // Takes what is there, down to 0 bytes when the queue is empty, which is not a failure.
    const int n = std::min(maxBytes, int(m_input.size()));
    std::memcpy(buffer, m_input.constData(), size_t(n));
    m_input.remove(0, n);
    return n;
}

bool FakeSerialPort::write(const quint8* data, int size)
{
    if (m_broken)
        return false;
    // A copy of its own, so the receiver does not depend on the caller's buffer.
    const QByteArray bytes(reinterpret_cast<const char*>(data), size);
    m_written.append(bytes);
    if (m_receiver)
        m_receiver(bytes, *this);
    return true;
}

bool FakeSerialPort::waitForBytes(int count, int timeoutMs)
{
    if (m_broken)
        return false;
    if (m_input.size() >= count)
        return true;
    // Nothing can arrive during a fake wait, so the whole time-out passes at once: a wait of 200
    // at nowMs 1000 leaves 1200. The queued bytes stay for a later read.
    m_clock.nowMs += timeoutMs;
    return false;
}

// Copies what the host writes into the opener's record as well.
class FakePortOpener::Recording final : public SerialPort
{
public:
    Recording(std::unique_ptr<FakeSerialPort> port, std::shared_ptr<QByteArray> record)
        : m_port(std::move(port))
        , m_record(std::move(record))
    {
    }

    int bytesWaiting() override { return m_port->bytesWaiting(); }
    int read(quint8* buffer, int maxBytes) override { return m_port->read(buffer, maxBytes); }
    bool write(const quint8* data, int size) override
    {
        // Recorded before the port is asked, so a write that a broken port refuses is in the
        // record as well.
        m_record->append(reinterpret_cast<const char*>(data), size);
        return m_port->write(data, size);
    }
    bool waitForBytes(int count, int timeoutMs) override { return m_port->waitForBytes(count, timeoutMs); }

private:
    std::unique_ptr<FakeSerialPort> m_port;
    // Shared with the opener, so the record stays valid whichever of the two is destroyed first.
    std::shared_ptr<QByteArray> m_record;
};

QByteArray FakePortOpener::allWritten() const
{
    return *m_allWritten;
}

std::unique_ptr<SerialPort> FakePortOpener::open(int portNumber, int baudRate)
{
    const auto it = m_receivers.find(portNumber);
    const bool opened = it != m_receivers.end();
    // Noted before the early return, so refused attempts are listed too.
    m_attempts.append({portNumber, baudRate, opened});
    if (!opened)
        return nullptr;
    // The factory runs at each opening, with the rate of that opening.
    auto port = std::make_unique<FakeSerialPort>(m_clock, it->second(baudRate));
    return std::make_unique<Recording>(std::move(port), m_allWritten);
}

} // namespace platform::serial
