/*
 * Builds Trailbook's main window and carries it through its start and its end. The constructor
 * makes the widgets, then the command objects that work on them, then the menus and connections.
 * Loading is a separate call: it places the window, fills the shared state, builds the GPS and
 * place-name panels and opens the aerial map. The marker commands are handed the window as a view
 * and report back through the show functions, which change only widgets. Closing stores the
 * placement that the next load reads.
 */
#include "trailbook/window/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>

#include "markers/MarkerNumbers.h"
#include "platform/settings/SettingsStore.h"
#include "trailbook/census/CensusRequest.h"
#include "trailbook/dialogs/OptionsLogic.h"
#include "trailbook/gps/CommPortsLogic.h"
#include "trailbook/gps/GpsPanel.h"
#include "trailbook/mapwindows/MapWindow.h"
#include "trailbook/placesearch/PlaceFilterDialogs.h"
#include "trailbook/placesearch/PlaceSearchPanel.h"
#include "trailbook/state/StartupCommandLine.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/HostedControls.h"
#include "trailbook/window/MainPlacement.h"
#include "trailbook/window/MapViews.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/MarkerFileCommands.h"
#include "trailbook/window/MdiArrangement.h"
#include "trailbook/window/WidgetMarkerListBox.h"

Q_LOGGING_CATEGORY(lcTrailbookMain, "trailbook.main")

namespace trailbook {

// The order follows what each step uses: buildMarkerPanel creates ListMarkers for the list
// wrapper, the wrapper goes into the marker commands, and buildMenus and connectMarkerCommands
// dereference m_markers.
frmMain::frmMain(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_mdiArea(new QMdiArea(this))
    , m_arrangement(new MdiArrangement(m_mdiArea))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Trailbook - Kestrane Software"));
    auto* central = new QWidget(this);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(buildCentreBar());
    // The stretch of 1 gives the spare height to the map area rather than to the panels below it.
    right->addWidget(m_mdiArea, 1);
    // The GPS and place-name panels: hidden until their buttons ask for them; their
    // windows' code fills them.
    PanelGps = new QWidget(central);
    PanelGps->setObjectName(QStringLiteral("PanelGps"));
    PanelGnis = new QWidget(central);
    PanelGnis->setObjectName(QStringLiteral("PanelGnis"));
    right->addWidget(PanelGnis);
    right->addWidget(PanelGps);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildMarkerPanel());
    layout->addLayout(right, 1);
    setCentralWidget(central);
    m_list = std::make_unique<WidgetMarkerListBox>(ListMarkers);
    m_markers = std::make_unique<MarkerCommands>(
        MarkerParts{services.state, *m_list, *this, services.maps, services.dialogs, services.boxes, this, QLocale()});
    m_files = std::make_unique<MarkerFileCommands>(*m_markers);
    m_options = std::make_unique<OptionsLogic>(*m_markers);
    buildMenus();
    buildStatusBar();
    connectMarkerCommands();
}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full types.
frmMain::~frmMain() = default;

// State is filled before it is read: the arguments are taken in before the aerial view opens, and
// the centre bar is written last, from what the state then holds.
void frmMain::MDIForm_Load(const QStringList& arguments)
{
    const QRect placement = ReadMainPlacement(m_services.settings);
    // move() places the frame and resize() sets the size inside it, the same pair closeEvent
    // stores as pos() and size(). Mixing in geometry() on one side would shift the window by its
    // frame at each run.
    move(placement.topLeft());
    resize(placement.size());
    // homePath() has no slash at its end; with one added, a file name can be appended directly.
    m_services.state.gsDefaultFolder = QDir::homePath() + QLatin1Char('/');
    m_services.state.gsCensusBase = census::CensusBaseAddress(m_services.settings);
    PanelGnis->hide();
    PanelGps->hide();
    FrameGnisSearch->hide();
    FrameGpsWaypoints->hide();
    m_markers->UpdateMarkerButtons();
    LabelMarkerName->setText(QStringLiteral("Marker Name:"));
    ReadTrailbookCommandLine(m_services.state, arguments);
    const TrailbookState& s = m_services.state;
    if (s.gCentreNameUsed)
        qCDebug(lcTrailbookMain) << "start-up centre: none from" << arguments;
    else
        qCDebug(lcTrailbookMain).noquote() << "start-up centre:" << s.gsCentreName << s.gCentreLat << s.gCentreLon;
    // Creates m_gps and m_places, which are null up to here.
    createHostedControls();
    m_services.maps.openAerialView();
    showCentre(m_services.state.gsCentreName, m_services.state.gCentreLat, m_services.state.gCentreLon);
}

