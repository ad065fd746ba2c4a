#pragma once

#include <QString>
#include <QtGlobal>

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

/// The folder modules are loaded from; by default the running program's own folder.
void SetModuleFolder(const QString& folder);

} // namespace platform::component
