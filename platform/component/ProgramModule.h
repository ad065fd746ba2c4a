#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace platform::component {

/// A function a module of the program folder exports. Programs keep the libraries behind
/// features that start-up does not use (FFmpeg, GStreamer, DCMTK, SANE, GraphicsMagick) in
/// such modules, so that starting the program does not load them: the module is loaded at
/// the first call for it and kept for the rest of the run (code from it may be running
/// anywhere). Safe from any thread. Null when the module cannot be loaded or lacks the
/// function, with the loader's reason in *reason; a module that failed once is not tried
/// again. A module takes what it shares with the program (meta-objects, the interfaces'
/// code) from the program, which exports its symbols for that.
QFunctionPointer ModuleFunction(const QString& module, const char* name, QString* reason);

/// An object made by a module's maker function (one taking nothing and returning a new
/// Made), owned by the caller. Null when the module cannot give the maker, with failure
/// (holding %1 for the loader's reason) in *error.
template <typename Made>
std::unique_ptr<Made> MakeFromModule(const QString& module, const char* maker, const QString& failure, QString* error)
{
    QString reason;
    const auto make = reinterpret_cast<Made* (*)()>(ModuleFunction(module, maker, &reason));
    if (!make) {
        if (error)
            *error = failure.arg(reason);
        return nullptr;
    }
    return std::unique_ptr<Made>(make());
}

/// The folder modules are loaded from; by default the running program's own folder.
void SetModuleFolder(const QString& folder);

} // namespace platform::component
