// The place-name control library: its four entry points.
#include "mapcontrols/common/ControlLibrary.h"
#include "mapcontrols/placefind/GnisControl.h"
#include "mapcontrols/placefind/PlacefindTable.h"

namespace {

QObject* createGnisControl()
{
    return new mapcontrols::placefind::CGnisControl;
}

} // namespace

LUMORA_CONTROL_LIBRARY(mapcontrols::placefind::PlacefindTable(), createGnisControl)
