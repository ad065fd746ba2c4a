/*
 * Builds the album window, ties its menu entries to commands and handles loading, closing and Esc.
 * The constructor makes the widgets, the actions, the thumbnail maker and the row timer, but shows
 * no entries. Form_Load then restores the settings, fills the rows from the shared album and
 * applies the chosen view. Thumbnails and rows go on arriving through signals after that, so
 * closing has to stop them along with the running jobs. The comment text comes from the services
 * at set-up and goes back to them on closing.
 */
#include "browser/album/frmBrowserImageFileList.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "browser/clipboard/cClipFiles.h"
#include "browser/listing/ImagingBridge.h"
#include "browser/views/ThumbnailView.h"
#include "platform/imaging/ImageView.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/TextBoxes.h"

namespace browser::album {

namespace {

// Stored choices are found by these exact spellings, "nmu" included; under another spelling a
// saved choice would no longer be found and the default would apply.
const QString kSection = QStringLiteral("PhotoAlbum");
const QString kFilenameKey = QStringLiteral("nmuViewFilename.CHECKED");
const QString kThumbnailsKey = QStringLiteral("mnuViewThumbnails.CHECKED");

} // namespace

// The album is held by reference and must outlive the window. m_clipFiles stays null until
// SetUpAlbumWindow makes it, and Paste needs it.
frmBrowserImageFileList::frmBrowserImageFileList(PhotoAlbum& album, AlbumWindowServices services, QWidget* parent)
    : QMainWindow(parent)
    , m_album(album)
    , m_services(std::move(services))
{
    buildControls();
    buildMenus();
    m_source = new ThumbnailSource(this);
    connect(m_source, &ThumbnailSource::thumbnailReady, this, &frmBrowserImageFileList::addThumbnail);
    // A large album's thumbnails are made in runs: the next run starts when one is done.
    connect(m_source, &ThumbnailSource::finished, this, [this] {
        if (m_thumbNext < m_thumbPaths.size())
            startThumbnailRun();
    });
    m_rowFeeder = new QTimer(this);
    // An interval of 0 makes the timer fire once the event loop has handled what is waiting, so
    // clicks and repaints get their turn between two batches of rows.
    m_rowFeeder->setInterval(0);
    connect(m_rowFeeder, &QTimer::timeout, this, [this] { feedRows(); });
}

// Defined here and not in the header, because m_clipFiles is a unique_ptr to a class the header
// only declares; deleting it needs the full type.
frmBrowserImageFileList::~frmBrowserImageFileList() = default;

void frmBrowserImageFileList::buildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    auto* left = new QVBoxLayout;

    auto* frame3 = new QGroupBox(QStringLiteral("Photo Album Comments"), central);
    m_comment = new platform::PlainTextBox(frame3);
    m_comment->setObjectName(QStringLiteral("txtComments"));
    (new QVBoxLayout(frame3))->addWidget(m_comment);

    auto* frame2 = new QGroupBox(QStringLiteral("Files"), central);
    auto* filesLayout = new QVBoxLayout(frame2);
    m_rows = new QTreeWidget(frame2);
    m_rows->setObjectName(QStringLiteral("lvFiles"));
    m_rows->setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("Size"), QStringLiteral("Modified")});
    m_rows->setRootIsDecorated(false);
    m_rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the list measure one row and use that height for the rest, which keeps large albums
    // quick; it holds only while the rows are equally high.
    m_rows->setUniformRowHeights(true);
    m_thumbs = new ThumbnailView(frame2);
    m_thumbs->setObjectName(QStringLiteral("LEADImgList1"));
    m_thumbs->setCellSize(118, 118);
    filesLayout->addWidget(m_rows);
    filesLayout->addWidget(m_thumbs);
    // The preview goes by the text of the first column, not by the entry's id, so that column must
    // hold a path that can be opened as it stands.
    connect(m_rows, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { previewEntry(item->text(0)); });
    connect(m_thumbs, &ThumbnailView::pressed, this, [this](Qt::MouseButton, int index, const QPoint&) {
        // A negative index names no thumbnail; such a press leaves the preview as it is.
        if (index >= 0)
            previewEntry(m_thumbs->pathAt(index));
    });

    auto* totalLine = new QHBoxLayout;
    m_total = new QLabel(central);
    totalLine->addWidget(new QLabel(QStringLiteral("Total Files:"), central));
    totalLine->addWidget(m_total, 1);
    left->addWidget(frame3);
    left->addWidget(frame2, 1);
    left->addLayout(totalLine);

    auto* frame1 = new QGroupBox(QStringLiteral("Preview"), central);
    auto* preview = new QVBoxLayout(frame1);
    m_lead1 = new platform::imaging::ImageView(frame1);
    m_lead1->setPaintSizeMode(platform::imaging::ImageView::Fit);
    m_lead1->setMinimumSize(200, 200);
    m_imageSize = new QLabel(frame1);
    m_imageFormat = new QLabel(frame1);
    m_label1 = new QLabel(QStringLiteral("Image Description Comments/Metadata"), frame1);
    m_tags = new platform::PlainTextBox(frame1);
    m_tags->setReadOnly(true);
    // The casts give the list a single element type, and its order is the order from top to bottom
    // in the preview box.
    for (QWidget* w :
         {static_cast<QWidget*>(m_lead1), static_cast<QWidget*>(m_imageSize), static_cast<QWidget*>(m_imageFormat),
          static_cast<QWidget*>(m_label1), static_cast<QWidget*>(m_tags)})
        preview->addWidget(w);

    // Stretch factors 3 and 2 share out the width: of 900 pixels about 540 go to the comment and
    // files and 360 to the preview, margins and minimum sizes aside.
    layout->addLayout(left, 3);
    layout->addWidget(frame1, 2);
    setCentralWidget(central);
    resize(900, 600);
}

