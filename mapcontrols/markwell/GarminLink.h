#pragma once

#include <QByteArray>
#include <optional>

#include "mapcontrols/markwell/LinkIo.h"

namespace mapcontrols::markwell::garmin {

enum PacketId : quint8
{
    kAck = 6,
    kCommandData = 10,
    kXferCmplt = 12,
    kNak = 21,
    kRecords = 27,
    kWptData = 35,
    kProtocolArray = 253,
    kProductRqst = 254,
    kProductData = 255,
};
constexpr quint8 kDle = 0x10;
constexpr quint8 kEtx = 0x03;
constexpr quint16 kTransferWaypoints = 7;

/// The packet on the wire: DLE, id, size, data, checksum, DLE, ETX, with every DLE in
/// size, data and checksum doubled. Data beyond 255 bytes is not sent.
QByteArray FramePacket(quint8 id, const QByteArray& data);
QByteArray U16(quint16 value);

/// Download error: the receiver sent more waypoints than the list holds.
constexpr int kErrorListFull = 6;

/// Receives one packet into buffer as DLE, id, size, data (unstuffed). 0, or -1 a byte
/// did not come in time, -2 the first byte is not DLE, -3 framing lost (a lone DLE inside
/// the packet, or no DLE ETX where the size puts the packet's end), -4 a wrong checksum.
int ReceivePacket(LinkIo& io, QByteArray& buffer);
/// Like ReceivePacket, but first skips whatever precedes the next frame start (a DLE
/// followed by a packet id): the rest of a garbled packet, or noise. -2 when no frame
/// starts within twice the longest frame.
int ReceiveNextPacket(LinkIo& io, QByteArray& buffer);
inline quint8 PacketIdOf(const QByteArray& buffer)
{
    return buffer.size() > 1 ? quint8(buffer[1]) : 0;
}
inline QByteArray PacketDataOf(const QByteArray& buffer)
{
    return buffer.mid(3);
}

/// The record type of a receiver that sends no protocol array; 0 when not supported.
int ProductWaypointType(int productId, int softwareVersion);

struct Detection
{
    int result = 0;                    // 0 no Garmin answer, 1 unsupported waypoint format, 2 supported
    std::optional<int> receiverFormat; // set when the detection decided it
    QByteArray deviceName;             // ANSI; set once the product data came
};
Detection DetectGarmin(LinkIo& io);

int DownloadWaypoints(TransferContext& context);
UploadResult UploadWaypoints(TransferContext& context);

} // namespace mapcontrols::markwell::garmin
