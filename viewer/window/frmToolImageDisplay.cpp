/*
 * Builds the viewer window, binds its commands, and restores and saves its placement and zoom. The
 * constructor's order is fixed: widgets and the name-to-action hash first, then the connections
 * that look names up in it, then Form_Load, which reads the settings and loads the current file.
 * The zoom choice lives in the check marks of the menu actions, from which both the view and the
 * settings take it. A file's whole read can wait for the picture's first paint, with m_readingPath
 * telling whether a queued start still concerns the current file.
 */
#include "viewer/window/frmToolImageDisplay.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/imaging/ImageView.h"
#include "platform/ui/WindowPlacement.h"
#include "viewer/window/ImageDisplaySettings.h"
#include "viewer/window/MetadataPanel.h"
#include "viewer/window/ViewerMenus.h"
#include "viewer/window/ViewerToolbar.h"

namespace viewer {

using platform::imaging::ImageView;

namespace {

constexpr int kTwips = platform::kTwipsPerPixel;

// Every leaf item below a menu, submenus included.
void disableItemsOf(QMenu* menu)
{
    // A submenu's own action stays enabled, so the user can still open it and see the greyed
    // items.
    for (QAction* action : menu->actions()) {
        if (action->menu())
            disableItemsOf(action->menu());
        else if (!action->isSeparator())
            action->setEnabled(false);
    }
}

} // namespace

// The document's arguments come from m_services because the parameter has been moved from by then.
// This needs m_services declared before m_doc, as members are initialised in declaration order.
frmToolImageDisplay::frmToolImageDisplay(ViewerServices services, QWidget* owner)
    : QMainWindow(owner, Qt::Window)
    , m_services(std::move(services))
    , m_doc(m_services.softwareText, m_services.jpegQuality ? m_services.jpegQuality() : 10)
{
    setObjectName(QStringLiteral("frmToolImageDisplay"));
    // Closing destroys the window, which also empties the shared QPointer in ViewerInstance.cpp.
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    wireCommands();
    wireEditing();
    Form_Load();
}

frmToolImageDisplay::~frmToolImageDisplay() = default;

void frmToolImageDisplay::buildWindow()
{
    auto* toolbar = addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    m_buttons = BuildViewerToolbar(toolbar);
    m_menu = BuildViewerMenus(menuBar());
    m_ssTab1 = new QTabWidget(this);
    m_ssTab1->setObjectName(QStringLiteral("SSTab1"));
    m_lead1 = new ImageView(m_ssTab1);
    m_lead1->setObjectName(QStringLiteral("LEAD1"));
    // The first picture on screen starts the whole read, queued so that it starts after
    // this paint is out.
    connect(m_lead1, &ImageView::picturePainted, this, [this] {
        if (!m_wholeReadAfterPaint)
            return;
        // Cleared before queuing, so that further paints do not queue the read again.
        m_wholeReadAfterPaint = false;
        QMetaObject::invokeMethod(
            this,
            [this, path = m_readingPath] {
                // The path was copied when the call was queued. If another file has taken its
                // place since, or closeEvent has cleared m_readingPath, the two differ and nothing
                // starts.
                if (path == m_readingPath && !m_reading.isRunning())
                    startWholeRead(path);
            },
            Qt::QueuedConnection);
    });
    auto* photoPage = new QWidget(m_ssTab1);
    auto* photoLayout = new QVBoxLayout(photoPage);
    photoLayout->addWidget(m_lead1);
    m_lead1Margins = photoLayout->contentsMargins();
    m_panel = new MetadataPanel(m_ssTab1);
    m_ssTab1->addTab(photoPage, QStringLiteral("Photo"));
    m_ssTab1->addTab(m_panel, QStringLiteral("Photo Information/Metadata"));
    setCentralWidget(m_ssTab1);
    // The names in kZoomItems must also stand in the menu table: value() gives null for an unknown
    // name, and the result is used unchecked.
    for (const ZoomItem& item : kZoomItems)
        m_menu.value(QLatin1String(item.name))->setCheckable(true);
    // The editing commands come with the editing tools; until then they are shown inert.
    for (const char* name : {"nmuImage", "mnuColors"})
        disableItemsOf(m_menu.value(QLatin1String(name))->menu());
    // Reaches the single items of the Edit menu and mnuMag. Names that carry a menu are passed
    // over: Image and Colors were handled above, and mnuSelectRegion follows below.
    for (auto it = m_menu.begin(); it != m_menu.end(); ++it)
        if (IsEditingCommand(it.key()) && !it.value()->menu())
            it.value()->setEnabled(false);
    m_menu.value(QStringLiteral("mnuSelectRegion"))->menu()->setEnabled(false);
    m_menu.value(QStringLiteral("mnuSingleFilePrintSetup"))->setEnabled(false);
    // Slot 0 and the separators' slots are null.
    for (int index = 1; index < m_buttons.size(); ++index)
        if (m_buttons[index] && IsEditingButton(index))
            m_buttons[index]->setEnabled(false);
}

void frmToolImageDisplay::wireCommands()
{
    const auto on = [this](const char* name, void (frmToolImageDisplay::*command)()) {
        connect(m_menu.value(QLatin1String(name)), &QAction::triggered, this, command);
    };
    on("mnuSingleFileOpen", &frmToolImageDisplay::OpenImageFile);
    on("mnuSingleFileSave", &frmToolImageDisplay::save);
    on("mnuSaveAs", &frmToolImageDisplay::saveAs);
    on("mnuTwainAcquire", &frmToolImageDisplay::AcquireTwain);
    on("mnuSelectTwainSource", &frmToolImageDisplay::selectTwainSource);
    on("mnuSingleFilePrint", &frmToolImageDisplay::print);
    on("mnuSingleFileExit", &frmToolImageDisplay::exit);
    for (int item = 0; item < int(kZoomItems.size()); ++item)
        connect(m_menu.value(QLatin1String(kZoomItems[item].name)), &QAction::triggered, this,
                [this, item] { zoomItemClicked(item); });
    // Takes one override cursor off the application's stack before the command runs, so that a
    // wait cursor left there does not stay on; with an empty stack Qt does nothing.
    const auto button = [this](int index, auto command) {
        connect(m_buttons[index], &QAction::triggered, this, [command] {
            QApplication::restoreOverrideCursor();
            command();
        });
    };
    button(OpenButton, [this] { OpenImageFile(); });
    button(SaveButton, [this] { save(); });
    button(PrintButton, [this] { print(); });
    button(AcquireButton, [this] { AcquireTwain(); });
    button(ZoomInButton, [this] { zoomStepBy(10); });
    button(ZoomOutButton, [this] { zoomStepBy(-10); });
}

// InitImageControls sets the paint size mode to Normal, so ApplyZoom has to follow it; the other
// way round a restored "Zoom Fit to Window" would be overwritten. The undo copy is taken after
// LoadImage has been called.
void frmToolImageDisplay::Form_Load()
{
    setWindowTitle(m_services.productName + QStringLiteral("  View/Enhance Photo"));
    LoadImageDisplaySettings();
    m_lead1->setVisible(false);
    m_menu.value(QStringLiteral("mnuCrop"))->setEnabled(false);
    InitImageControls();
    ApplyZoom(zoomChecks(), *m_lead1);
    LoadImage(m_services.currentFile ? m_services.currentFile() : QString());
    m_doc.takeUndoCopy();
}

void frmToolImageDisplay::InitImageControls()
{
    m_lead1->setAutoRepaint(true);
    m_lead1->setScrollEnabled(true);
    m_lead1->setPaintSizeMode(ImageView::Normal);
}

ZoomChecks frmToolImageDisplay::zoomChecks() const
{
    ZoomChecks checks{};
    for (size_t i = 0; i < kZoomItems.size(); ++i)
        checks[i] = m_menu.value(QLatin1String(kZoomItems[i].name))->isChecked();
    return checks;
}

// setChecked emits toggled but not triggered, so setting the marks here does not run
// zoomItemClicked again.
void frmToolImageDisplay::setZoomChecks(const ZoomChecks& checks)
{
    for (size_t i = 0; i < kZoomItems.size(); ++i)
        m_menu.value(QLatin1String(kZoomItems[i].name))->setChecked(checks[i]);
}

void frmToolImageDisplay::zoomItemClicked(int item)
{
    restoreLead1Place();
    // A click on a checked item has already unchecked it by the time this runs; setting all the
    // marks anew keeps the chosen item checked.
    setZoomChecks(OnlyChecked(item));
    ApplyZoom(zoomChecks(), *m_lead1);
}

void frmToolImageDisplay::zoomStepBy(int percent)
{
    StopMagnifier();
    m_regions.SetRegionShape(0);
    restoreLead1Place();
    // The stepped factor need not match a menu item, so no mark stays.
    setZoomChecks(ZoomChecks{});
    ZoomStep(*m_lead1, percent);
}

void frmToolImageDisplay::LoadImageDisplaySettings()
{
    // The qualifier is needed: without it the name would find this member function, which takes no
    // arguments.
    ImageDisplaySettings s = viewer::LoadImageDisplaySettings(*m_services.settings);
    setZoomChecks(s.zoom);
    m_lead1->setPaintSizeMode(s.paintSizeMode);
    // Placement: stored in twips; a window kept off the screen's top left comes back on it.
    QRect outer(qMax(0, s.left) / kTwips, qMax(0, s.top) / kTwips, s.width / kTwips, s.height / kTwips);
    // The rectangle is in pixels here. At 15 twips to the pixel the default width of 9300 becomes
    // 620 and the height of 8500 becomes 566, the fraction dropped. Without a primary screen it is
    // used as it stands.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        outer = platform::FitToScreen(outer, screen->size());
    move(outer.topLeft());
    // A stored size of zero or less still gives a window of at least one pixel each way.
    resize(outer.size().expandedTo(QSize(1, 1)));
}

void frmToolImageDisplay::SaveImageDisplaySettings()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImageDisplaySettings s;
    // A minimised or maximised window keeps the placement it returns to.
    const QRect placement = isMinimized() || isMaximized() ? normalGeometry() : QRect(pos(), size());
    // Whole pixels times kTwips divide back evenly, so saving and loading do not make the
    // placement drift. A negative top or left is stored as such and becomes 0 on loading.
    s.top = placement.top() * kTwips;
    s.left = placement.left() * kTwips;
    s.height = placement.height() * kTwips;
    s.width = placement.width() * kTwips;
    s.zoom = zoomChecks();
    s.paintSizeMode = m_lead1->paintSizeMode();
    viewer::SaveImageDisplaySettings(*m_services.settings, s);
    QApplication::restoreOverrideCursor();
}

void frmToolImageDisplay::exit()
{
    SaveImageDisplaySettings();
    close();
}

void frmToolImageDisplay::closeEvent(QCloseEvent* event)
{
    SaveImageDisplaySettings();
    saveWaitingNow();
    // A file still being read is of no more use, and must not speak up after the window went.
    m_firstPicture.cancel();
    m_reading.cancel();
    // With the path empty, a whole read still queued from picturePainted finds that its own path
    // no longer matches and does not start.
    m_readingPath.clear();
    event->accept();
}

QString frmToolImageDisplay::messageTitle() const
{
    return m_services.productName;
}

} // namespace viewer
