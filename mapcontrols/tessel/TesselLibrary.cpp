// The map control library: its four entry points.
#include "mapcontrols/common/ControlLibrary.h"
#include "mapcontrols/tessel/MapControl.h"
#include "mapcontrols/tessel/TesselTable.h"

namespace {

QObject* createMapControl()
{
    return new mapcontrols::tessel::CMapControl;
}

} // namespace

LUMORA_CONTROL_LIBRARY(mapcontrols::tessel::TesselTable(), createMapControl)
