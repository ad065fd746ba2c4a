// The waypoint control library: its four entry points.
#include "mapcontrols/common/ControlLibrary.h"
#include "mapcontrols/markwell/CMarkwell.h"
#include "mapcontrols/markwell/MarkwellTable.h"

namespace {

QObject* createMarkwell()
{
    return new markwell::CMarkwell;
}

} // namespace

LUMORA_CONTROL_LIBRARY(markwell::markwellTable(), createMarkwell)
