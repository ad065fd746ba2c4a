/*
 * Implements what a control library's entry points do: hand out a factory, create controls,
 * register the library and report whether it can be unloaded. Two process-wide counters, for
 * objects and locks, decide the last of these. GetClassObject comes first, then CreateInstance on
 * the factory it returns.
 */
#include "mapcontrols/common/ControlLibrary.h"

#include <QFileInfo>
#include <atomic>
#include <dlfcn.h>

#include "mapcontrols/common/ControlObject.h"
#include "mapcontrols/common/Registrar.h"
#include "mapcontrols/common/ServerState.h"

namespace mapcontrols::server {

using namespace platform::component;

namespace {

std::atomic<int> g_objects{0};
std::atomic<int> g_locks{0};

class ClassFactory final : public IClassFactory
{
public:
    ClassFactory(const DispatchTable& table, CreateObjectFn create)
        : m_table(table)
        , m_create(create)
    {
    }

    // Doesn't touch g_objects itself; the count moves only through ObjectCreated and
    // ObjectDestroyed, which must be called in pairs.
    HResult CreateInstance(IControl** control) override
    {
        if (!control)
            return E_POINTER;
        *control = nullptr;
        QObject* object = m_create ? m_create() : nullptr;
        if (!object)
            return E_OUTOFMEMORY;
        *control = new ControlObject(m_table, object);
        return S_OK;
    }

    HResult LockServer(bool locked) override
    {
        Lock(locked);
        return S_OK;
    }

private:
    const DispatchTable& m_table;
    CreateObjectFn m_create;
};

// The library's own file, found from an address inside it.
QString modulePathOf(const void* address)
{
    // dladdr names the file that contains the address, so the caller must pass one from its own
    // library. The name may be relative, hence the absolute path.
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace

void ObjectCreated()
{
    ++g_objects;
}

void ObjectDestroyed()
{
    --g_objects;
}

// An unlock without a matching lock is ignored, so it can't cancel out a live object in LiveCount.
void Lock(bool locked)
{
    if (locked)
        ++g_locks;
    else if (g_locks > 0)
        --g_locks;
}

int LiveCount()
{
    return g_objects + g_locks;
}

HResult CanUnloadNow()
{
    return LiveCount() == 0 ? S_OK : S_FALSE;
}

HResult GetClassObject(const DispatchTable& table, CreateObjectFn create, const char* clsid, IClassFactory** factory)
{
    if (!factory)
        return E_POINTER;
    *factory = nullptr;
    if (!clsid || QString::fromLatin1(clsid).compare(table.identity.classId, Qt::CaseInsensitive) != 0)
        return CLASS_E_CLASSNOTAVAILABLE;
    // Built on the first successful match and kept; the table and create function of later calls
    // are ignored.
    static ClassFactory instance(table, create); // one class per library
    *factory = &instance;
    return S_OK;
}

HResult RegisterServer(const DispatchTable& table, const void* moduleAddress)
{
    const QString path = modulePathOf(moduleAddress);
    if (path.isEmpty())
        return E_FAIL;
    ComponentRegistry registry;
    return WriteRegistration(registry, table.identity, path);
}

// The address is unused because removal needs only the identity, not the library's path.
HResult UnregisterServer(const DispatchTable& table, const void*)
{
    ComponentRegistry registry;
    return RemoveRegistration(registry, table.identity);
}

} // namespace mapcontrols::server
