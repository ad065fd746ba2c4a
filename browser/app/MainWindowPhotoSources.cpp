#include "browser/app/MainWindowPhotoSources.h"

#include "browser/commands/ViewItems.h"
#include "browser/common/ToolDispatch.h"
#include "browser/window/frmBrowserMain.h"

namespace browser {

MainWindowPhotoSources::MainWindowPhotoSources(const frmBrowserMain& main)
    : m_main(main)
{
}

QStringList MainWindowPhotoSources::listedFiles() const
{
    return m_main.lbFilTiffs();
}

// The selection is read off the items, never by position in the listed files: after the
// album is tiled while the list view is in use, the list still shows the folder's rows
// while the listed files are the album's.
QStringList MainWindowPhotoSources::selectedFiles() const
{
    return commands::SelectedPaths(commands::ViewItems(m_main));
}

QStringList MainWindowPhotoSources::albumFiles() const
{
    return ToolDispatch::instance().albumFiles();
}

} // namespace browser
