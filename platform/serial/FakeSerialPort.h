#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <map>

#include "platform/serial/SerialPort.h"

namespace platform::serial {

/// Simulated time for the fakes: waits that find nothing advance it instead of sleeping.
struct FakeClock
{
    qint64 nowMs = 0;
};

/// An in-memory serial line for unit tests. What the host writes goes to the receiver
/// callback, which answers by queueing bytes; a wait that finds too few bytes advances
/// the fake clock by its whole time-out and fails at once.
class FakeSerialPort final : public SerialPort
{
public:
    using Receiver = std::function<void(const QByteArray& written, FakeSerialPort& port)>;

    explicit FakeSerialPort(FakeClock& clock, Receiver receiver = {})
        : m_clock(clock)
        , m_receiver(std::move(receiver))
    {
    }

    /// Queues bytes for the host to read.
    void queue(const QByteArray& bytes) { m_input.append(bytes); }
    QByteArray written() const { return m_written; }
    /// Makes the input queue unqueryable, as a vanished USB adapter would.
    void setBroken(bool broken) { m_broken = broken; }

    int bytesWaiting() override;
    int read(quint8* buffer, int maxBytes) override;
    bool write(const quint8* data, int size) override;
    bool waitForBytes(int count, int timeoutMs) override;

private:
    FakeClock& m_clock;
    Receiver m_receiver;
    QByteArray m_input;
    QByteArray m_written;
    bool m_broken = false;
};

/// Hands out fake ports: a receiver per port number; ports without one do not open.
class FakePortOpener final : public SerialPortOpener
{
public:
    struct Attempt
    {
        int portNumber;
        int baudRate;
        bool opened;
    };
    /// Makes a receiver for a port at a baud rate (the receiver may ignore rates it
    /// does not speak).
    using ReceiverFactory = std::function<FakeSerialPort::Receiver(int baudRate)>;

    explicit FakePortOpener(FakeClock& clock)
        : m_clock(clock)
    {
    }

    void attach(int portNumber, ReceiverFactory factory) { m_receivers[portNumber] = std::move(factory); }
    void detach(int portNumber) { m_receivers.erase(portNumber); }
    const QList<Attempt>& attempts() const { return m_attempts; }
    /// Everything the host wrote to every port opened so far.
    QByteArray allWritten() const;
    std::unique_ptr<SerialPort> open(int portNumber, int baudRate) override;

private:
    class Recording;
    FakeClock& m_clock;
    std::map<int, ReceiverFactory> m_receivers;
    QList<Attempt> m_attempts;
    std::shared_ptr<QByteArray> m_allWritten = std::make_shared<QByteArray>();
};

} // namespace platform::serial
