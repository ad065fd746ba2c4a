#pragma once

#include <QByteArray>

#include "mapcontrols/markwell/LinkIo.h"

namespace mapcontrols::markwell::magellan {

/// Writes the framed sentence of body in one write.
void SendSentence(LinkIo& io, const QByteArray& body);
/// Reads one line through its line feed into line: 0, or -1 when a byte did not come
/// in time. A line of up to 510 bytes before its line feed is kept whole (511 bytes with
/// the line feed); a longer one keeps its first 511 bytes and the rest of it is read and
/// dropped. Noise without line breaks gives -1 after 8 KiB.
int ReadLine(LinkIo& io, QByteArray& line);
/// Acknowledges a received line with its own checksum ("PMGNCSM,XX") and answers whether
/// the line carried that checksum exactly.
bool AckChecksum(LinkIo& io, const QByteArray& line);

struct Detection
{
    bool found = false;
    QByteArray deviceName; // ANSI
};
Detection DetectMagellan(LinkIo& io);

/// Download errors besides the time-outs: a waypoint line without both coordinates and
/// their hemisphere letters (it would land on a made-up side of the equator or the
/// meridian), and a receiver that sent more waypoints than the list holds.
constexpr int kErrorPositionMissing = 102;
constexpr int kErrorListFull = 103;

int DownloadWaypoints(TransferContext& context);
/// Sends each entry until the receiver acknowledges it with the sentence's checksum,
/// resending a rejected or unanswered sentence twice; an entry never acknowledged is
/// not counted, and a receiver that falls silent ends the upload with 100.
UploadResult UploadWaypoints(TransferContext& context);

constexpr int kReceiverFormat = 1000;
constexpr int kSendsPerWaypoint = 3;

} // namespace mapcontrols::markwell::magellan
