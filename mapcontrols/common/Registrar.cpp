/*
 * Turns a control's ClassIdentity into registry keys, or deletes them again. WriteRegistration
 * runs three writers in order, for the program identifiers, the class and the type library with
 * its two interfaces, which all link to one another by identifier. RemoveRegistration deletes the
 * same trees from the same identity, so a key added under a new root in a writer needs a matching
 * deletion there. Both work inside a batch and judge success once, after it has closed.
 */
#include "mapcontrols/common/Registrar.h"

#include <QFileInfo>

namespace mapcontrols {

using namespace platform::component;

namespace {

// The standard marshaller's class: what dual interfaces name as their proxy.
const QString kAutomationProxy = QStringLiteral("{00020424-0000-0000-C000-000000000046}");

QString classKey(const ClassIdentity& id)
{
    return QStringLiteral("CLSID\\") + id.classId;
}

// Both names lead to the same class; CurVer on the independent one points to the versioned name,
// so a client can find the current version.
void writeProgIds(ComponentRegistry& r, const ClassIdentity& id)
{
    const QString& versioned = id.progId;
    const QString& independent = id.versionIndependentProgId;
    r.setValue(versioned, {}, id.classText);
    r.setValue(versioned + QStringLiteral("\\CLSID"), {}, id.classId);
    r.setValue(independent, {}, id.classText);
    r.setValue(independent + QStringLiteral("\\CLSID"), {}, id.classId);
    r.setValue(independent + QStringLiteral("\\CurVer"), {}, versioned);
}

void writeClass(ComponentRegistry& r, const ClassIdentity& id, const QString& modulePath)
{
    const QString key = classKey(id);
    r.createKey(QStringLiteral("CLSID"));
    r.deleteTree(key); // ForceRemove: nothing of an older registration survives
    r.setValue(key, {}, id.classText);
    r.setValue(key + QStringLiteral("\\ProgID"), {}, id.progId);
    r.setValue(key + QStringLiteral("\\VersionIndependentProgID"), {}, id.versionIndependentProgId);
    r.createKey(key + QStringLiteral("\\Programmable"));
    r.setValue(key + QStringLiteral("\\InprocServer32"), {}, modulePath);
    r.setValue(key + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
    r.createKey(key + QStringLiteral("\\Control"));
    r.createKey(key + QStringLiteral("\\Insertable"));
    // The text is the module path, a comma and the number, as in "/opt/maps/control.so, 101".
    r.setValue(key + QStringLiteral("\\ToolboxBitmap32"), {}, modulePath + QStringLiteral(", 101"));
    r.setValue(key + QStringLiteral("\\MiscStatus"), {}, QStringLiteral("0"));
    // Subkey 1 holds the flags for the content aspect (DVASPECT_CONTENT); the 0 set above applies
    // to other aspects.
    r.setValue(key + QStringLiteral("\\MiscStatus\\1"), {}, QString::number(id.miscStatus));
    r.setValue(key + QStringLiteral("\\TypeLib"), {}, id.libraryId);
    r.setValue(key + QStringLiteral("\\Version"), {}, QStringLiteral("1.0"));
}

// The type library is the dispatch table compiled into the library; its keys say where.
void writeTypeLibrary(ComponentRegistry& r, const ClassIdentity& id, const QString& modulePath)
{
    const QString lib = QStringLiteral("TypeLib\\") + id.libraryId + QStringLiteral("\\1.0");
    // Deletes the library's whole tree, not just 1.0, so keys of other versions go too. This must
    // come before the writes below.
    r.deleteTree(QStringLiteral("TypeLib\\") + id.libraryId);
    r.setValue(lib, {}, id.libraryHelp);
    r.setValue(lib + QStringLiteral("\\FLAGS"), {}, QStringLiteral("0"));
    r.setValue(lib + QStringLiteral("\\0\\linux"), {}, modulePath);
    // The directory of the module: "/opt/maps/control.so" gives "/opt/maps". A relative path is
    // resolved against the current directory.
    r.setValue(lib + QStringLiteral("\\HELPDIR"), {}, QFileInfo(modulePath).absolutePath());
    const QList<QPair<QString, QString>> interfaces
        = {{id.interfaceId, id.interfaceName}, {id.eventInterfaceId, id.eventInterfaceName}};
    // The control's own interface and its event interface get identical keys, each cleared first
    // so that no stale values remain.
    for (const auto& [iid, name] : interfaces) {
        const QString key = QStringLiteral("Interface\\") + iid;
        r.deleteTree(key);
        r.setValue(key, {}, name);
        r.setValue(key + QStringLiteral("\\ProxyStubClsid32"), {}, kAutomationProxy);
        r.setValue(key + QStringLiteral("\\TypeLib"), {}, id.libraryId);
        r.setValue(key + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), QStringLiteral("1.0"));
    }
}

// The individual writes and deletions are not checked one by one; a failure shows only as a
// non-empty lastError, reported as E_FAIL.
HResult outcome(const ComponentRegistry& r)
{
    return r.lastError().isEmpty() ? S_OK : E_FAIL;
}

} // namespace

HResult WriteRegistration(ComponentRegistry& registry, const ClassIdentity& identity, const QString& modulePath)
{
    if (identity.classId.isEmpty() || identity.progId.isEmpty() || modulePath.isEmpty())
        return E_INVALIDARG;
    {
        // The inner scope destroys the batch before outcome reads lastError; keep that order.
        ComponentRegistry::Batch batch(registry);
        writeProgIds(registry, identity);
        writeClass(registry, identity, modulePath);
        writeTypeLibrary(registry, identity, modulePath);
    }
    return outcome(registry);
}

HResult RemoveRegistration(ComponentRegistry& registry, const ClassIdentity& identity)
{
    if (identity.classId.isEmpty())
        return E_INVALIDARG;
    {
        ComponentRegistry::Batch batch(registry);
        registry.deleteTree(identity.progId);
        registry.deleteTree(identity.versionIndependentProgId);
        // The root CLSID key holds other classes as well, so only this class's subkey is deleted.
        registry.deleteTree(classKey(identity));
        registry.deleteTree(QStringLiteral("TypeLib\\") + identity.libraryId);
        registry.deleteTree(QStringLiteral("Interface\\") + identity.interfaceId);
        registry.deleteTree(QStringLiteral("Interface\\") + identity.eventInterfaceId);
    }
    return outcome(registry);
}

} // namespace mapcontrols
