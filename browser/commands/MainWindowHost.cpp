#include "browser/commands/MainWindowHost.h"

#include <QProgressBar>

#include "browser/commands/CommandWindow.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"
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

// Item i of the current view stands for file i; each item names its own file, so a
// view that disagrees with the path list can never send a command to another file.
QList<ListedFile> MainWindowHost::listedFiles() const
{
    QList<ListedFile> listed;
    const QStringList& paths = m_main.lbFilTiffs();
    for (int i = 0; i < paths.size(); ++i) {
        ListedFile file{paths[i], false};
        if (m_main.thumbnailMode()) {
            if (const QListWidgetItem* item = m_main.thumbnailView()->item(i)) {
                file.path = m_main.thumbnailView()->pathAt(i);
                file.selected = item->isSelected();
            }
        } else if (const QTreeWidgetItem* row = m_main.detailView()->topLevelItem(i)) {
            file.path = m_main.detailView()->pathAt(i);
            file.selected = row->isSelected();
        }
        listed << file;
    }
    return listed;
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
