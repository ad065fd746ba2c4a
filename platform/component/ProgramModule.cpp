#include "platform/component/ProgramModule.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include "platform/component/Logging.h"

namespace platform::component {

namespace {

struct Modules
{
    QMutex lock;
    QString folder;
    QHash<QString, QLibrary*> loaded; ///< never unloaded: Qt code in a module cannot be
    QHash<QString, QString> failed;   ///< the reason, by module
};

Modules& modules()
{
    static Modules* all = new Modules; // outlives every static that may call into a module
    return *all;
}

} // namespace

QFunctionPointer ModuleFunction(const QString& module, const char* name, QString* reason)
{
    Modules& all = modules();
    const QMutexLocker locker(&all.lock);
    QLibrary* library = all.loaded.value(module);
    if (!library) {
        if (const auto failure = all.failed.constFind(module); failure != all.failed.cend()) {
            if (reason)
                *reason = *failure;
            return nullptr;
        }
        const QString folder = all.folder.isEmpty() ? QCoreApplication::applicationDirPath() : all.folder;
        library = new QLibrary(folder + QLatin1Char('/') + module);
        // Every symbol now: one the program lacks makes the load fail here, with its name,
        // instead of ending the process at the first call that needs it.
        library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library->load()) {
            const QString why = library->errorString();
            qCWarning(lcComponent) << "module" << module << "not loaded:" << why;
            all.failed.insert(module, why);
            delete library;
            if (reason)
                *reason = why;
            return nullptr;
        }
        all.loaded.insert(module, library);
    }
    const QFunctionPointer function = library->resolve(name);
    if (!function && reason)
        *reason = library->errorString();
    return function;
}

void SetModuleFolder(const QString& folder)
{
    Modules& all = modules();
    const QMutexLocker locker(&all.lock);
    all.folder = folder;
    all.failed.clear(); // another folder may hold them
}

} // namespace platform::component