void frmBrowserImageFileList::buildMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
    // Gives each action the object name by which action() finds it later. A null slot leaves the
    // connecting to the caller, as for the entries that call a service through a lambda.
    const auto add
        = [this](QMenu* menu, const char* name, const QString& caption, void (frmBrowserImageFileList::*slot)()) {
              QAction* a = menu->addAction(caption);
              a->setObjectName(QLatin1String(name));
              if (slot)
                  connect(a, &QAction::triggered, this, slot);
              return a;
          };
    add(m_fileMenu, "mnuOpen", QStringLiteral("&Open"), &frmBrowserImageFileList::mnuOpen_Click);
    add(m_fileMenu, "mnuSave", QStringLiteral("&Save"), &frmBrowserImageFileList::mnuSave_Click);
    m_fileMenu->addSeparator();
    QAction* print = add(m_fileMenu, "mnuPrint", QStringLiteral("&Print"), nullptr);
    connect(print, &QAction::triggered, this, [this] {
        if (m_services.print)
            m_services.print();
        // The window closes even when no print service is set, and closing stores the comment and
        // the view choice.
        close();
    });
    QAction* setup = add(m_fileMenu, "mnuPrintSetup", QStringLiteral("&P&rinter Setup"), nullptr);
    connect(setup, &QAction::triggered, this, [this] {
        if (m_services.printerSetup)
            m_services.printerSetup();
    });
    m_fileMenu->addSeparator();
    QAction* send = add(m_fileMenu, "mnuSend", QStringLiteral("Send..."), nullptr);
    connect(send, &QAction::triggered, this, [this] {
        // Only listed entries are sent, so those whose file was missing when the album was read
        // stay out. The comment is taken from the box, since edits reach the services only on
        // closing.
        if (m_services.send)
            m_services.send(m_album.listedPaths(), m_comment->toPlainText());
    });
    m_fileMenu->addSeparator();
    add(m_fileMenu, "mnuPaste", QStringLiteral("P&aste"), &frmBrowserImageFileList::mnuPaste_Click);
    m_fileMenu->addSeparator();
    add(m_fileMenu, "mnuTileImages", QStringLiteral("&Tile Images in Browser"),
        &frmBrowserImageFileList::mnuTileImages_Click);
    add(m_fileMenu, "mnuRemoveSelected", QStringLiteral("Remove Selected..."),
        &frmBrowserImageFileList::mnuRemoveSelected_Click);
    add(m_fileMenu, "mnuClearALL", QStringLiteral("Clear ALL"), &frmBrowserImageFileList::mnuClearALL_Click);
    m_fileMenu->addSeparator();
    connect(add(m_fileMenu, "mnuExit", QStringLiteral("&Exit"), nullptr), &QAction::triggered, this, &QWidget::close);
    // What the clipboard holds can change outside this window, so the enabled states are worked
    // out anew each time the menu opens.
    connect(m_fileMenu, &QMenu::aboutToShow, this, &frmBrowserImageFileList::UpdateAlbumFileMenu);

    QMenu* show = menuBar()->addMenu(QStringLiteral("&View"));
    m_viewThumbnails = add(show, "mnuViewThumbnails", QStringLiteral("Images by Thumbnails"),
                           &frmBrowserImageFileList::mnuViewThumbnails_Click);
    m_viewFilename = add(show, "nmuViewFilename", QStringLiteral("Images by Filename"),
                         &frmBrowserImageFileList::nmuViewFilename_Click);
    // A click toggles a checkable action, so choosing the view already on would uncheck it. No
    // action group links the two; the click handlers set both checks themselves to keep exactly
    // one on.
    m_viewThumbnails->setCheckable(true);
    m_viewFilename->setCheckable(true);
}

