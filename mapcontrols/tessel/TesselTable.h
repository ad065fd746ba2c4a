#pragma once

#include "mapcontrols/common/DispatchTable.h"

namespace mapcontrols::tessel {

/// Identities, members, events, property map and browsing data of the map control class.
const mapcontrols::DispatchTable& TesselTable();

} // namespace mapcontrols::tessel
