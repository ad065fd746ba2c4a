#include "mapcontrols/markwell/GarminLink.h"

#include <QtEndian>

#include "mapcontrols/common/CNumbers.h"
#include "mapcontrols/markwell/GarminRecords.h"
#include "mapcontrols/markwell/WaypointRecord.h"

namespace mapcontrols::markwell::garmin {

namespace {

constexpr int kDeviceNameMax = 511;
constexpr int kDownloadAttempts = 5;
// Twice the longest frame on the wire (every byte of size, data and checksum doubled).
constexpr int kHuntLimit = 2 * (4 + 2 * (1 + 255 + 1));

void appendStuffed(QByteArray& out, quint8 byte)
{
    out.append(char(byte));
    if (byte == kDle)
        out.append(char(byte));
}

// Reads one byte of size, data or checksum, undoing the DLE doubling.
int readStuffed(LinkIo& io, quint8& byte)
{
    if (!io.readByte(byte))
        return -1;
    if (byte != kDle)
        return 0;
    quint8 second = 0;
    if (!io.readByte(second))
        return -1;
    return second == kDle ? 0 : -3;
}

void sendPacket(LinkIo& io, quint8 id, const QByteArray& data = {})
{
    io.write(FramePacket(id, data));
}

// Reads size, data, checksum and the closing DLE ETX of a frame whose DLE and id came.
int receiveAfterId(LinkIo& io, quint8 id, QByteArray& buffer)
{
    buffer.append(char(id));
    quint8 size = 0;
    if (const int r = readStuffed(io, size); r != 0)
        return r;
    buffer.append(char(size));
    quint8 sum = id + size;
    for (int i = 0; i < size; ++i) {
        quint8 byte = 0;
        if (const int r = readStuffed(io, byte); r != 0)
            return r;
        buffer.append(char(byte));
        sum += byte;
    }
    quint8 checksum = 0;
    if (const int r = readStuffed(io, checksum); r != 0)
        return r;
    quint8 dle = 0;
    quint8 etx = 0;
    if (!io.readByte(dle) || !io.readByte(etx))
        return -1;
    // A frame that does not end where its size says has lost its framing (a byte dropped
    // or a size byte hit), whatever its checksum happens to give.
    if (dle != kDle || etx != kEtx)
        return -3;
    return quint8(sum + checksum) == 0 ? 0 : -4;
}

// Skips to the next frame start: a DLE that is neither doubled nor the one before a
// frame's ETX, i.e. a DLE followed by a packet id. Noise longer than the longest frame
// is not a line to wait on.
int huntFrameStart(LinkIo& io, quint8& id)
{
    quint8 byte = 0;
    for (int read = 0; read < kHuntLimit; ++read) {
        if (!io.readByte(byte))
            return -1;
        if (byte != kDle)
            continue;
        if (!io.readByte(byte))
            return -1;
        if (byte != kDle && byte != kEtx) {
            id = byte;
            return 0;
        }
    }
    return -2;
}

// A failed receive may not even have brought the id: name the packet we expected.
quint8 nakIdFor(const QByteArray& buffer)
{
    return buffer.size() > 1 ? PacketIdOf(buffer) : quint8(kWptData);
}

quint16 u16At(const QByteArray& data, int at)
{
    const quint8 lo = at < data.size() ? quint8(data[at]) : 0;
    const quint8 hi = at + 1 < data.size() ? quint8(data[at + 1]) : 0;
    return quint16(lo | hi << 8);
}

// The entry's offset in a protocol array, scanning whole 3-byte entries only.
int findProtocol(const QByteArray& data, char tag, quint16 number)
{
    for (int at = 0; at + 3 <= data.size(); at += 3)
        if (data[at] == tag && u16At(data, at + 1) == number)
            return at;
    return -1;
}

int waypointTypeFromProtocols(const QByteArray& data)
{
    if (findProtocol(data, 'L', 1) < 0 || findProtocol(data, 'A', 10) < 0)
        return 0;
    const int a100 = findProtocol(data, 'A', 100);
    if (a100 < 0)
        return 0;
    const int next = a100 + 3;
    if (next + 3 > data.size() || data[next] != 'D')
        return 0;
    const int type = u16At(data, next + 1);
    return IsSupportedRecordType(type) ? type : 0;
}

bool sendAndExpectAck(LinkIo& io, quint8 id, const QByteArray& data, int noAnswer, int notAck, int& error)
{
    sendPacket(io, id, data);
    QByteArray reply;
    if (ReceivePacket(io, reply) != 0) {
        error = noAnswer;
        return false;
    }
    if (PacketIdOf(reply) != kAck) {
        error = notAck;
        return false;
    }
    return true;
}

// One packet of the waypoint list. A packet that fails (time-out, lost framing, wrong
// checksum, a waypoint record shorter than its type's layout) is refused with a NAK and
// received again, up to kDownloadAttempts receives in all.
int receiveListPacketOnce(const TransferContext& context, QByteArray& packet)
{
    const int result = ReceiveNextPacket(context.io, packet);
    if (result == 0 && PacketIdOf(packet) == kWptData
        && PacketDataOf(packet).size() < FixedRecordSize(context.receiverFormat))
        return -5;
    return result;
}

bool receiveListPacket(const TransferContext& context, QByteArray& packet)
{
    for (int attempt = 1;; ++attempt) {
        const int result = receiveListPacketOnce(context, packet);
        if (result == 0)
            return true;
        if (attempt >= kDownloadAttempts)
            return false;
        if (!(result == -2 && attempt == 1))
            sendPacket(context.io, kNak, U16(nakIdFor(packet)));
    }
}

} // namespace

QByteArray U16(quint16 value)
{
    QByteArray out(2, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

QByteArray FramePacket(quint8 id, const QByteArray& data)
{
    const QByteArray body = data.left(255);
    const auto size = quint8(body.size());
    quint8 sum = id + size;
    QByteArray out;
    out.append(char(kDle));
    out.append(char(id));
    appendStuffed(out, size);
    for (char c : body) {
        appendStuffed(out, quint8(c));
        sum += quint8(c);
    }
    appendStuffed(out, quint8(-sum));
    out.append(char(kDle));
    out.append(char(kEtx));
    return out;
}

int ReceivePacket(LinkIo& io, QByteArray& buffer)
{
    buffer.clear();
    quint8 byte = 0;
    if (!io.readByte(byte))
        return -1;
    if (byte != kDle)
        return -2;
    buffer.append(char(byte));
    quint8 id = 0;
    if (!io.readByte(id))
        return -1;
    return receiveAfterId(io, id, buffer);
}

int ReceiveNextPacket(LinkIo& io, QByteArray& buffer)
{
    buffer.clear();
    quint8 id = 0;
    if (const int r = huntFrameStart(io, id); r != 0)
        return r;
    buffer.append(char(kDle));
    return receiveAfterId(io, id, buffer);
}

int ProductWaypointType(int productId, int softwareVersion)
{
    switch (productId) {
    case 7:
    case 13:
    case 14:
    case 18:
    case 23:
    case 24:
    case 25:
    case 31:
    case 35:
    case 41:
    case 42:
    case 47:
    case 55:
    case 56:
    case 59:
    case 61:
    case 62:
    case 74:
        return 100;
    case 44:
        return 101;
    case 29:
        return softwareVersion < 400 ? 101 : 102;
    case 77:
        return softwareVersion < 301 ? 101 : 103;
    case 49:
    case 76:
    case 88:
        return 102;
    case 73:
    case 87:
    case 95:
    case 96:
    case 97:
    case 100:
    case 105:
    case 106:
        return 103;
    case 72:
        return 104;
    case 15:
    case 39:
        return 151;
    case 22:
    case 36:
    case 45:
    case 50:
    case 53:
    case 112:
        return 152;
    case 48:
        return 154;
    case 71:
        return 155;
    default:
        return 0;
    }
}

Detection DetectGarmin(LinkIo& io)
{
    Detection d;
    sendPacket(io, kProductRqst);
    QByteArray packet;
    if (ReceivePacket(io, packet) != 0 || PacketIdOf(packet) != kAck)
        return d;
    if (ReceivePacket(io, packet) != 0)
        return d;
    sendPacket(io, kAck, U16(PacketIdOf(packet)));

    const QByteArray product = PacketDataOf(packet);
    const int productId = u16At(product, 0);
    const int version = qint16(u16At(product, 2));
    QByteArray description = product.mid(4);
    if (const int nul = description.indexOf('\0'); nul >= 0)
        description.truncate(nul);
    description.truncate(kDeviceNameMax);
    d.deviceName = description.isEmpty() ? cnum::Format("Garmin GPS (id: %d, v: %d)", productId, version) : description;

    if (ReceivePacket(io, packet) != 0) {
        d.receiverFormat = ProductWaypointType(productId, version);
        d.result = *d.receiverFormat != 0 ? 2 : 1;
        return d;
    }
    sendPacket(io, kAck, U16(PacketIdOf(packet)));
    const QByteArray protocols = PacketDataOf(packet);
    if (PacketIdOf(packet) != kProtocolArray || protocols.isEmpty()) {
        d.result = 1;
        return d;
    }
    const int type = waypointTypeFromProtocols(protocols);
    if (type == 0) {
        d.result = 1;
        return d;
    }
    d.receiverFormat = type;
    d.result = 2;
    return d;
}

int DownloadWaypoints(TransferContext& context)
{
    LinkIo& io = context.io;
    context.list.clear();
    int error = 0;
    if (!sendAndExpectAck(io, kCommandData, U16(kTransferWaypoints), 1, 2, error))
        return error;
    QByteArray packet;
    if (ReceivePacket(io, packet) != 0)
        return 3;
    sendPacket(io, kAck, U16(PacketIdOf(packet)));
    if (PacketIdOf(packet) != kRecords)
        return 4;

    for (;;) {
        if (!receiveListPacket(context, packet))
            return 5;
        if (PacketIdOf(packet) != kWptData) {
            sendPacket(io, kAck, U16(PacketIdOf(packet)));
            return 0;
        }
        // A receiver that never ends its list must not keep the host in here for good.
        if (context.list.count() >= WaypointList::kMaxCount)
            return kErrorListFull;
        sendPacket(io, kAck, U16(PacketIdOf(packet)));
        context.list.append({packet, true});
        if (context.list.count() % 5 == 0 && !context.progress())
            return kTransferCancelled;
    }
}

UploadResult UploadWaypoints(TransferContext& context)
{
    LinkIo& io = context.io;
    const int count = context.list.count();
    UploadResult result;
    if (count > 0 && !sendAndExpectAck(io, kRecords, U16(quint16(count)), 1, 2, result.error))
        return result;
    for (int i = 0; i < count; ++i) {
        if (i % 5 == 0 && !context.progress())
            return {kTransferCancelled, result.written};
        const WaypointBlock* block = context.list.at(i);
        const Waypoint waypoint = ParseWaypointText(block ? block->payload : QByteArray());
        const std::optional<QByteArray> record = EncodeRecord(context.receiverFormat, waypoint);
        if (!record) {
            result.error = 10;
            return result;
        }
        if (!sendAndExpectAck(io, kWptData, *record, 3, 4, result.error))
            return result;
        ++result.written;
    }
    if (count > 0 && !sendAndExpectAck(io, kXferCmplt, U16(kTransferWaypoints), 5, 6, result.error))
        return result;
    return result;
}

} // namespace mapcontrols::markwell::garmin
