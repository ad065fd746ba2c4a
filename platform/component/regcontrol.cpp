// Registers or unregisters a control library in the user's component registry by calling
// its own DllRegisterServer / DllUnregisterServer, as self-registration does.
//
//   regcontrol <library>               register
//   regcontrol -u <library>            unregister (also /u, --unregister)
//   regcontrol -s ...                  silent: no message on success
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "platform/component/ControlLoader.h"

using namespace platform::component;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: regcontrol [-u] [-s] <control library>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool unregister = false;
    bool silent = false;
    QString library;
    const QStringList args = app.arguments().mid(1);
    for (const QString& arg : args) {
        if (arg == QLatin1String("-u") || arg == QLatin1String("/u") || arg == QLatin1String("--unregister"))
            unregister = true;
        else if (arg == QLatin1String("-s") || arg == QLatin1String("/s") || arg == QLatin1String("--silent"))
            silent = true;
        else if (arg.startsWith(QLatin1Char('-')) || !library.isEmpty())
            return usage();
        else
            library = arg;
    }
    if (library.isEmpty())
        return usage();
    const QString path = QFileInfo(library).absoluteFilePath();
    QString error;
    const HResult hr
        = unregister ? ControlLoader::unregisterLibrary(path, &error) : ControlLoader::registerLibrary(path, &error);
    if (Failed(hr)) {
        std::fprintf(stderr, "regcontrol: %s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }
    if (!silent)
        std::printf("%s %s\n", unregister ? "Unregistered" : "Registered", qPrintable(path));
    return 0;
}
