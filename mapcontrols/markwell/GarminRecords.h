#pragma once

#include <QByteArray>
#include <optional>

#include "mapcontrols/markwell/WaypointRecord.h"

namespace mapcontrols::markwell::garmin {

/// Whether a waypoint record type (100..109, 150..155 but 153) has an encoder.
bool IsSupportedRecordType(int type);

/// The bytes of a record type's fixed layout (for D105, D106, D108 and D109 the part
/// before their strings); 0 for a type not supported. A received record shorter than
/// this is damaged: its position would be made up.
int FixedRecordSize(int type);

/// The Wpt_Data bytes of a waypoint in the record type; nullopt for a type without an
/// encoder. Names and comments too long for one packet are cut, comment first.
std::optional<QByteArray> EncodeRecord(int type, const Waypoint& waypoint);

/// A received record: only the packet's data is read; missing bytes count as 0 and a
/// string without its NUL inside the data ends at the data's end.
DecodedWaypoint DecodeRecord(int type, const QByteArray& data);

} // namespace mapcontrols::markwell::garmin
