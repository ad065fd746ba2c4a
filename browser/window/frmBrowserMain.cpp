/*
 * Builds the main window, starts it up, lays out its panes and shuts it down. The constructor
 * creates the controls, the background jobs and the menus, and wires their signals to the
 * handlers; stored values are not applied until Form_Load, which reads the settings, sizes the
 * window, attaches the splitter, registers the tools, shows the window and asks the tree for the
 * first folder. From then on the splitter calls layoutInsidePanes on a change of size, and the
 * menu check marks hold the view mode and the search state. Closing gathers the state back from
 * the controls, saves it and ends the event loop. The steps depend on one another, so their order
 * matters.
 */
#include "browser/window/frmBrowserMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "browser/commands/CustomTools.h"
#include "browser/commands/MainCommands.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/common/CommandNames.h"
#include "browser/common/ToolDispatch.h"
#include "browser/listing/ImagingBridge.h"
#include "browser/panel/InfoPanel.h"
#include "browser/preferences/CustomToolPrefs.h"
#include "browser/views/BrowserPictures.h"
#include "browser/views/DetailView.h"
#include "browser/views/FolderHistoryBox.h"
#include "browser/views/FolderTree.h"
#include "browser/views/ThumbnailView.h"
#include "browser/views/cVSplitter.h"
#include "platform/jobs/Job.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/StartupLog.h"
#include "platform/ui/WindowPlacement.h"

namespace browser {

namespace {
// The designed client area: 11880 x 8010 twips at 15 twips per pixel.
constexpr int kDesignedWidth = 792;
constexpr int kDesignedHeight = 534;
// The tree pane's starting width in pixels; InitMainWindow divides the window by it and Form_Load
// then hands the resulting width to the splitter.
constexpr int kTreePaneWidth = 200;

// The stored tool as a 16-bit number; a text that is none (or does not fit) is tool 0,
// so one damaged value cannot stop the program from starting.
int storedToolNumber(const QVariant& stored)
{
    bool ok = false;
    const int tool = stored.toString().trimmed().toInt(&ok);
    // Text such as "abc" fails the conversion, while "70000" converts but fails the range test;
    // both give 0. " 12 " gives 12.
    return ok && tool >= -32768 && tool <= 32767 ? tool : 0;
}

// The hourglass for the length of a scope, restored on every way out.
struct WaitCursor
{
    // Qt stacks override cursors, so one push needs exactly one restore. Hold this object in a
    // named local: a temporary would restore the cursor at the end of its own statement.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

// The controls come first because buildMenus connects an action to m_tree and hands over
// m_toolbar. Settings wait for Form_Load, which leaves the caller time to set the store, the
// program folder and the tool registration.
frmBrowserMain::frmBrowserMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmBrowserMain"));
    resize(kDesignedWidth, kDesignedHeight);
    buildControls();
    buildMenus();
}

// The controls outlive this part of the window: the focus leaving the folder box as the
// window goes would otherwise ask the half-destroyed window for a listing.
frmBrowserMain::~frmBrowserMain()
{
    // The search goes through the whole tree of children. The lambdas are cut off too, since they
    // were connected with the window as their context; connections between other objects stay.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// A store given by setSettingsStore is used through a plain pointer and must stay valid until the
// window has closed, because closeEvent still writes to it.
platform::SettingsStore& frmBrowserMain::store()
{
    return m_store ? *m_store : platform::SettingsStore::forApplication(QStringLiteral("Lumora Explorer"));
}

QString frmBrowserMain::programFolder() const
{
    return m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
}

void frmBrowserMain::buildControls()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    // The local keeps the concrete type, which the folderRequested connection at the end needs;
    // the member is a plain QComboBox pointer.
    auto* folderBox = new FolderHistoryBox(this);
    m_cboDirPath = folderBox;
    m_proTile = new QProgressBar(this);
    m_proTile->setObjectName(QStringLiteral("proTile"));
    m_proTile->setTextVisible(false);

    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(i == 3 ? 300 : 110);
        // The fourth panel has stretch 1 and takes the width left over, while the first three have
        // stretch 0. Object names count from 1, the array from 0.
        statusBar()->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);

