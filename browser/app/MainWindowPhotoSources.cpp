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

// The selection is read off the items, never by position in the listed files: after the
// album is tiled while the list view is in use, the list still shows the folder's rows
// while the listed files are the album's.
QStringList MainWindowPhotoSources::selectedFiles() const
{
    QStringList selected;
    if (m_main.thumbnailMode()) {
        const ThumbnailView* view = m_main.thumbnailView();
        for (int i = 0; i < view->count(); ++i)
            if (view->item(i)->isSelected())
                selected << view->pathAt(i);
    } else {
        const DetailView* view = m_main.detailView();
        for (int i = 0; i < view->rowCount(); ++i)
            if (view->topLevelItem(i)->isSelected())
                selected << view->pathAt(i);
    }
    return selected;
}

QStringList MainWindowPhotoSources::albumFiles() const
{
    return ToolDispatch::instance().albumFiles();
}

} // namespace browser
