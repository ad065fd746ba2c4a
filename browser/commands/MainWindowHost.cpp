#include "browser/commands/MainWindowHost.h"

#include <QProgressBar>

#include "browser/commands/CommandWindow.h"
#include "browser/commands/ViewItems.h"
#include "platform/shell/KeyState.h"

namespace browser::commands {

QWidget* MainWindowHost::window()
{
    return m_main.dialogParent();
}

QObject* MainWindowHost::context()
{
    return m_main.dialogParent();
}

bool MainWindowHost::stopRequested()
{
    return platform::keyState().escapePressed();
}

// The view's own items, never the listed files paired with them by position: after the
// album is tiled while the list view is in use, the two disagree in files and in number.
QList<ListedFile> MainWindowHost::listedFiles() const
{
    return ViewItems(m_main);
}

// An operation starts with its progress bar: an Esc pressed before it is not a stop.
void MainWindowHost::showProgress(int maximum)
{
    platform::keyState().forgetEscape();
    m_main.progressBar()->setRange(0, maximum);
    m_main.showProgress(true);
}

void MainWindowHost::setProgress(int value)
{
    m_main.progressBar()->setValue(value);
}

void MainWindowHost::hideProgress()
{
    m_main.showProgress(false);
}

void MainWindowHost::refreshFiles()
{
    m_main.RefreshFiles();
}

void MainWindowHost::fileRenamed(const QString& oldPath, const QString& newPath)
{
    m_main.fileRenamed(oldPath, newPath);
}

} // namespace browser::commands
