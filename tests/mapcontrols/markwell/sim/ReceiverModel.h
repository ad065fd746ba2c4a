#pragma once

#include <QByteArray>

namespace receiversim {

/// A GPS receiver as a byte exchange: what the host sent in, what the receiver answers.
/// Drivers: a pseudo-terminal (PtyReceiver) or the fake serial port of unit tests.
class ReceiverModel
{
public:
    virtual ~ReceiverModel() = default;
    /// The only line speed the receiver listens at.
    virtual int baudRate() const = 0;
    /// Takes bytes the host sent and gives the bytes to send back.
    virtual QByteArray receive(const QByteArray& bytes) = 0;
    /// Bytes exchanged both ways since the current waypoint transfer began.
    virtual qint64 transferBytes() const = 0;
};

} // namespace receiversim
