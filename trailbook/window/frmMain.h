#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "platform/component/ControlInterface.h"
#include "trailbook/window/MainWindowView.h"

class QAction;
class QGroupBox;
class QLabel;
class QListView;
class QMdiArea;
class QMenu;
class QPushButton;

namespace platform {
class MessageBoxes;
class SettingsStore;
} // namespace platform

namespace trailbook {

class CommPortsDialog;
class GpsPanel;
class HostedControls;
class MapViewManager;
class MapWindowFactory;
class PlaceFilterDialogs;
class PlaceSearchPanel;
struct ViewChecks;
class MapViews;
class MarkerCommands;
class MdiArrangement;
class MarkerFileCommands;
class OptionsLogic;
class TrailbookDialogs;
class WidgetMarkerListBox;
struct TrailbookState;

/// What the main window is handed instead of reaching for process-wide state.
struct MainWindowServices
{
    TrailbookState& state;
    TrailbookDialogs& dialogs;
    platform::MessageBoxes& boxes;
    platform::SettingsStore& settings;
    MapViews& maps;
    HostedControls* controls = nullptr;         ///< none in tests that need no controls
    PlaceFilterDialogs* placeDialogs = nullptr; ///< none: the real filter dialogs
    CommPortsDialog* commPorts = nullptr;       ///< none: the real FrmCom
};

/// Trailbook's MDI main window: the marker list on the left, the centre bar on top, the
/// map windows as MDI children, the GPS and place-name panels below them.
class frmMain : public QMainWindow, public MainWindowView
{
    Q_OBJECT

public:
    frmMain(MainWindowServices services, QWidget* parent = nullptr);
    ~frmMain() override;

    /// The load: placement, default folder, panels, buttons, the start-up arguments
    /// (without the program's name), the centre bar.
    void MDIForm_Load(const QStringList& arguments);

    /// The map views: their windows open in the MDI area, clicks on them reach the
    /// marker commands, and they check the View menu. Before the load.
    void attachMaps(MapViewManager& maps);
    /// The map pop-up menu at the mouse; the number of the item chosen, 0 when dismissed.
    int showMapPopUp(bool editEnabled);

    QMdiArea* mdiArea() const { return m_mdiArea; }
    GpsPanel* gpsPanel() const { return m_gps.get(); }
    PlaceSearchPanel* placePanel() const { return m_places.get(); }
    MarkerCommands& markers() { return *m_markers; }
    MarkerFileCommands& markerFiles() { return *m_files; }

    void showMarkerButtons(const MarkerButtons& buttons) override;
    void showMarkerCount(const QString& text) override;
    void showCentre(const QString& name, double latitude, double longitude) override;
    void showCentreName(const QString& name) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QMenu* buildFileMenu();
    QMenu* buildViewMenu();
    QMenu* buildMarkersMenu();
    QMenu* buildWindowMenu();
    void buildPopUpMenu();
    QWidget* buildMarkerPanel();
    QWidget* buildCentreBar();
    void buildStatusBar();
    QPushButton* button(const QString& caption, const QString& name);
    void connectMarkerCommands();
    void createHostedControls();
    void buildPanels(platform::component::ControlPtr markwell, platform::component::ControlPtr placefind);
    void connectPanelButtons();
    void CmdGPS_Click();
    void CmdGNIS_Click();
    void showViewChecks(const ViewChecks& checks);
    void mnuCenter_Click();
    void fillWindowMenu();

    MainWindowServices m_services;
    QMdiArea* m_mdiArea;
    MdiArrangement* m_arrangement;
    QListView* ListMarkers = nullptr;
    std::unique_ptr<WidgetMarkerListBox> m_list;
    std::unique_ptr<MarkerCommands> m_markers;
    std::unique_ptr<MarkerFileCommands> m_files;
    std::unique_ptr<OptionsLogic> m_options;

    QLabel* LabelMarkerName = nullptr;
    QLabel* LabelCenterName = nullptr;
    QLabel* LabelCenterLat = nullptr;
    QLabel* LabelCenterLon = nullptr;
    QLabel* LabelNumMarkers = nullptr;
    QPushButton *CmdLoadList = nullptr, *CmdSaveList = nullptr, *CmdMarkerSelect = nullptr;
    QPushButton *CmdMarkerDelete = nullptr, *CmdMarkerEdit = nullptr, *CmdMarkerAdd = nullptr;
    QGroupBox *FrameGnisSearch = nullptr, *FrameGpsWaypoints = nullptr;
    QWidget *PanelGps = nullptr, *PanelGnis = nullptr;
    QAction *mnuMarkerFileSave = nullptr, *mnuAddMrkr = nullptr, *mnuEditMrkr = nullptr, *mnuDelMrkr = nullptr;
    QMenu* mnuWindow = nullptr;
    QMenu* mnuPopUp1 = nullptr;
    QList<QAction*> m_popUpItems;
    QAction *mnuAerialMap = nullptr, *mnuTopoMap = nullptr, *mnuCensusMap = nullptr;
    QPushButton *CmdGNIS = nullptr, *CmdGPS = nullptr, *CmdGNISVisible = nullptr;
    QLabel* LabelWayPntStatus = nullptr;

    MapViewManager* m_maps = nullptr;
    std::unique_ptr<MapWindowFactory> m_mapWindows;
    std::unique_ptr<PlaceFilterDialogs> m_ownPlaceDialogs;
    std::unique_ptr<CommPortsDialog> m_ownCommPorts;
    std::unique_ptr<GpsPanel> m_gps;
    std::unique_ptr<PlaceSearchPanel> m_places;
};

} // namespace trailbook
