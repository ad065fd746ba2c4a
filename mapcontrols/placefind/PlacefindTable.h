#pragma once

#include "mapcontrols/common/DispatchTable.h"

namespace mapcontrols::placefind {

/// Identities, members, events and property map of the place-name control class.
const DispatchTable& PlacefindTable();

} // namespace mapcontrols::placefind
