#pragma once

#include <QtGlobal>
#include <memory>

namespace platform::serial {

/// An open serial line, as the receiver protocols see it: a byte queue to poll and a
/// write call. Reads never block; waiting is done with waitForBytes(), which returns as
/// soon as enough bytes are queued, so a protocol runs at the pace of the wire.
class SerialPort
{
public:
    virtual ~SerialPort() = default;

    /// Bytes waiting in the input queue; -1 when the queue cannot be queried.
    virtual int bytesWaiting() = 0;
    /// Takes up to maxBytes queued bytes without waiting; the count taken, -1 on failure.
    virtual int read(quint8* buffer, int maxBytes) = 0;
    /// Writes all bytes; false when the line refused them.
    virtual bool write(const quint8* data, int size) = 0;
    /// Returns when at least count bytes are queued (true) or after timeoutMs (false).
    /// A port whose queue cannot be queried answers false at once.
    virtual bool waitForBytes(int count, int timeoutMs) = 0;
};

/// Opens the serial ports COM1..COM8 for the protocols; a fake in tests.
class SerialPortOpener
{
public:
    virtual ~SerialPortOpener() = default;

    /// The port COM<portNumber> (1..8) at the given baud rate, 8 data bits, no parity,
    /// one stop bit, no flow control; nullptr when it is missing, busy or not a terminal.
    virtual std::unique_ptr<SerialPort> open(int portNumber, int baudRate) = 0;
};

} // namespace platform::serial
