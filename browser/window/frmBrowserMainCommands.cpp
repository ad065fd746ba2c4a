// The commands that change the main window's own state: File Open, the folder box's
// request, the folder history's Clear, a rename's effect on the lists, and the preferences
// taken from their dialog.
#include "browser/window/frmBrowserMain.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>

#include "browser/common/BrowserGlobals.h"
#include "browser/views/DetailView.h"
#include "browser/views/FolderTree.h"
#include "browser/views/ThumbnailView.h"
#include "files/PathHelpers.h"
#include "platform/ui/FileDialogs.h"

namespace browser {

void frmBrowserMain::mnuMainFileOpen_Click()
{
    BrowserGlobals& g = globals();
    const QString chosen = platform::fileDialogs().openFileName(this, QStringLiteral("Open File"), g.gsPath, {});
    if (chosen.isEmpty())
        return;
    g.gsCurrentFile = chosen;
    ImageTool(g.gsImageTool.toInt());
}

// A folder that is not there lists nothing from elsewhere: the listing stays as it is.
void frmBrowserMain::cboDirPath_FolderRequested(const QString& folder)
{
    // A file's path is no folder: it would list as an empty one and enter the history.
    if (!QFileInfo(folder).isDir() || !m_tree->navigate(folder))
        notice(folder + QStringLiteral("\n\nThis folder does not exist."));
}

void frmBrowserMain::clearFolderHistory()
{
    const QString edit = m_cboDirPath->currentText();
    for (int i = 0; i < m_cboDirPath->count(); ++i)
        m_cboDirPath->setItemText(i, QString());
    m_cboDirPath->setEditText(edit);
}

void frmBrowserMain::fileRenamed(const QString& oldPath, const QString& newPath)
{
    const int listed = int(m_lbFilTiffs.indexOf(oldPath));
    if (listed >= 0)
        m_lbFilTiffs[listed] = newPath;
    const int thumb = int(m_thumbs->paths().indexOf(oldPath));
    m_thumbs->setPathAt(thumb, newPath);
    const int row = int(m_detail->paths().indexOf(oldPath));
    m_detail->setPathAt(row, newPath);
    if (m_mnuListStyles[0]->isChecked() && row >= 0)
        m_detail->topLevelItem(row)->setText(0, files::FileNameOfPath(newPath));
}

preferences::PreferenceValues frmBrowserMain::preferencesNow() const
{
    const BrowserGlobals& g = globals();
    preferences::PreferenceValues v;
    v.keywords = g.gsFileKeyword;
    v.listStyle = m_detail->listStyle();
    v.gridLines = m_detail->gridLines();
    v.sorted = m_detail->sortedByName();
    v.includeSubDirectories = m_loadedOptions.includeSubDirectories;
    v.thumbnailWidth = g.gThumbnailWidth;
    v.thumbnailHeight = g.gThumbnailHeight;
    v.jpegQuality = g.jpegQuality;
    v.videoTool = g.gsVideoTool.toInt() == 0 ? 0 : 1;
    return v;
}

// The list's options take effect at once; the keyword columns and the thumbnail size at
// the next listing; the View menu's check marks stay as they are.
void frmBrowserMain::applyPreferences(const preferences::PreferenceValues& v)
{
    BrowserGlobals& g = globals();
    g.gsFileKeyword = v.keywords;
    m_detail->setGridLines(v.gridLines);
    m_detail->setSortedByName(v.sorted);
    m_detail->setListStyle(v.listStyle);
    m_loadedOptions.includeSubDirectories = v.includeSubDirectories;
    g.gThumbnailWidth = v.thumbnailWidth;
    g.gThumbnailHeight = v.thumbnailHeight;
    g.jpegQuality = v.jpegQuality;
}

} // namespace browser