// Without controls (tests that need none) the panels are built all the same and their
// commands reach no control.
void frmMain::createHostedControls()
{
    platform::component::ControlPtr Markwell1;
    platform::component::ControlPtr GnisControl1;
    if (m_services.controls) {
        // A registration problem is only logged; both controls are still tried.
        for (const QString& problem : m_services.controls->ensureRegistered())
            qCWarning(lcTrailbookMain) << "control not registered:" << problem;
        Markwell1 = m_services.controls->create(HostedControls::kMarkwell,
                                                {{QStringLiteral("Mode"), 0}, {QStringLiteral("ComMask"), 15}});
        // A failed creation is logged too, and the null pointer goes on to buildPanels.
        if (!Markwell1)
            qCWarning(lcTrailbookMain) << "waypoint control:" << m_services.controls->lastError();
        GnisControl1 = m_services.controls->create(
            HostedControls::kPlacefind, {{QStringLiteral("FeatureLimit"), 5000}, {QStringLiteral("FeatureIndex"), 0}});
        if (!GnisControl1)
            qCWarning(lcTrailbookMain) << "place-name control:" << m_services.controls->lastError();
    }
    buildPanels(std::move(Markwell1), std::move(GnisControl1));
}

// Keeps each button and its menu item in step, so a command is not offered in one place and
// refused in the other. Open List and Map Selected have only their button set here; the File
// menu's open item is left as it is.
void frmMain::showMarkerButtons(const MarkerButtons& b)
{
    CmdMarkerAdd->setEnabled(b.add);
    mnuAddMrkr->setEnabled(b.add);
    CmdMarkerEdit->setEnabled(b.edit);
    mnuEditMrkr->setEnabled(b.edit);
    CmdMarkerSelect->setEnabled(b.mapSelected);
    CmdMarkerDelete->setEnabled(b.remove);
    mnuDelMrkr->setEnabled(b.remove);
    CmdLoadList->setEnabled(b.openList);
    CmdSaveList->setEnabled(b.saveList);
    mnuMarkerFileSave->setEnabled(b.saveList);
}

void frmMain::showMarkerCount(const QString& text)
{
    LabelNumMarkers->setText(text);
}

// Coordinates are rounded to five decimals and then written in the shortest form, without trailing
// zeros: 44.1234567 shows as 44.12346 and 44.5 as 44.5. The 'f' format keeps a small value such as
// 0.00001 out of exponent notation. The decimal sign is the locale's.
void frmMain::showCentre(const QString& name, double latitude, double longitude)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    LabelCenterName->setText(name);
    LabelCenterLat->setText(
        locale.toString(markers::numbers::RoundFiveDecimals(latitude), 'f', QLocale::FloatingPointShortest));
    LabelCenterLon->setText(
        locale.toString(markers::numbers::RoundFiveDecimals(longitude), 'f', QLocale::FloatingPointShortest));
}

void frmMain::showCentreName(const QString& name)
{
    LabelCenterName->setText(name);
}

// A minimized window stores nothing, so the placement saved earlier stays for the next load.
void frmMain::closeEvent(QCloseEvent* event)
{
    if (!isMinimized())
        WriteMainPlacement(m_services.settings, QRect(pos(), size()));
    // The event is accepted whatever the map windows answer, so a child that stays open does not
    // keep the main window open.
    m_mdiArea->closeAllSubWindows();
    event->accept();
}

} // namespace trailbook
