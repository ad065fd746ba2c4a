// The views' clicks and keys, the double-click dispatch, the tool dispatch and the
// thumbnail rebuild after an edit.
#include "browser/window/frmBrowserMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

#include "browser/commands/MainCommands.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/common/ToolDispatch.h"
#include "browser/listing/ImagingBridge.h"
#include "browser/panel/InfoPanel.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"
#include "files/FileTypes.h"
#include "files/PathHelpers.h"
#include "metadata/search/frmBrowserSearch.h"
#include "platform/jobs/Job.h"
#include "platform/shell/Shell.h"

namespace browser {

using namespace files;

// The last file asked for is the one the panel describes: a file still being read for an
// earlier request is dropped. A double-click asks twice for the same photo (its press, then
// the open path's UpdateImageInImageList): while the file is as it was, the read already
// started or shown serves both, so that only one read of the photo runs beside the viewer's;
// a file written since (an edit saved) is read again.
void frmBrowserMain::paintPanelFor(const QString& path)
{
    const PanelReadKey key = PanelReadKey::of(path, m_panel->picture()->size());
    if (key == m_panelReadKey && (m_panelRead->isRunning() || m_panel->shownCount() == m_panelShownByRead))
        return;
    m_panelReadKey = key;
    m_panelShownByRead = -1;
    m_panelRead->cancel();
    m_panel->show(PaintInfoPanelBackground(path));
    // Every file is read off the window's thread, and the panel shows its title and a busy
    // cursor meanwhile: an album can name 100,000 files, and a photo's metadata can run to a
    // hundred megabytes of segments, each a read of its own from a cold disk.
    m_panel->setCursor(Qt::BusyCursor);
    m_panelRead->start(
        [path, memory = m_panelMemory, box = m_panel->picture()->size(),
         hook = m_panelReadHook](const platform::jobs::JobControl&) {
            if (hook)
                hook(path);
            return ReadPanel(path, memory, box);
        },
        [this](PanelRead read) {
            m_panel->unsetCursor();
            m_panelMemory = std::move(read.memory);
            m_panel->show(read.content, read.picture);
            m_panelShownByRead = m_panel->shownCount();
        });
}

void frmBrowserMain::makeCurrent(const QString& path)
{
    paintPanelFor(path);
    globals().gsCurrentFile = path;
}

// Each item carries its own path, so a click names the file under the pointer even
// while a listing is still running or when the views and the path list disagree.
void frmBrowserMain::LEADImgList1_MouseDown(Qt::MouseButton button, int index)
{
    if (button != Qt::LeftButton)
        return; // the pop-up menu arrives with its own window
    globals().gCurrentItemIndex = index;
    if (index >= 0)
        makeCurrent(m_thumbs->pathAt(index));
}

void frmBrowserMain::lvSelected_MouseDown(Qt::MouseButton button, int row)
{
    if (button != Qt::LeftButton)
        return;
    globals().gCurrentItemIndex = row;
    if (row >= 0)
        makeCurrent(m_detail->pathAt(row)); // the panel too
}

void frmBrowserMain::LEADImgList1_DblClick()
{
    openCurrentFile(true);
}

void frmBrowserMain::lvSelected_DblClick()
{
    openCurrentFile(false);
}

void frmBrowserMain::LEADImgList1_KeyPress(int character)
{
    if (character == 13)
        ImageTool(globals().gsImageTool.toInt());
}

void frmBrowserMain::openCurrentFile(bool fromThumbnails)
{
    BrowserGlobals& g = globals();
    const QString file = g.gsCurrentFile;
    switch (ClassifyDoubleClick(file, g.gsVideoTool.toInt())) {
    case OpenTarget::PhotoAlbum:
        ToolDispatch::instance().open(OpenTarget::PhotoAlbum, file);
        break;
    case OpenTarget::MediaPlayer:
        ToolDispatch::instance().open(OpenTarget::MediaPlayer, file);
        break;
    case OpenTarget::MediaShell:
        platform::shell().open(file);
        break;
    case OpenTarget::PrintSetup:
        ToolDispatch::instance().open(OpenTarget::PrintSetup, file);
        break;
    case OpenTarget::ImageTool:
        ImageTool(g.gsImageTool.toInt());
        // The window the tool opened paints on the event loop's next turn.
        if (fromThumbnails)
            UpdateImageInImageList();
        break;
    }
    if (!fromThumbnails)
        paintPanelFor(g.gsCurrentFile);
}

void frmBrowserMain::SetImageTool(int tool)
{
    globals().gsImageTool = QVariant::fromValue<qint16>(qint16(tool));
    m_commands->checkTool(tool);
}

// Tools 2 to 5 are the custom tools and 6 the desktop's viewer; the windows of tools 0
// and 1 come through the dispatch point.
void frmBrowserMain::ImageTool(int tool)
{
    const QString& file = globals().gsCurrentFile;
    if (tool >= 2 && tool <= 5)
        m_commands->RunCustomTool(tool);
    else if (tool == 6)
        platform::shell().open(file);
    else
        ToolDispatch::instance().runImageTool(tool, file);
}

// Rebuilds the current file's thumbnail in place. The item is found by its path, and a
// file that no longer gives a picture keeps its old thumbnail, so the thumbnail list and
// the path list never drift apart. The selection and the panel follow at once; the picture
// comes from a job, after the window a double click opened has painted.
void frmBrowserMain::UpdateImageInImageList()
{
    BrowserGlobals& g = globals();
    int index = g.gCurrentItemIndex;
    if (m_thumbs->pathAt(index) != g.gsCurrentFile)
        index = int(m_thumbs->paths().indexOf(g.gsCurrentFile));
    if (index >= 0) {
        remakeCell(g.gsCurrentFile);
        m_thumbs->selectOnly(index);
    }
    paintPanelFor(g.gsCurrentFile);
}

// A newer request cancels the job before it, so the files asked for and not yet in are made
// again with it: each edited file's cell is remade, whichever was asked for last.
void frmBrowserMain::remakeCell(const QString& path)
{
    if (!m_cellsToRemake.contains(path))
        m_cellsToRemake.append(path);
    const BrowserGlobals& g = globals();
    m_cellRemake->start(
        [paths = m_cellsToRemake,
         cell = QSize(g.gThumbnailWidth, g.gThumbnailHeight)](const platform::jobs::JobControl& control) {
            QList<std::pair<QString, ListedFile>> cells;
            for (const QString& file : paths) {
                if (control.cancelled())
                    break;
                cells.append({file, MakeListedCell(file, cell)});
            }
            return cells;
        },
        [this](QList<std::pair<QString, ListedFile>> cells) {
            for (const auto& [file, made] : cells) {
                m_cellsToRemake.removeAll(file);
                // Looked up by its path as it lands: a listing may have moved or dropped it.
                const int index = int(m_thumbs->paths().indexOf(file));
                if (index < 0 || !made.loaded)
                    continue;
                m_thumbs->setPictureAt(index, made.image, made.encoded);
                m_thumbs->item(index)->setText(FileNameOfPath(file)); // a renamed file's new name
            }
        });
}

void frmBrowserMain::mnuSearchSettings_Click()
{
    metadata::frmBrowserSearch dialog(globals().gsProductName, this);
    dialog.exec();
    switch (dialog.searchSwitch()) {
    case metadata::SearchSwitch::On:
        globals().gSearchOn = true;
        break;
    case metadata::SearchSwitch::Off:
        globals().gSearchOn = false;
        m_mnuSearchOn->setChecked(false);
        break;
    case metadata::SearchSwitch::Unchanged:
        break;
    }
    if (!globals().gSearchOn)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_mnuSearchOn->setChecked(true);
    BrowseImages(m_mnuThumbnails->isChecked() ? 1 : 0);
    m_panels[1]->setText(m_mnuSearchOn->isChecked() ? QStringLiteral("Search Found:") : QString());
    QApplication::restoreOverrideCursor();
}

void frmBrowserMain::mnuSearchOn_Click()
{
    const bool on = !m_mnuSearchOn->isChecked();
    m_mnuSearchOn->setChecked(on);
    m_panels[1]->setText(on ? QStringLiteral("Search Found:") : QString());
    globals().gSearchOn = on;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BrowseImages(m_mnuThumbnails->isChecked() ? 1 : 0);
    QApplication::restoreOverrideCursor();
}

void frmBrowserMain::switchView(int listStyle)
{
    m_mnuThumbnails->setChecked(listStyle < 0);
    for (int i = 0; i < 4; ++i)
        m_mnuListStyles[i]->setChecked(i == listStyle);
    m_picTileParent->setVisible(true);
    m_thumbs->setVisible(listStyle < 0);
    m_detail->setVisible(listStyle >= 0);
    if (listStyle >= 0)
        m_detail->setListStyle(listStyle);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BrowseImages(listStyle < 0 ? 1 : 0);
    QApplication::restoreOverrideCursor();
}

} // namespace browser
