// The main window's menus, the map pop-up menu and the MDI arrangements.
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/PopUpMenus.h"
#include "trailbook/dialogs/OptionsLogic.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/state/LatLonCheck.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/MapViews.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/MarkerFileCommands.h"
#include "trailbook/window/MdiArrangement.h"
#include "trailbook/window/frmMain.h"

namespace trailbook {

namespace {

// The menu owns the action it creates. The object name lets the item be found with findChild(),
// apart from its caption.
QAction* item(QMenu* menu, const QString& caption, const QString& name)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace

// The menus stand on the bar in the order they are added. Needs m_markers, which buildMarkersMenu
// dereferences at once; m_files and m_options are read only when an item is chosen. The pop-up
// menu is built here too but is not put on the bar.
void frmMain::buildMenus()
{
    menuBar()->addMenu(buildFileMenu());
    menuBar()->addMenu(buildViewMenu());
    menuBar()->addMenu(buildMarkersMenu());
    QMenu* comm = menuBar()->addMenu(QStringLiteral("&Communications"));
    connect(item(comm, QStringLiteral("&Comm Ports"), QStringLiteral("mnuComm")), &QAction::triggered, this,
            [this] { m_services.maps.showCommPorts(); });
    menuBar()->addMenu(buildWindowMenu());
    buildPopUpMenu();
}

QMenu* frmMain::buildFileMenu()
{
    auto* menu = new QMenu(QStringLiteral("&File"), this);
    connect(item(menu, QStringLiteral("&Open Marker List"), QStringLiteral("mnuFileOpen")), &QAction::triggered, this,
            [this] { m_files->CmdLoadList_Click(); });
    // Kept in a member because showMarkerButtons enables it together with the Save List button.
    mnuMarkerFileSave = item(menu, QStringLiteral("&Save Marker List"), QStringLiteral("mnuMarkerFileSave"));
    connect(mnuMarkerFileSave, &QAction::triggered, this, [this] { m_files->CmdSaveList_Click(); });
    menu->addSeparator();
    // Leaves through close(), so closeEvent runs and the placement is stored as with the window's
    // own close button.
    connect(item(menu, QStringLiteral("E&xit"), QStringLiteral("mnuFileExit")), &QAction::triggered, this,
            &QWidget::close);
    return menu;
}

// The map windows open and close through the map views.
QMenu* frmMain::buildViewMenu()
{
    auto* menu = new QMenu(QStringLiteral("&View"), this);
    // Capturing this reference by reference binds the lambdas to the map views object, not to the
    // local name, so they still work after this function returns. The object has to outlive the
    // window.
    MapViews& maps = m_services.maps;
    mnuAerialMap = item(menu, QStringLiteral("&Aerial Map"), QStringLiteral("mnuAerialMap"));
    mnuTopoMap = item(menu, QStringLiteral("&Topographic Map"), QStringLiteral("mnuTopoMap"));
    mnuCensusMap = item(menu, QStringLiteral("Cens&us Map"), QStringLiteral("mnuCensusMap"));
    // Qt flips the mark of a checkable action on each click before triggered() is sent, so the
    // mark alone does not prove that a map is open.
    for (QAction* view : {mnuAerialMap, mnuTopoMap, mnuCensusMap})
        view->setCheckable(true);
    // The check marks follow the open windows (showViewChecks), set after each toggle.
    connect(mnuAerialMap, &QAction::triggered, this, [&maps] { maps.toggleAerialView(); });
    connect(mnuTopoMap, &QAction::triggered, this, [&maps] { maps.toggleTopoView(); });
    connect(mnuCensusMap, &QAction::triggered, this, [&maps] { maps.toggleCensusView(); });
    // The separator is hidden along with the Refresh item, or the menu would end in a line with
    // nothing below it.
    menu->addSeparator()->setVisible(false);
    QAction* refresh = item(menu, QStringLiteral("&Refresh"), QStringLiteral("mnuRefresh"));
    refresh->setVisible(false);
    connect(refresh, &QAction::triggered, this, [&maps] { maps.refreshViews(); });
    return menu;
}

// The three marker items run the same commands as the buttons on the marker panel, and
// showMarkerButtons enables both together, which is why they are kept in members.
QMenu* frmMain::buildMarkersMenu()
{
    auto* menu = new QMenu(QStringLiteral("&Markers"), this);
    MarkerCommands& m = *m_markers;
    mnuAddMrkr = item(menu, QStringLiteral("&Add Marker"), QStringLiteral("mnuAddMrkr"));
    mnuEditMrkr = item(menu, QStringLiteral("&Edit Marker"), QStringLiteral("mnuEditMrkr"));
    mnuDelMrkr = item(menu, QStringLiteral("&Delete Marker"), QStringLiteral("mnuDelMrkr"));
    connect(mnuAddMrkr, &QAction::triggered, this, [&m] { m.CmdMarkerAdd_Click(); });
    connect(mnuEditMrkr, &QAction::triggered, this, [&m] { m.CmdMarkerEdit_Click(); });
    connect(mnuDelMrkr, &QAction::triggered, this, [&m] { m.CmdMarkerDelete_Click(); });
    menu->addSeparator();
    connect(item(menu, QStringLiteral("&Center Map"), QStringLiteral("mnuCenter")), &QAction::triggered, this,
            [this] { mnuCenter_Click(); });
    menu->addSeparator();
    connect(item(menu, QStringLiteral("&Options"), QStringLiteral("mnuOptions")), &QAction::triggered, this,
            [this] { m_services.dialogs.options(nullptr, *m_options); });
    return menu;
}

// The entries are made each time the menu is about to open, so the window titles and the mark on
// the active window are up to date.
QMenu* frmMain::buildWindowMenu()
{
    mnuWindow = new QMenu(QStringLiteral("&Window"), this);
    connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain::fillWindowMenu);
    return mnuWindow;
}

// The four arrangements, then one checkable entry per child window.
void frmMain::fillWindowMenu()
{
    // Deletes the actions the menu owns, and their connections with them; without this the entries
    // would pile up at each opening.
    mnuWindow->clear();
    connect(item(mnuWindow, QStringLiteral("&Cascade"), QStringLiteral("mnuWindowCascade")), &QAction::triggered,
            m_mdiArea, &QMdiArea::cascadeSubWindows);
    // The orientation passed is the opposite of the word in the caption, both here and in the next
    // entry.
    connect(item(mnuWindow, QStringLiteral("Tile &Horizontal"), QStringLiteral("mnuWindowTileHorizontal")),
            &QAction::triggered, m_arrangement, [this] { m_arrangement->tile(Qt::Vertical); });
    connect(item(mnuWindow, QStringLiteral("Tile &Vertical"), QStringLiteral("mnuWindowTileVertical")),
            &QAction::triggered, m_arrangement, [this] { m_arrangement->tile(Qt::Horizontal); });
    connect(item(mnuWindow, QStringLiteral("&Arrange Icons"), QStringLiteral("mnuWindowArrangeIcons")),
            &QAction::triggered, m_arrangement, &MdiArrangement::arrangeIcons);
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    // With no map window open the menu ends after the arrangements, without a separator.
    if (!windows.isEmpty())
        mnuWindow->addSeparator();
    for (QMdiSubWindow* window : windows) {
        QAction* entry = mnuWindow->addAction(window->windowTitle());
        entry->setCheckable(true);
        entry->setChecked(window == m_mdiArea->activeSubWindow());
        // The pointer comes from the list read for this opening; entries from an earlier opening
        // are gone since clear().
        connect(entry, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

// The map views show this menu on a right click and act on the number stored.
void frmMain::buildPopUpMenu()
{
    mnuPopUp1 = new QMenu(QStringLiteral("RightClickUSGSMap"), this);
    // An entry without a caption becomes a separator and takes no number. The items are therefore
    // numbered 1 New Marker, 2 Edit Marker, 3 Delete Marker, 4 Center Map to cursor and 5 Save
    // Map. Moving or inserting a caption changes the numbers the callers receive and the positions
    // showMapPopUp uses.
    const QStringList captions{QStringLiteral("New Marker"),
                               QStringLiteral("Edit Marker"),
                               QStringLiteral("Delete Marker"),
                               QString(),
                               QStringLiteral("Center Map to cursor"),
                               QString(),
                               QStringLiteral("Save Map")};
    int number = 0;
    for (const QString& caption : captions) {
        if (caption.isEmpty()) {
            mnuPopUp1->addSeparator();
            continue;
        }
        // A copy for each item: the lambda keeps its own number while the counter runs on to 5.
        const int choice = ++number;
        QAction* action = mnuPopUp1->addAction(caption);
        // The list holds items only, no separators, so an item's position is its number less one.
        m_popUpItems << action;
        connect(action, &QAction::triggered, this, [this, choice] { m_services.state.gPopupChoice = choice; });
    }
}

int frmMain::showMapPopUp(bool editEnabled)
{
    // Cleared first, because dismissing the menu triggers no action and the choice of the last
    // time would be returned again.
    m_services.state.gPopupChoice = 0;
    // Positions 1 and 2 are Edit Marker and Delete Marker, numbers 2 and 3.
    m_popUpItems.at(1)->setEnabled(editEnabled);
    m_popUpItems.at(2)->setEnabled(editEnabled);
    // The result is read straight afterwards, so choose() has to return only once the menu is
    // closed and the action has run.
    platform::popUpMenus().choose(*mnuPopUp1, QCursor::pos());
    return m_services.state.gPopupChoice;
}

// A typed centre: no marker stands there, so none is current or selected.
void frmMain::mnuCenter_Click()
{
    TrailbookState& s = m_services.state;
    // A cancelled dialog gives no value, and the centre, the selection and the maps stay
    // untouched.
    const std::optional<TypedCentre> typed = m_services.dialogs.centerMap(this);
    if (!typed)
        return;
    s.gsCentreName = QStringLiteral("NONE");
    // Each coordinate is read by itself, in the user's locale, and one that cannot be read keeps
    // its old value. With "abc" as latitude and a readable longitude, only the longitude changes.
    s.gCentreLat = ReadCoordinate(typed->latitude, QLocale()).value_or(s.gCentreLat);
    s.gCentreLon = ReadCoordinate(typed->longitude, QLocale()).value_or(s.gCentreLon);
    // A negative index matches no list entry. It is set before the selection is cleared, since
    // clearing can fire selectionChanged, which runs UpdateMarkerButtons.
    s.gCurrentIndex = -21;
    m_markers->ClearListSelection();
    showCentre(s.gsCentreName, s.gCentreLat, s.gCentreLon);
    // The call carries no coordinates, so the new centre is already in the state by now.
    m_services.maps.centreAllOn(nullptr);
    m_services.maps.redraw();
    // Markers are plotted after the redraw, so that they go onto the maps at their new centre.
    if (s.gShowAll)
        m_services.maps.plotVisibleMarkers();
}

} // namespace trailbook