// Searches the window's children at every depth and gives null for an unknown name.
// UpdateAlbumFileMenu uses the result untested, so the names there must match those given in
// buildMenus.
QAction* frmBrowserImageFileList::action(const QString& name) const
{
    return findChild<QAction*>(name);
}

void frmBrowserImageFileList::SetUpAlbumWindow()
{
    // Made before UpdateAlbumFileMenu below, which asks it whether the clipboard holds files;
    // while it is null, Paste counts as having nothing to paste.
    m_clipFiles = std::make_unique<clipboard::cClipFiles>(m_services.productName, this);
    setWindowTitle(m_services.productName + QStringLiteral("  Photo Album"));
    LoadAlbumSettings();
    UpdateAlbumFileMenu();
    // Stopped before the view is emptied, or a run still going could add thumbnails of the old set
    // to it.
    stopThumbnails();
    m_thumbs->clear();
    m_lead1->hide();
    m_imageSize->hide();
    m_imageFormat->hide();
    m_comment->setPlainText(m_services.comments ? m_services.comments() : QString());
}

void frmBrowserImageFileList::LoadAlbumSettings()
{
    if (!m_services.settings)
        return;
    // setChecked does not emit triggered, so the click handlers do not run and the view itself
    // changes only with applyViewChoice. With nothing stored, thumbnails are shown; if both were
    // stored as true, the filename list wins, as applyViewChoice looks at that check alone.
    m_viewFilename->setChecked(m_services.settings->getBool(kSection, kFilenameKey, false));
    m_viewThumbnails->setChecked(m_services.settings->getBool(kSection, kThumbnailsKey, true));
}

void frmBrowserImageFileList::SaveAlbumSettings()
{
    if (!m_services.settings)
        return;
    // The batch lives to the end of the function and so spans both writes.
    platform::SettingsStore::Batch batch(*m_services.settings);
    m_services.settings->setBool(kSection, kFilenameKey, m_viewFilename->isChecked());
    m_services.settings->setBool(kSection, kThumbnailsKey, m_viewThumbnails->isChecked());
}

// The set-up comes first because applyViewChoice reads the check it restores. Unlisted entries go
// before the rows and the total are made: an album of 10 entries, 3 of them unlisted, shows a
// total of 7.
void frmBrowserImageFileList::Form_Load()
{
    SetUpAlbumWindow();
    // Rows shown as "File Not Found" after reading a file do not outlive the window.
    m_album.dropUnlisted();
    FillAlbumRows();
    applyViewChoice();
    ShowAlbumTotal();
}

// Closing by itself only hides a window like this, and OpenImageListFile may load and show it
// again, so work still running must be ended here. Otherwise a late result would change the hidden
// window, and a finished Tile Images would still hand its pictures over.
void frmBrowserImageFileList::closeEvent(QCloseEvent* event)
{
    m_tile.cancel();
    m_preview.cancel();
    StopReading();
    stopThumbnails();
    stopFeedingRows();
    if (m_services.setComments)
        m_services.setComments(m_comment->toPlainText());
    SaveAlbumSettings();
    QMainWindow::closeEvent(event);
}

// Esc ends a read or a look-up still running; the album shown stays, as with Close, with
// the rows that were in. Its thumbnails stop too, as a folder listing's do. During Tile
// Images it ends that command, and the window stays as it was.
void frmBrowserImageFileList::keyPressEvent(QKeyEvent* event)
{
    // Tile Images is tested first, so one Esc ends only that; a read or thumbnails running beside
    // it take a second Esc.
    if (event->key() == Qt::Key_Escape && m_tile.isRunning()) {
        stopTiling();
        return;
    }
    if (event->key() == Qt::Key_Escape && (m_read.isRunning() || m_lookUp.isRunning() || fillingThumbnails())) {
        StopReading();
        stopThumbnails();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmBrowserImageFileList::stopTiling()
{
    // Without this test a call with nothing being tiled would clear the busy cursor that an album
    // read had set.
    if (!m_tile.isRunning())
        return;
    m_tile.cancel();
    unsetCursor();
}

QString frmBrowserImageFileList::totalText() const
{
    return m_total->text();
}

QString frmBrowserImageFileList::previewSizeText() const
{
    // Hiding the label keeps its old text, so the hidden state has to be asked. isHidden looks at
    // the label's own state, where isVisible would also be false while the whole window is not
    // shown.
    return m_imageSize->isHidden() ? QString() : m_imageSize->text();
}

} // namespace browser::album
