#pragma once

#include "platform/serial/SerialPort.h"

namespace mapcontrols::markwell {

/// Opens COMn through the device map as the user's "Serial Ports" file holds it at that
/// moment: a port remapped while the host runs (a USB adapter plugged in, say) is found at
/// the next transfer, with no restart.
class MappedPortOpener final : public platform::serial::SerialPortOpener
{
public:
    std::unique_ptr<platform::serial::SerialPort> open(int portNumber, int baudRate) override;
};

} // namespace mapcontrols::markwell
