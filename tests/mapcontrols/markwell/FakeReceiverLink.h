#pragma once

#include <memory>

#include "FakeLine.h"
#include "mapcontrols/markwell/LinkIo.h"
#include "mapcontrols/markwell/WaypointList.h"
#include "platform/serial/FakeSerialPort.h"

/// A link to a simulated receiver behind the fake port, at the receiver's baud rate, on
/// a fake clock: the protocol code runs as on a wire, without real waits.
template <typename Receiver, int BaudRate> struct FakeReceiverLink
{
    explicit FakeReceiverLink(typename Receiver::Config config = {})
        : model(std::make_shared<Receiver>(std::move(config)))
        , port(clock, receiversim::FakeLine(model)(BaudRate))
    {
    }
    platform::serial::FakeClock clock;
    std::shared_ptr<Receiver> model;
    platform::serial::FakeSerialPort port;
    mapcontrols::markwell::LinkIo io{port};
    mapcontrols::markwell::WaypointList list;
    int progressReports = 0;
    mapcontrols::markwell::TransferContext context(int format)
    {
        return {io, list, format, [this] {
                    ++progressReports;
                    return true;
                }};
    }
};
