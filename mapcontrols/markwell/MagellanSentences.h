#pragma once

#include <QByteArray>
#include <QList>

#include "mapcontrols/markwell/WaypointRecord.h"

namespace mapcontrols::markwell::magellan {

constexpr int kMaxBody = 490;
constexpr int kMaxLine = 511; // a received line with its line feed, before the NUL

/// The exclusive-or of the characters.
quint8 Checksum(const QByteArray& body);
/// "$<body>*<checksum as two upper-case hex digits>\r\n".
QByteArray FrameSentence(const QByteArray& body);
/// The checksum a received line carries for itself: the exclusive-or of what lies
/// between its first character and its "*" (its end, without the line break, when it
/// has none).
quint8 LineChecksum(const QByteArray& line);
/// Whether the two characters after the line's "*" are exactly the upper-case hex
/// digits of its checksum.
bool LineChecksumMatches(const QByteArray& line);
/// The line's fields after its "$" up to its "*" (or its end), at most maxFields;
/// fields not present are empty.
QList<QByteArray> SplitSentenceFields(const QByteArray& line, int maxFields);

/// The PMGNWPL body of an upload entry: minutes truncated to four decimals, "S" and
/// "W" for zero, name and comment unchanged but cut (comment first) to keep the body
/// at 490 characters; characters that would break the sentence's framing ("$", "*",
/// line breaks and other controls) become blanks.
QByteArray EncodeWaypointBody(const Waypoint& waypoint);
/// A received PMGNWPL line. Fields the line lacks read as empty texts or 0.
DecodedWaypoint DecodeWaypointLine(const QByteArray& line);
/// Whether a PMGNWPL line carries both coordinates as numbers with their hemisphere
/// letters (N or S, E or W): without one of them there is no position to read.
bool HasWholePosition(const QByteArray& line);

} // namespace mapcontrols::markwell::magellan
