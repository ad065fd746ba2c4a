#include "browser/app/MainWindowPhotoSources.h"

#include "browser/common/ToolDispatch.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"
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

bool MainWindowPhotoSources::thumbnailMode() const
{
    return m_main.thumbnailMode();
}

bool MainWindowPhotoSources::thumbnailSelected(int index) const
{
    const QListWidgetItem* item = m_main.thumbnailView()->item(index);
    return item && item->isSelected();
}

bool MainWindowPhotoSources::listItemSelected(int number) const
{
    const QTreeWidgetItem* item = m_main.detailView()->topLevelItem(number - 1);
    return item && item->isSelected();
}

QStringList MainWindowPhotoSources::albumFiles() const
{
    return ToolDispatch::instance().albumFiles();
}

} // namespace browser
