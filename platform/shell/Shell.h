#pragma once

#include <QString>
#include <QStringList>

namespace platform {

/// Hand-offs to the desktop. Nothing here goes through a shell: a program is started
/// with its argument list as given, and an address is handed to the desktop's default
/// handler as one argument. Results report only whether the hand-off itself started.
///
/// The process uses one Shell, reached through shell(); tests install a FakeShell.
class Shell
{
public:
    virtual ~Shell() = default;

    /// Opens a file, a folder or a web address with the desktop's default handler
    /// (the "Open" verb). A local path may be given as it is.
    virtual bool open(const QString& fileFolderOrAddress) = 0;

    /// Starts a program with an argument list and does not wait for it.
    virtual bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = {})
        = 0;
};

/// The process-wide shell: the desktop's own unless a test installed another.
Shell& shell();

/// Installs a shell for the process (nullptr restores the desktop's); the caller keeps
/// ownership and must keep it alive while it is installed.
void installShell(Shell* replacement);

} // namespace platform
