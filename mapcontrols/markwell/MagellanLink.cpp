/*
 * Holds the line-by-line conversation with a Magellan receiver: detection, download and upload.
 * Each message goes out as a framed sentence in SendSentence and each answer comes in through
 * ReadLine, while the checksum and field rules come from the sentence helpers. Both transfers work
 * on the caller's list and report progress every five entries, stopping at once when the report
 * returns false. A download acknowledges what it receives; an upload waits for the receiver's
 * acknowledgement before it moves on.
 */
#include "mapcontrols/markwell/MagellanLink.h"

#include "mapcontrols/common/CNumbers.h"
#include "mapcontrols/markwell/MagellanSentences.h"
#include "mapcontrols/markwell/WaypointRecord.h"

namespace mapcontrols::markwell::magellan {

namespace {

// The line with its line feed; the block keeps it with a NUL after it.
constexpr int kKeptLineBytes = kMaxLine;
// Garbage without line breaks: give the line up after this many bytes.
constexpr int kMaxLineRead = 8 * 1024;

bool isAcknowledgement(const QByteArray& answer, quint8 checksum)
{
    // Two checks: the answer itself must have arrived intact, and the checksum it quotes must be
    // that of the sentence just sent.
    if (!LineChecksumMatches(answer))
        return false;
    const QList<QByteArray> f = SplitSentenceFields(answer, 2);
    return f[0] == "PMGNCSM" && f[1].toUpper() == cnum::Format("%02X", checksum);
}

} // namespace

void SendSentence(LinkIo& io, const QByteArray& body)
{
    io.write(FrameSentence(body.left(kMaxBody)));
}

int ReadLine(LinkIo& io, QByteArray& line)
{
    line.clear();
    for (int read = 0; read < kMaxLineRead; ++read) {
        quint8 byte = 0;
        if (!io.readByte(byte))
            return -1;
        // Reading goes on after the line is full, so the tail of a long line isn't taken for the
        // next one.
        if (line.size() < kKeptLineBytes)
            line.append(char(byte));
        if (byte == '\n')
            return 0;
    }
    return -1;
}

bool AckChecksum(LinkIo& io, const QByteArray& line)
{
    // The reply quotes the checksum computed from what arrived, even when the line was damaged.
    SendSentence(io, "PMGNCSM," + cnum::Format("%02X", LineChecksum(line)));
    return LineChecksumMatches(line);
}

Detection DetectMagellan(LinkIo& io)
{
    Detection d;
    QByteArray line;
    SendSentence(io, "PMGNCMD,HANDON");
    // The result is ignored on purpose of the flow: only the VERSION exchange below decides, so
    // silence here costs one time-out and no more.
    ReadLine(io, line);
    SendSentence(io, "PMGNCMD,VERSION");
    QByteArray version;
    // Two lines are expected, and the version is taken from the second.
    if (ReadLine(io, line) != 0 || ReadLine(io, version) != 0)
        return d;
    if (!AckChecksum(io, version))
        return d;
    const QList<QByteArray> f = SplitSentenceFields(version, 10);
    if (f[0] != "PMGNVER")
        return d;
    d.deviceName = ("Magellan " + f[3] + ", " + f[2]).left(511);
    d.found = true;
    return d;
}

int DownloadWaypoints(TransferContext& context)
{
    LinkIo& io = context.io;
    context.list.clear();
    SendSentence(io, "PMGNCMD,WAYPOINT");
    QByteArray line;
    // The first line after the request is consumed without being stored. Silence here gives 100,
    // silence later in the list 101.
    if (ReadLine(io, line) != 0)
        return 100;
    for (;;) {
        if (ReadLine(io, line) != 0)
            return 101;
        AckChecksum(io, line);
        // Any other sentence ends the list, after it has been acknowledged like the rest.
        if (!line.startsWith("$PMGNWPL"))
            return 0;
        if (!HasWholePosition(line))
            return kErrorPositionMissing;
        // A receiver that never ends its list must not keep the host in here for good.
        if (!context.list.append({line, true}))
            return kErrorListFull;
        if (context.list.count() % 5 == 0 && !context.progress())
            return kTransferCancelled;
    }
}

UploadResult UploadWaypoints(TransferContext& context)
{
    LinkIo& io = context.io;
    UploadResult result;
    const int count = context.list.count();
    for (int i = 0; i < count; ++i) {
        if (i % 5 == 0 && !context.progress())
            return {kTransferCancelled, result.written};
        const WaypointBlock* block = context.list.at(i);
        // The encoder keeps the body within kMaxBody, so SendSentence doesn't shorten it and the
        // checksum compared below is the one sent.
        const QByteArray body = EncodeWaypointBody(ParseWaypointText(block ? block->payload : QByteArray()));
        bool answered = false;
        for (int send = 0; send < kSendsPerWaypoint; ++send) {
            SendSentence(io, body);
            QByteArray answer;
            answered = ReadLine(io, answer) == 0;
            if (answered && isAcknowledgement(answer, Checksum(body))) {
                ++result.written;
                break;
            }
        }
        // Only the last try counts. Two silences and then a rejection move on to the next entry,
        // uncounted; two rejections and then silence end the upload.
        if (!answered) {
            result.error = 100;
            return result;
        }
    }
    return result;
}

} // namespace mapcontrols::markwell::magellan
