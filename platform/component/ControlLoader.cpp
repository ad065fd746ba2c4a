/*
 * Turns a program or class identifier into a live control by looking up its library in the
 * component registry, loading it and asking its class factory for an object. create() runs these
 * steps in order and stops at the first failure, which fail() records for lastResult() and
 * lastError(). createRegistering() relies on that result code to decide whether to register the
 * library and try again. The registration calls share the loading helpers but report through their
 * own error argument.
 */
#include "platform/component/ControlLoader.h"

#include <QFileInfo>
#include <dlfcn.h>

#include "platform/component/Logging.h"

namespace platform::component {

namespace {

// Loads a library for good: a library that holds Qt code must never be unloaded.
void* openLibrary(const QString& path, QString* error)
{
    // An absolute path keeps dlopen() from searching its library directories for a bare name or
    // depending on the working directory.
    if (!QFileInfo(path).isAbsolute() || !QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("no control library at \"%1\"").arg(path);
        return nullptr;
    }
    // RTLD_NOW makes unresolved symbols fail here instead of in a later call; RTLD_LOCAL keeps the
    // library's symbols from resolving those of libraries loaded afterwards.
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error)
        *error = QString::fromLocal8Bit(::dlerror());
    return handle;
}

template <typename Fn> Fn entryPoint(void* library, const char* name, QString* error)
{
    auto fn = reinterpret_cast<Fn>(::dlsym(library, name));
    if (!fn && error)
        *error = QStringLiteral("the library has no %1").arg(QLatin1String(name));
    return fn;
}

HResult callRegistration(const QString& libraryPath, const char* name, QString* error)
{
    void* library = openLibrary(libraryPath, error);
    if (!library)
        return E_FAIL;
    // Serves both registration entry points, whose function types are identical.
    auto fn = entryPoint<DllRegisterServerFn>(library, name, error);
    if (!fn)
        return E_FAIL;
    const HResult hr = fn();
    // The cast to unsigned prints a negative result as its bit pattern, padded to eight hex
    // digits, instead of with a minus sign.
    if (Failed(hr) && error)
        *error = QStringLiteral("%1 failed with 0x%2")
                     .arg(QLatin1String(name))
                     .arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
    return hr;
}

} // namespace

ControlLoader::ControlLoader(QString registryFile)
    : m_registryFile(std::move(registryFile))
{
}

// "PlacefindCtl.GnisControl" with CurVer "PlacefindCtl.GnisControl.1" gives the CLSID stored under
// the latter. If that key has none, the CLSID directly under progId is used. The registry object
// is made per call, so entries written since the last lookup are seen.
QString ControlLoader::classIdOf(const QString& progId) const
{
    const ComponentRegistry registry(m_registryFile);
    QString id = progId;
    // A version-independent identifier names its current version.
    if (const auto current = registry.value(progId + QStringLiteral("\\CurVer")); current && !current->isEmpty())
        id = *current;
    if (const auto clsid = registry.value(id + QStringLiteral("\\CLSID")))
        return *clsid;
    return registry.value(progId + QStringLiteral("\\CLSID")).value_or(QString());
}

QString ControlLoader::libraryOf(const QString& classId) const
{
    const ComponentRegistry registry(m_registryFile);
    return registry.value(QStringLiteral("CLSID\\") + classId + QStringLiteral("\\InprocServer32")).value_or(QString());
}

ControlPtr ControlLoader::fail(HResult hr, const QString& message)
{
    m_lastResult = hr;
    m_lastError = message;
    qCDebug(lcComponent) << "no control:" << message;
    return nullptr;
}

ControlPtr ControlLoader::create(const QString& progIdOrClassId)
{
    m_lastResult = S_OK;
    m_lastError.clear();
    const QString classId = progIdOrClassId.startsWith(QLatin1Char('{')) ? progIdOrClassId : classIdOf(progIdOrClassId);
    // Both lookup failures report REGDB_E_CLASSNOTREG, the one code on which createRegistering()
    // registers. A registered path with no file behind it gives E_FAIL instead.
    if (classId.isEmpty())
        return fail(REGDB_E_CLASSNOTREG, QStringLiteral("\"%1\" is not registered").arg(progIdOrClassId));
    const QString path = libraryOf(classId);
    if (path.isEmpty())
        return fail(REGDB_E_CLASSNOTREG, QStringLiteral("class %1 has no library").arg(classId));
    QString error;
    void* library = openLibrary(path, &error);
    if (!library)
        return fail(E_FAIL, error);
    auto getClassObject = entryPoint<DllGetClassObjectFn>(library, "DllGetClassObject", &error);
    if (!getClassObject)
        return fail(E_FAIL, error);
    IClassFactory* factory = nullptr;
    HResult hr = getClassObject(classId.toLatin1().constData(), &factory);
    // A success code with a null pointer counts as failure too; E_FAIL then replaces it, so that
    // lastResult() never reports success beside a null control.
    if (Failed(hr) || !factory)
        return fail(Failed(hr) ? hr : E_FAIL, QStringLiteral("%1 offers no class %2").arg(path, classId));
    IControl* control = nullptr;
    // The factory belongs to the library and is not released here.
    hr = factory->CreateInstance(&control);
    if (Failed(hr) || !control)
        return fail(Failed(hr) ? hr : E_FAIL, QStringLiteral("class %1 could not make an object").arg(classId));
    // Takes over the one reference CreateInstance() handed out, so no AddRef() is needed.
    return ControlPtr(control);
}

ControlPtr ControlLoader::createRegistering(const QString& progId, const QString& libraryPath)
{
    if (ControlPtr control = create(progId))
        return control;
    // For other failures, the result and message left by create() stand.
    if (m_lastResult != REGDB_E_CLASSNOTREG)
        return nullptr;
    QString error;
    const HResult hr = registerLibrary(libraryPath, &error);
    if (Failed(hr))
        return fail(hr, error);
    // Starts over with fresh lookups and clears the error left by the first attempt.
    return create(progId);
}

HResult ControlLoader::registerLibrary(const QString& libraryPath, QString* error)
{
    return callRegistration(libraryPath, "DllRegisterServer", error);
}

HResult ControlLoader::unregisterLibrary(const QString& libraryPath, QString* error)
{
    return callRegistration(libraryPath, "DllUnregisterServer", error);
}

} // namespace platform::component
