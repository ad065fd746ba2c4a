#pragma once

#include <QUrl>

#include "platform/shell/Shell.h"

namespace platform {

/// The desktop's shell: xdg-open through QDesktopServices, programs through
/// QProcess::startDetached with an argument list.
class DesktopShell : public Shell
{
public:
    bool open(const QString& fileFolderOrAddress) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = {}) override;

    /// What open() hands to the desktop: a URL as it is when it has a scheme of its own,
    /// a local file URL otherwise (so a name never reads as an option or a command).
    static QUrl urlFor(const QString& fileFolderOrAddress);
};

} // namespace platform
