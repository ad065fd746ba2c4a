#pragma once

#include "mapcontrols/common/DispatchTable.h"

namespace mapcontrols::markwell {

/// Identities, members, events, property map and browsing data of the waypoint control.
const mapcontrols::DispatchTable& markwellTable();

} // namespace mapcontrols::markwell
