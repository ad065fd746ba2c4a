#pragma once

#include "mapcontrols/common/DispatchTable.h"

namespace mapcontrols::markwell {

/// Identities, members, events, property map and browsing data of the waypoint control.
const mapcontrols::DispatchTable& MarkwellTable();

} // namespace mapcontrols::markwell
