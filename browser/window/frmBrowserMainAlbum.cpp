// The main window's side of the photo album's "Tile Images in Browser".
#include <QLabel>

#include "browser/views/ThumbnailView.h"
#include "browser/window/frmBrowserMain.h"
#include "files/PathHelpers.h"

namespace browser {

// Replaces whatever the thumbnail view lists with the given pictures, keeping the path list in the
// same order as the cells.
void frmBrowserMain::showTiledAlbum(const QStringList& paths, const QList<QImage>& pictures, int albumTotal)
{
    // Comes before the clearing, since a listing still running could add its own files among the
    // tiles.
    abandonListing();
    showProgress(false);
    m_thumbs->clear();
    m_lbFilTiffs.clear();
    // Ends at the shorter list: 5 paths with 3 pictures give 3 tiles.
    for (qsizetype i = 0; i < paths.size() && i < pictures.size(); ++i) {
        m_thumbs->insertThumbnail(static_cast<int>(i), pictures.at(i), files::FileNameOfPath(paths.at(i)), paths.at(i));
        m_lbFilTiffs.append(paths.at(i));
    }
    if (m_thumbs->count() > 0)
        m_thumbs->scrollToItem(m_thumbs->item(m_thumbs->count() - 1));
    m_panels[3]->setText(QStringLiteral("Photo Album"));
    m_panels[2]->setText(QStringLiteral("Total Images = ") + QString::number(albumTotal));
}

} // namespace browser
