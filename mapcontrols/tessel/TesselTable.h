#pragma once

#include "mapcontrols/common/DispatchTable.h"

namespace tessel {

/// Identities, members, events, property map and browsing data of the map control class.
const mapcontrols::DispatchTable& tesselTable();

} // namespace tessel
