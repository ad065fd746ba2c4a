#pragma once

#include <QString>

#include "platform/serial/ComPortMap.h"
#include "platform/serial/SerialPort.h"

namespace platform::serial {

/// A serial device in raw mode through termios.
///
/// Opened exclusively (TIOCEXCL plus an flock, since root passes TIOCEXCL), with
/// DTR and RTS dropped where the line has modem controls, and both queues flushed
/// so that a reopened port starts empty.
class TermiosSerialPort final : public SerialPort
{
public:
    ~TermiosSerialPort() override;
    TermiosSerialPort(const TermiosSerialPort&) = delete;
    TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

    /// The device at baudRate (one of 1200..115200), 8N1; nullptr when it is missing,
    /// busy, not a terminal, or refuses the settings.
    static std::unique_ptr<TermiosSerialPort> open(const QString& devicePath, int baudRate);

    int bytesWaiting() override;
    int read(quint8* buffer, int maxBytes) override;
    bool write(const quint8* data, int size) override;
    bool waitForBytes(int count, int timeoutMs) override;

private:
    explicit TermiosSerialPort(int fd)
        : m_fd(fd)
    {
    }

    int m_fd = -1;
};

/// Opens COMn through the device map.
class TermiosPortOpener final : public SerialPortOpener
{
public:
    TermiosPortOpener() = default;
    explicit TermiosPortOpener(const SettingsStore& store)
        : m_map(store)
    {
    }

    std::unique_ptr<SerialPort> open(int portNumber, int baudRate) override;

private:
    ComPortMap m_map;
};

} // namespace platform::serial
