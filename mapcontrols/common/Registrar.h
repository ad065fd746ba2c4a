#pragma once

#include "mapcontrols/common/DispatchTable.h"
#include "platform/component/ComponentRegistry.h"

namespace mapcontrols {

/// Writes the registration keys of a control class, with modulePath for the library:
/// the program identifiers, the class key (removed wholly first), and the type library's
/// and interfaces' keys. The key "CLSID" itself is created and never removed.
HResult WriteRegistration(platform::component::ComponentRegistry& registry, const ClassIdentity& identity,
                          const QString& modulePath);
/// Removes what WriteRegistration wrote, except the key "CLSID" itself.
HResult RemoveRegistration(platform::component::ComponentRegistry& registry, const ClassIdentity& identity);

} // namespace mapcontrols