    // The panes inside the client area get no layout manager: InitMainWindow places them by hand,
    // and later the splitter and layoutInsidePanes do.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(client);
    m_picTreeView = new QWidget(client);
    m_picTreeView->setObjectName(QStringLiteral("picTreeView"));
    m_tree = new FolderTree(m_picTreeView);
    m_fraSplitter = new QFrame(client);
    m_fraSplitter->setObjectName(QStringLiteral("fraSplitter"));
    m_picTileParent = new QWidget(client);
    m_picTileParent->setObjectName(QStringLiteral("picTileParent"));
    m_panel = new InfoPanel(m_picTileParent);
    m_thumbs = new ThumbnailView(m_picTileParent);
    m_detail = new DetailView(m_picTileParent);
    // Hidden until Form_Load has shown the window, so that the views appear just before the first
    // listing.
    m_picTileParent->hide();
    m_source = new ThumbnailSource(this);
    m_scan = std::make_unique<platform::jobs::Job<FolderScan>>(this);
    m_scanStop = std::make_shared<std::atomic<bool>>(false);
    // Esc reaches whichever control has the focus; the window hears it on its way there.
    QCoreApplication::instance()->installEventFilter(this);
    m_detailRows = std::make_unique<platform::jobs::JobRunner>(this);
    m_panelRead = std::make_unique<platform::jobs::Job<PanelRead>>(this);
    m_cellRemake = std::make_unique<platform::jobs::Job<QList<std::pair<QString, ListedFile>>>>(this);

