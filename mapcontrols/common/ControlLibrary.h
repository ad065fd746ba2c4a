#pragma once

// The four entry points of a control library, defined once per library with
// LUMORA_CONTROL_LIBRARY(table, create). Everything else in the library stays hidden
// (the version script in this folder).

#include <QObject>

#include "mapcontrols/common/DispatchTable.h"
#include "platform/component/ControlInterface.h"

namespace mapcontrols::server {

using CreateObjectFn = QObject* (*)();

/// What the entry points do, for the one class of the library. moduleAddress is any
/// address inside the library; registration finds the library's own path from it.
platform::component::HResult CanUnloadNow();
platform::component::HResult GetClassObject(const DispatchTable& table, CreateObjectFn create, const char* clsid,
                                            platform::component::IClassFactory** factory);
platform::component::HResult RegisterServer(const DispatchTable& table, const void* moduleAddress);
platform::component::HResult UnregisterServer(const DispatchTable& table, const void* moduleAddress);

/// Objects and factory locks alive in this library.
int LiveCount();

} // namespace mapcontrols::server

#define LUMORA_CONTROL_EXPORT extern "C" __attribute__((visibility("default")))

/// Defines the library's entry points for one control class. table is an expression giving
/// a `const mapcontrols::DispatchTable&`; create a function `QObject* ()` that makes the
/// control's Qt object (a QWidget for visible controls).
#define LUMORA_CONTROL_LIBRARY(table, create)                                                                          \
    LUMORA_CONTROL_EXPORT platform::component::HResult DllCanUnloadNow()                                               \
    {                                                                                                                  \
        return mapcontrols::server::CanUnloadNow();                                                                    \
    }                                                                                                                  \
    LUMORA_CONTROL_EXPORT platform::component::HResult DllGetClassObject(const char* clsid,                            \
                                                                         platform::component::IClassFactory** f)       \
    {                                                                                                                  \
        return mapcontrols::server::GetClassObject((table), (create), clsid, f);                                       \
    }                                                                                                                  \
    LUMORA_CONTROL_EXPORT platform::component::HResult DllRegisterServer()                                             \
    {                                                                                                                  \
        return mapcontrols::server::RegisterServer((table), reinterpret_cast<const void*>(&DllCanUnloadNow));          \
    }                                                                                                                  \
    LUMORA_CONTROL_EXPORT platform::component::HResult DllUnregisterServer()                                           \
    {                                                                                                                  \
        return mapcontrols::server::UnregisterServer((table), reinterpret_cast<const void*>(&DllCanUnloadNow));        \
    }
