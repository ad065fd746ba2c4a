/*
 * Plays the device end of a Garmin serial link for tests, with no clock of its own: each write
 * from the host is answered at once by the bytes returned. Host bytes gather in a buffer until
 * whole frames can be cut from it; a frame with a right checksum goes to the packet handler, a
 * damaged one is answered with NAK. The host drives a download: its ACK moves the send position
 * on, its NAK repeats the packet there, and configured damage is applied as a packet is built.
 */
#include "GarminReceiver.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <optional>

namespace receiversim {

namespace {
constexpr quint8 kDle = 0x10, kEtx = 0x03;
constexpr quint8 kAck = 6, kCommandData = 10, kXferCmplt = 12, kNak = 21, kRecords = 27, kWptData = 35,
                 kProtocolArray = 253, kProductRqst = 254, kProductData = 255;

// Parses one whole frame from the front of bytes: -1 incomplete, 0 not a frame (drop a
// byte), else the frame's length on the wire.
int parseFrame(const QByteArray& bytes, quint8& id, QByteArray& data, bool& checksumOk)
{
    if (bytes.isEmpty())
        return -1;
    if (quint8(bytes[0]) != kDle)
        return 0;
    int at = 1;
    // Reads one unstuffed byte, with parseFrame's own return codes: a DLE must come doubled and
    // counts once, so 10 10 yields 10, while a DLE before anything else means this is no frame.
    auto next = [&](quint8& out) -> int {
        if (at >= bytes.size())
            return -1;
        out = quint8(bytes[at++]);
        if (out == kDle) {
            if (at >= bytes.size())
                return -1;
            if (quint8(bytes[at++]) != kDle)
                return 0;
        }
        return 1;
    };
    if (at >= bytes.size())
        return -1;
    id = quint8(bytes[at++]);
    quint8 size = 0;
    if (int r = next(size); r <= 0)
        return r;
    data.clear();
    quint8 sum = id + size;
    for (int i = 0; i < size; ++i) {
        quint8 b = 0;
        if (int r = next(b); r <= 0)
            return r;
        data.append(char(b));
        sum += b;
    }
    quint8 checksum = 0;
    if (int r = next(checksum); r <= 0)
        return r;
    // Both closing bytes must have arrived too: a frame taken without them would leave a DLE at
    // the front of the buffer, to be read as the start of the next one.
    if (at + 2 > bytes.size())
        return -1;
    at += 2;
    checksumOk = quint8(sum + checksum) == 0;
    return at;
}

} // namespace

QByteArray GarminReceiver::u16(quint16 value)
{
    QByteArray out(2, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

// The checksum makes id, size, data and itself add up to 0 modulo 256: an ACK for packet 254 is 10
// 06 02 FE 00 FA 10 03, as 06+02+FE+00 gives 06 and its negative is FA. The size field is one
// byte, so data must not exceed 255 bytes.
QByteArray GarminReceiver::frame(quint8 id, const QByteArray& data, bool corruptChecksum)
{
    QByteArray out;
    out.append(char(kDle));
    out.append(char(id));
    auto stuffed = [&](quint8 b) {
        out.append(char(b));
        if (b == kDle)
            out.append(char(b));
    };
    quint8 sum = id + quint8(data.size());
    stuffed(quint8(data.size()));
    for (char c : data) {
        stuffed(quint8(c));
        sum += quint8(c);
    }
    stuffed(quint8(-sum) ^ (corruptChecksum ? 0x5A : 0));
    out.append(char(kDle));
    out.append(char(kEtx));
    return out;
}

GarminReceiver::GarminReceiver(Config config)
    : m_config(std::move(config))
{
    if (m_config.protocolArray.isEmpty()) {
        auto entry = [](char tag, quint16 n) { return QByteArray(1, tag) + u16(n); };
        m_config.protocolArray
            = entry('L', 1) + entry('A', 10) + entry('A', 100) + entry('D', quint16(m_config.recordType));
    }
}

QByteArray GarminReceiver::receive(const QByteArray& bytes)
{
    // The request that opens a download is not counted, since the flag is still off here; its
    // reply is.
    if (m_inTransfer)
        m_transferBytes += bytes.size();
    if (m_config.silent)
        return {};
    QByteArray reply;
    if (m_config.garbage) {
        for (int i = 0; i < bytes.size() * 3; ++i) {
            m_noise = m_noise * 1103515245u + 12345u;
            reply.append(char((m_noise >> 16) & 0xFF));
        }
        return reply;
    }
    m_pending.append(bytes);
    for (;;) {
        quint8 id = 0;
        QByteArray data;
        bool ok = false;
        const int used = parseFrame(m_pending, id, data, ok);
        if (used < 0)
            break;
        if (used == 0) {
            // Dropping a single byte and trying again finds the next frame start after noise.
            m_pending.remove(0, 1);
            continue;
        }
        m_pending.remove(0, used);
        m_hostIds.append(id);
        reply += ok ? handlePacket(id, data) : frame(kNak, u16(id));
    }
    if (m_inTransfer)
        m_transferBytes += reply.size();
    return reply;
}

QByteArray GarminReceiver::downloadPacket(int index, bool resend)
{
    const int n = int(m_config.records.size());
    if (index == 0)
        return frame(kRecords, u16(quint16(n)));
    // With 9 records, index 10 is Xfer_Cmplt, or record 0 again when endless. The n > 0 test also
    // keeps the modulo below from dividing by zero.
    if (index > n && !(m_config.endless && n > 0))
        return frame(kXferCmplt, u16(7));
    const int w = (index - 1) % n;
    std::optional<Fault> fault;
    if (const auto always = m_config.faultAlways.find(w); always != m_config.faultAlways.end())
        fault = always->second;
    const auto once = m_config.faultOnce.find(w);
    // A one-time fault overrides a permanent one and is spent on the first send; a new download
    // does not reset m_damagedOnce, so it strikes once in the model's lifetime.
    if (!resend && once != m_config.faultOnce.end() && !m_damagedOnce.count(w)) {
        m_damagedOnce.insert(w);
        fault = once->second;
    }
    const QByteArray& record = m_config.records[w];
    if (!fault)
        return frame(kWptData, record);
    switch (*fault) {
    case Fault::BadChecksum:
        return frame(kWptData, record, true);
    case Fault::LostFraming:
        // The size field still counts the removed byte, so a reader going by it runs on into the
        // checksum; the noise holds a DLE ETX of its own.
        return frame(kWptData, record).remove(8, 1) + QByteArray("\x55\xAA\x10\x03\x42", 5);
    case Fault::CutRecord:
        return frame(kWptData, record.left(20));
    }
    return {};
}

QByteArray GarminReceiver::handlePacket(quint8 id, const QByteArray& data)
{
    switch (id) {
    case kProductRqst: {
        QByteArray product = u16(m_config.productId) + u16(quint16(m_config.softwareVersion)) + m_config.description;
        product.append('\0');
        QByteArray reply = frame(kAck, u16(id)) + frame(kProductData, product);
        if (m_config.sendProtocolArray)
            reply += frame(kProtocolArray, m_config.protocolArray);
        return reply;
    }
    case kCommandData:
        if (data.size() >= 2 && quint8(data[0]) == 7) {
            m_inTransfer = true;
            m_transferBytes = 0;
            m_sent = 0;
            return frame(kAck, u16(id)) + downloadPacket(0, false);
        }
        return frame(kAck, u16(id));
    case kAck:
        // ACKs outside a download, such as those for the product data, get no answer. With 3
        // records, ACKs move m_sent from 0 through 1, 2 and 3 to 4 (Xfer_Cmplt); the fifth ends
        // the download.
        if (m_sent >= 0) {
            ++m_sent;
            if (m_sent > int(m_config.records.size()) + 1 && !m_config.endless) {
                m_sent = -1;
                m_inTransfer = false;
                return {};
            }
            return downloadPacket(m_sent, false);
        }
        return {};
    case kNak:
        ++m_naks;
        if (m_sent >= 0)
            return downloadPacket(m_sent, true);
        return {};
    case kRecords:
        m_announced = data.size() >= 2 ? qFromLittleEndian<quint16>(data.constData()) : -1;
        m_uploadIndex = 0;
        m_uploadCompleted = false;
        return frame(kAck, u16(id));
    case kWptData:
        // m_uploadIndex stays put on a NAK, so a listed record is refused however often it is sent
        // again.
        if (m_config.nakUploads.count(m_uploadIndex))
            return frame(kNak, u16(id));
        m_uploaded.append(data);
        ++m_uploadIndex;
        return frame(kAck, u16(id));
    case kXferCmplt:
        m_uploadCompleted = true;
        return frame(kAck, u16(id));
    default:
        return frame(kAck, u16(id));
    }
}

QByteArray MakeD108(double latitude, double longitude, float altitudeMetres, const QByteArray& name,
                    const QByteArray& comment)
{
    QByteArray r(48, '\0');
    r[1] = char(0xFF);
    r[3] = char(0x60);
    qToLittleEndian<quint16>(18, r.data() + 4);
    std::memset(r.data() + 12, 0xFF, 12);
    // Angles are stored as semicircles, 2^31 to 180 degrees: 45 becomes 536870912. Degrees must be
    // at least -180 and below 180 to fit a qint32.
    qToLittleEndian<qint32>(qint32(std::llround(latitude * 2147483648.0 / 180.0)), r.data() + 24);
    qToLittleEndian<qint32>(qint32(std::llround(longitude * 2147483648.0 / 180.0)), r.data() + 28);
    quint32 bits;
    std::memcpy(&bits, &altitudeMetres, 4);
    qToLittleEndian<quint32>(bits, r.data() + 32);
    std::memset(r.data() + 44, ' ', 4);
    r += name + '\0' + comment + '\0' + QByteArray(4, '\0');
    return r;
}

} // namespace receiversim