    connect(m_tree, &FolderTree::itemPicked, this, &frmBrowserMain::tvExplore_NodeClick);
    connect(m_tree, &FolderTree::itemOpened, this, [this] { tvExplore_DblClick(); });
    // A right click opens the pop-up menu and leaves the current file and its highlight as
    // they were.
    connect(m_thumbs, &ThumbnailView::pressed, this, [this](Qt::MouseButton b, int i, const QPoint& at) {
        if (b == Qt::RightButton)
            m_commands->showPopupMenu(at);
        // This runs for a right press as well, after the menu call, so the handler has to tell the
        // buttons apart by b.
        LEADImgList1_MouseDown(b, i);
    });
    // A key that moves the highlight chooses the file there, as a click on it does: the
    // commands never act on a photo other than the one highlighted.
    connect(m_thumbs, &ThumbnailView::keyMoved, this, [this](int i) { LEADImgList1_MouseDown(Qt::LeftButton, i); });
    connect(m_detail, &DetailView::keyMoved, this, [this](int r) { lvSelected_MouseDown(Qt::LeftButton, r); });
    connect(m_thumbs, &ThumbnailView::doubleClickedView, this, &frmBrowserMain::LEADImgList1_DblClick);
    // 13 is the character code of the Enter key.
    connect(m_thumbs, &ThumbnailView::enterPressed, this, [this] { LEADImgList1_KeyPress(13); });
    connect(m_detail, &DetailView::pressed, this, [this](Qt::MouseButton b, int r, const QPoint& at) {
        if (b == Qt::RightButton)
            m_commands->showPopupMenu(at);
        lvSelected_MouseDown(b, r);
    });
    connect(m_detail, &DetailView::doubleClickedView, this, &frmBrowserMain::lvSelected_DblClick);
    connect(m_source, &ThumbnailSource::thumbnailReady, this, &frmBrowserMain::onThumbnailEvent);
    connect(m_source, &ThumbnailSource::thumbnailAhead, this, &frmBrowserMain::onThumbnailAhead);
    connect(m_thumbs, &ThumbnailView::pendingInView, this, &frmBrowserMain::preferPendingCells);
    connect(m_source, &ThumbnailSource::finished, this, [this] {
        // An end that belongs to a restart or to a closing window must not finish the listing.
        // endProgram sets m_closing before it cancels the source, so a finished signal raised by
        // that cancel is ignored here.
        if (!m_restarting && m_listingActive && !m_closing)
            endListing();
    });
    connect(folderBox, &FolderHistoryBox::folderRequested, this, &frmBrowserMain::cboDirPath_FolderRequested);
}

// The order of the calls is the order on the menu bar. m_commands has to exist before the first
// menu, as it fills most of them.
void frmBrowserMain::buildMenus()
{
    m_commands = new commands::MainCommands(*this);
    auto addMenu = [this](const char* caption, const char* name) {
        QMenu* menu = menuBar()->addMenu(QLatin1String(caption));
        menu->setObjectName(QLatin1String(name));
        return menu;
    };
    QMenu* file = addMenu("&File", "mnuMainFile");
    m_commands->buildFileMenu(file);
    m_mnuExit = file->addAction(QStringLiteral("&Exit"), this, &frmBrowserMain::mnuMainFIleExit_Click);
    m_mnuExit->setObjectName(QStringLiteral("mnuMainFIleExit"));
    m_commands->buildEditMenu(addMenu("&Edit", "mnuEdit"));

    QMenu* view = addMenu("&View", "mnuMainView");
    // switchView takes -1 for thumbnails and 0 to 3 for the list styles, in the order of the
    // captions below.
    m_mnuThumbnails = view->addAction(QStringLiteral("Thumbnails"), this, [this] { switchView(-1); });
    m_mnuThumbnails->setObjectName(QStringLiteral("mnuMainViewTileBoxTileImage"));
    // No QActionGroup links the view entries, so a click by itself changes just the mark of the
    // entry clicked; the other marks have to be set in code.
    m_mnuThumbnails->setCheckable(true);
    m_mnuThumbnails->setChecked(true);
    const QString listCaptions[] = {QStringLiteral("Large Icons"), QStringLiteral("Small Icons"),
                                    QStringLiteral("List"), QStringLiteral("Details")};
    for (int i = 0; i < 4; ++i) {
        m_mnuListStyles[i] = view->addAction(listCaptions[i], this, [this, i] { switchView(i); });
        // The first entry's name has no number and the others end in their index, so i = 2 gives
        // "mnuMainViewTileBoxTileFilename2".
        m_mnuListStyles[i]->setObjectName(i == 0 ? QStringLiteral("mnuMainViewTileBoxTileFilename")
                                                 : QStringLiteral("mnuMainViewTileBoxTileFilename%1").arg(i));
        m_mnuListStyles[i]->setCheckable(true);
    }
    QMenu* tree = view->addMenu(QStringLiteral("&Directory Tree"));
    tree->setObjectName(QStringLiteral("nmuTreeView"));
    // The submenu and its entry are hidden and disabled, yet the action exists and stays
    // connected, so checking it from code still reaches the tree.
    tree->menuAction()->setVisible(false);
    tree->menuAction()->setEnabled(false);
    m_mnuShowAll = tree->addAction(QStringLiteral("&Show All Files"));
    m_mnuShowAll->setObjectName(QStringLiteral("mnuShowAll"));
    m_mnuShowAll->setCheckable(true);
    m_mnuShowAll->setVisible(false);
    m_mnuShowAll->setEnabled(false);
    connect(m_mnuShowAll, &QAction::toggled, m_tree, &FolderTree::setShowFiles);
    view->addSeparator()->setObjectName(QStringLiteral("refreshBar"));
    m_commands->addViewWindows(view);
    QAction* refresh = view->addAction(QStringLiteral("&Refresh"), this, &frmBrowserMain::RefreshFiles);
    refresh->setObjectName(QStringLiteral("mnuRefresh"));

    QMenu* search = addMenu("&Search", "nmuMainSearch");
    QAction* searchSettings
        = search->addAction(QStringLiteral("Search Photo &Metadata"), this, &frmBrowserMain::mnuSearchSettings_Click);
    searchSettings->setObjectName(QStringLiteral("mnuSearchSettings"));
    m_mnuSearchOn = search->addAction(QStringLiteral("Show Searched &Photos"));
    m_mnuSearchOn->setObjectName(QStringLiteral("mnuSearchOn"));
    m_mnuSearchOn->setCheckable(true);
    // The handler sets the check mark itself, as the search dialog does.
    connect(m_mnuSearchOn, &QAction::triggered, this, [this] {
        // Qt has already flipped a checkable action when triggered arrives. This turns it back, so
        // the handler starts from the state before the click: from off, the click makes it on,
        // this line makes it off, and the handler decides. setChecked does not emit triggered, so
        // there is no loop.
        m_mnuSearchOn->setChecked(!m_mnuSearchOn->isChecked());
        mnuSearchOn_Click();
    });
    m_commands->addFindFiles(search);

    m_commands->buildToolsMenu(addMenu("&Tools", "mnuTools"));
    QMenu* apps = addMenu("&Applications", "mnuApps");
    // The lambda looks up the dispatch point when clicked, not now: the tools are registered
    // later, in Form_Load.
    QAction* batch = apps->addAction(QStringLiteral("Batch Conversion/Process"), this,
                                     [] { ToolDispatch::instance().runCommand(command::kBatchConversion); });
    batch->setObjectName(QStringLiteral("mnuBatchConversionApplication"));
    batch->setProperty(command::kProperty, QString(command::kBatchConversion));
    m_commands->buildApplicationsMenu(apps);
    m_commands->buildVideoMenu(addMenu("&Video", "mnuVideo"));
    m_commands->buildGpsMenu(addMenu("&GPS", "mnuGPS"));
    m_commands->buildHelpMenu(addMenu("&Help", "mnuMainHelp"));
    // The toolbar is filled here, so the folder box and the progress bar that Form_Load appends
    // come after these entries.
    m_commands->buildToolbar(m_toolbar);
}

// LoadSettings must come before InitMainWindow, which fits the restored position to the screen and
// overrides the stored search mark. The splitter needs the pane sizes InitMainWindow sets.
void frmBrowserMain::Form_Load()
{
    WaitCursor hourglass;
    LoadSettings();
    platform::LogStartupStep("settings read");
    InitGlobals();
    InitMainWindow();
    platform::LogStartupStep("main window set up");
    setWindowTitle(MainWindowCaption());
    addToolbarPlaceholders();

    // The client area gets its real size before the splitter takes its proportion.
    if (layout())
        layout()->activate();
    // The inner layout is set before SetControls, so a layout caused by the calls that follow
    // already reaches layoutInsidePanes.
    m_splitter = new cVSplitter(this);
    m_splitter->setInnerLayout([this](int newHeight, int oldHeight) { layoutInsidePanes(newHeight, oldHeight); });
    m_splitter->SetControls(centralWidget(), m_picTreeView, m_picTileParent, m_fraSplitter);
    m_splitter->setLeft(m_picTreeView->width());
    m_splitter->setTrackSplit(true);

    PanelContent start = PaintInfoPanelBackground(globals().gsProductName);
    start.typeIcon = 12;
    m_panel->show(start);
    SetImageTool(storedToolNumber(globals().gsImageTool));
    // Calling an empty std::function throws, hence the test for a window that was given no
    // registration.
    if (m_registerTools)
        m_registerTools(ToolDispatch::instance(), *this);
    platform::LogStartupStep("tools registered");
    show();
    platform::LogStartupStep("shown");
    // The view is shown before the first listing, so that it fills in sight.
    m_picTileParent->setVisible(true);
    // Both views occupy the same rectangle, so exactly one of them is made visible, by the
    // Thumbnails mark.
    m_thumbs->setVisible(thumbnailMode());
    m_detail->setVisible(!thumbnailMode());
    // A stored folder that is gone since gives way to the home folder.
    if (!m_tree->navigate(globals().gsPath))
        m_tree->navigate(QDir::homePath());
    platform::LogStartupStep("first folder asked for");
}

void frmBrowserMain::LoadSettings()
{
    MainWindowOptions o;
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // takes no arguments.
    browser::LoadSettings(store(), globals(), o);
    m_detail->setGridLines(o.gridLines);
    m_detail->setListStyle(o.listViewStyle);
    m_loadedOptions = o;
    m_mnuThumbnails->setChecked(o.thumbnailsChecked);
    // Large Icons is the one list style with a stored mark of its own, so the four are cleared and
    // that one is set from the store; the style itself comes from the number passed to
    // setListStyle.
    for (int i = 0; i < 4; ++i)
        m_mnuListStyles[i]->setChecked(false);
    m_mnuListStyles[0]->setChecked(o.largeIconsChecked);
    m_detail->setSortedByName(o.sorted);
    m_mnuSearchOn->setChecked(o.searchChecked);
    // Twips become whole pixels, with the fraction cut off: 180 gives 12 and 185 gives 12 too.
    // InitMainWindow may still move the window to fit the screen.
    move(int(o.leftTwips / platform::kTwipsPerPixel), int(o.topTwips / platform::kTwipsPerPixel));
    m_cboDirPath->clear();
    m_cboDirPath->addItems(o.folderHistory);
    // Filling an empty combo box makes Qt select its first entry; -1 leaves none selected, so the
    // box does not name a folder that is not being shown.
    m_cboDirPath->setCurrentIndex(-1);
    m_commands->setCustomTools(preferences::LoadCustomToolPrefs(store()));
}

MainWindowOptions frmBrowserMain::currentOptions() const
{
    // Starting from the loaded options carries includeSubDirectories over to the next save, as it
    // is not read from a control below. An option added without a line here would keep its loaded
    // value in the same way.
    MainWindowOptions o = m_loadedOptions;
    o.gridLines = m_detail->gridLines();
    o.thumbnailsChecked = m_mnuThumbnails->isChecked();
    o.largeIconsChecked = m_mnuListStyles[0]->isChecked();
    o.listViewStyle = m_detail->listStyle();
    o.sorted = m_detail->sortedByName();
    o.searchChecked = m_mnuSearchOn->isChecked();
    // pos() and move() both refer to the outer frame, so a saved position comes back in the same
    // place; the client area's corner would shift the window by its title bar at every start.
    o.topTwips = double(pos().y()) * platform::kTwipsPerPixel;
    o.leftTwips = double(pos().x()) * platform::kTwipsPerPixel;
    // The copy already holds the loaded history, and appending to it would double the entries.
    o.folderHistory.clear();
    for (int i = 0; i < m_cboDirPath->count(); ++i)
        o.folderHistory.append(m_cboDirPath->itemText(i));
    return o;
}

void frmBrowserMain::SaveSettings()
{
    WaitCursor hourglass;
    browser::SaveSettings(store(), globals(), currentOptions());
    preferences::SaveCustomToolPrefs(store(), m_commands->customTools());
}

void frmBrowserMain::InitMainWindow()
{
    BrowserGlobals& g = globals();
    // With no screen known, the stored position and the designed size stand as they are.
    if (const QScreen* screen = this->screen()) {
        const QRect fitted = platform::FitToScreen(QRect(pos(), size()), screen->availableGeometry().size());
        move(fitted.topLeft());
        resize(fitted.size());
    }
    // At a width of 792 the tile pane gets 592 pixels, starting at 200. A window narrower than the
    // tree pane would give a negative size, hence the minimum of 1.
    m_picTileParent->setGeometry(kTreePaneWidth, 0, std::max(1, width() - kTreePaneWidth), std::max(1, height()));
    // The tree pane's width is taken from the tile pane's left edge, so the tile pane must be
    // placed first.
    m_picTreeView->setGeometry(0, 0, m_picTileParent->x(), height());
    m_tree->setGeometry(0, 0, m_picTreeView->width(), m_picTreeView->height());

    m_panel->setGeometry(0, 0, InfoPanel::kPreferredWidth, m_picTileParent->height());
    g.gPreviewWidth = qint16(m_panel->width());
    g.gTagsBoxTop = qint16(InfoPanel::kTagsBoxTop);
    // This is the starting value that layoutInsidePanes goes on adjusting by differences, so it
    // has to match the panel's height at this moment.
    g.gTagsBoxHeight = qint16(m_panel->height() - InfoPanel::kTagsBoxTop);
    m_panel->commentBox()->hide();
    m_thumbs->setGeometry(m_panel->x() + m_panel->width(), 0, m_picTileParent->width() - m_panel->width(),
                          m_picTileParent->height() + 2);
    m_detail->setGeometry(m_thumbs->geometry());

    // Every start begins with the search filter off, whatever the store says.
    m_mnuSearchOn->setChecked(false);
    // The mark and the global flag describe the same state and have to change together. This comes
    // after LoadSettings, which set the mark from the store.
    g.gSearchOn = false;
}

void frmBrowserMain::addToolbarPlaceholders()
{
    m_toolbar->addSeparator();
    m_cboDirPath->setFixedWidth(300);
    m_toolbar->addWidget(m_cboDirPath);
    m_toolbar->addSeparator();
    m_proTile->setFixedWidth(150);
    // The action returned here is what showProgress needs later; without it the call below would
    // fall back to hiding the widget itself.
    m_proTileAction = m_toolbar->addWidget(m_proTile);
    showProgress(false);
}

// The splitter calls this with the new and the previous height. The panel comes first, as the
// views start at its right edge.
void frmBrowserMain::layoutInsidePanes(int newHeight, int oldHeight)
{
    BrowserGlobals& g = globals();
    m_panel->setGeometry(0, 0, g.gPreviewWidth, newHeight);
    // The height is a running total: going from 400 to 450 adds 50. It may fall below zero and is
    // clamped only where the box is placed, so a box of 30 that loses 50 is drawn with height 0
    // and returns to 30 when the 50 come back.
    g.gTagsBoxHeight = qint16(g.gTagsBoxHeight + (newHeight - oldHeight));
    m_panel->descriptionBox()->setGeometry(0, g.gTagsBoxTop, g.gPreviewWidth, std::max(0, int(g.gTagsBoxHeight)));
    // The margins are in twips, so the sum is done in twips and then cut to pixels: a width of 200
    // gives (3000 - 40) / 15 = 197, a height of 534 gives 529. A pane of width 0 would give -2,
    // which the clamp below turns into 0.
    const int treeWidth = (m_picTreeView->width() * platform::kTwipsPerPixel - 40) / platform::kTwipsPerPixel;
    const int treeHeight = (m_picTreeView->height() * platform::kTwipsPerPixel - 65) / platform::kTwipsPerPixel;
    m_tree->setGeometry(0, 0, std::max(0, treeWidth), std::max(0, treeHeight));
    const int viewLeft = m_panel->x() + m_panel->width();
    const int paneWidth = m_picTileParent->width();
    for (QWidget* view : {static_cast<QWidget*>(m_thumbs), static_cast<QWidget*>(m_detail)}) {
        // A pane of 592 with a panel of 200 gives the view 388. Where the panel leaves two pixels
        // or less, the view keeps the width it had.
        const int viewWidth = paneWidth - m_panel->width() - 2 > 0 ? paneWidth - m_panel->width() - 4 : view->width();
        view->setGeometry(viewLeft, 0, viewWidth, std::max(0, newHeight - 2));
    }
}

void frmBrowserMain::mnuMainFIleExit_Click()
{
    // close() delivers closeEvent, which saves once more before ending the program, so
    // SaveSettings has to bear being run twice in a row.
    SaveSettings();
    close();
}

void frmBrowserMain::closeEvent(QCloseEvent* event)
{
    // The save comes before endProgram, which stores nothing itself.
    SaveSettings();
    event->accept();
    endProgram();
}

void frmBrowserMain::endProgram()
{
    // Set before the cancels, because the signal handlers test it. QCoreApplication::exit merely
    // tells the event loop to leave and then returns, so this flag also marks the window as
    // closing for whatever still runs until then.
    m_closing = true;
    if (m_source)
        m_source->cancel();
    if (m_detailRows)
        stopDetailRows();
    // The process ends at once; other windows get no say.
    QCoreApplication::exit(0);
}

bool frmBrowserMain::panelReading() const
{
    return m_panelRead->isRunning();
}

// A widget on a toolbar is shown and hidden through its action.
void frmBrowserMain::showProgress(bool visible)
{
    // Before addToolbarPlaceholders has run there is no action yet, and the widget is switched
    // directly.
    if (m_proTileAction)
        m_proTileAction->setVisible(visible);
    else
        m_proTile->setVisible(visible);
}

QString frmBrowserMain::statusPanelText(int panel) const
{
    // Panel 3 is m_panels[2]; a number outside 1 to 4 gives an empty text instead of reading past
    // the array.
    return panel >= 1 && panel <= 4 ? m_panels[panel - 1]->text() : QString();
}

bool frmBrowserMain::thumbnailMode() const
{
    // The check mark itself is the view mode, so changing it in code changes what this answers at
    // once, before the views have been switched.
    return m_mnuThumbnails->isChecked();
}

bool frmBrowserMain::searchChecked() const
{
    return m_mnuSearchOn->isChecked();
}

} // namespace browser
