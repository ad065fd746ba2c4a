#pragma once

#include <memory>

#include "ReceiverModel.h"
#include "platform/serial/FakeSerialPort.h"

namespace receiversim {

/// Puts a receiver model behind a fake serial port: it hears what the host writes while
/// the port is open at the model's baud rate, and its answers are queued at once.
inline platform::serial::FakePortOpener::ReceiverFactory FakeLine(std::shared_ptr<ReceiverModel> model)
{
    return [model](int baudRate) -> platform::serial::FakeSerialPort::Receiver {
        if (baudRate != model->baudRate())
            return {};
        return [model](const QByteArray& written, platform::serial::FakeSerialPort& port) {
            port.queue(model->receive(written));
        };
    };
}

} // namespace receiversim
