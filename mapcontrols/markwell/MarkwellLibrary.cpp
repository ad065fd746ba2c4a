// The waypoint control library: its four entry points.
#include "mapcontrols/common/ControlLibrary.h"
#include "mapcontrols/markwell/CMarkwell.h"
#include "mapcontrols/markwell/MarkwellTable.h"

namespace {

QObject* createMarkwell()
{
    return new mapcontrols::markwell::CMarkwell;
}

} // namespace

LUMORA_CONTROL_LIBRARY(mapcontrols::markwell::MarkwellTable(), createMarkwell)
