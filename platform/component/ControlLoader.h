#pragma once

#include <QString>

#include "platform/component/ComponentRegistry.h"
#include "platform/component/ControlInterface.h"

namespace platform::component {

/// Creates controls the way a host does: program identifier -> class identifier (following
/// CurVer) -> library path (InprocServer32) -> the library's DllGetClassObject. Libraries
/// stay loaded for the life of the process: they hold Qt code.
class ControlLoader
{
public:
    explicit ControlLoader(QString registryFile = ComponentRegistry::defaultFilePath());

    /// The class identifier registered for a program identifier (versioned or not), or empty.
    QString classIdOf(const QString& progId) const;
    /// The library registered for a class identifier, or empty.
    QString libraryOf(const QString& classId) const;

    /// A new control by program identifier or class identifier ("{...}"); null with
    /// lastError() set when it cannot be made.
    ControlPtr create(const QString& progIdOrClassId);
    /// As create(), but a class that is not registered yet is first registered from
    /// libraryPath (as its installation would have done), then created.
    ControlPtr createRegistering(const QString& progId, const QString& libraryPath);
    HResult lastResult() const { return m_lastResult; }
    QString lastError() const { return m_lastError; }

    /// Loads a control library and calls its DllRegisterServer / DllUnregisterServer,
    /// as self-registration does.
    static HResult registerLibrary(const QString& libraryPath, QString* error = nullptr);
    static HResult unregisterLibrary(const QString& libraryPath, QString* error = nullptr);

private:
    ControlPtr fail(HResult hr, const QString& message);

    QString m_registryFile;
    HResult m_lastResult = S_OK;
    QString m_lastError;
};

} // namespace platform::component
