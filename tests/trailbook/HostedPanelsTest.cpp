// The main window with the real controls: map views drawn from a tile server on
// 127.0.0.1, the GPS panel against receiver simulators on pseudo-terminals, and the
// place-name panel against a search server on 127.0.0.1.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "FakeHttpServer.h"
#include "GarminReceiver.h"
#include "HostedGps.h"
#include "MagellanReceiver.h"
#include "PtyReceiver.h"
#include "SimTestData.h"
#include "platform/serial/ComPortMap.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/PopUpMenus.h"
#include "trailbook/dialogs/MarkerFormLogic.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/gps/CommPortsLogic.h"
#include "trailbook/gps/GpsPanel.h"
#include "trailbook/gps/GpsPanelLogic.h"
#include "trailbook/mapwindows/Form_TesselCtrl.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/placesearch/GnisQuery.h"
#include "trailbook/placesearch/PlaceFilterDialogs.h"
#include "trailbook/placesearch/PlaceSearchPanel.h"
#include "trailbook/state/LatLonCheck.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/frmMain.h"

using namespace trailbook;

namespace {

class HostedPanels : public HostedGps
{
};

TEST_F(HostedPanels, TheAerialViewIsDrawnAtLoadAndALeftClickAddsAMarkerThere)
{
    open();
    auto* view = dynamic_cast<Form_TesselCtrl*>(maps.aerialView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->mapWidget(), nullptr);
    view->settleResize(); // the first showing's redraw
    EXPECT_FALSE(tileServer.requests().isEmpty());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Aerial View"));

    MarkerFields shown;
    dialogs.markerSteps.push_back([&](MarkerFields& f) {
        shown = f;
        f.name = QStringLiteral("Clicked");
        return true;
    });
    pressOn(view->mapWidget(), Qt::LeftButton, middleOf(view->mapWidget()));
    ASSERT_EQ(dialogs.shown, QStringList{"Add Marker"});
    ASSERT_EQ(state.gMarkers.count(), 1);
    const markers::MarkerRecord& m = state.gMarkers.at(0);
    EXPECT_NEAR(m.Latitude, 40.44162, 0.001);
    EXPECT_NEAR(m.Longitude, -80.01096, 0.001);
    EXPECT_EQ(shown.latitude, ShowCoordinate(m.Latitude, QLocale()));

    // The slider: zoom label and a topographic view that cannot go below 1.
    view->zoomSlider()->setValue(3);
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("LabelZoomStatus"))->text(), QStringLiteral("8m per pixel"));
    maps.toggleTopoView();
    auto* topo = dynamic_cast<Form_TesselCtrl*>(maps.topoView());
    ASSERT_NE(topo, nullptr);
    topo->zoomSlider()->setValue(0);
    EXPECT_EQ(topo->zoomPosition(), 1);
}

// Right-clicks on a drawn map answer through the window's own pop-up menu: without a
// marker near, Edit and Delete are greyed; New, Edit and Delete act on the marker under
// the pointer, and the centre moves to the pointer.
TEST_F(HostedPanels, TheMapPopUpMenuAddsEditsDeletesAndCentres)
{
    platform::ScriptedPopUpMenus menus;
    open();
    auto* view = dynamic_cast<Form_TesselCtrl*>(maps.aerialView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->mapWidget(), nullptr);
    view->settleResize();
    QWidget* map = view->mapWidget();
    const QPoint middle = middleOf(map);
    const QPoint east = middle + QPoint(150, 0);
    const QPoint west = middle - QPoint(150, 0);
    auto rightClick = [&](QPoint at, const QString& answer) {
        menus.answers = {answer};
        pressOn(map, Qt::RightButton, at);
    };
    auto nameIt = [&](const QString& name) {
        dialogs.markerSteps.push_back([name](MarkerFields& f) {
            f.name = name;
            return true;
        });
    };

    rightClick(middle, QStringLiteral("Edit Marker"));
    const QStringList greyed{"New Marker", "-Edit Marker", "-Delete Marker", "Center Map to cursor", "Save Map"};
    ASSERT_EQ(menus.shown.size(), 1u);
    EXPECT_EQ(menus.shown[0], greyed);
    EXPECT_TRUE(dialogs.shown.isEmpty()); // a greyed item dismisses the menu

    // Each marker stored becomes the views' centre: "Camp" ends up west of the middle.
    nameIt(QStringLiteral("Camp"));
    rightClick(middle, QStringLiteral("New Marker"));
    nameIt(QStringLiteral("Camp 2"));
    pressOn(map, Qt::LeftButton, east);
    ASSERT_EQ(state.gMarkers.count(), 2);

    nameIt(QStringLiteral("Base"));
    rightClick(middle, QStringLiteral("Edit Marker"));
    EXPECT_EQ(menus.shown.back(),
              (QStringList{"New Marker", "Edit Marker", "Delete Marker", "Center Map to cursor", "Save Map"}));
    EXPECT_EQ(dialogs.shown, (QStringList{"Add Marker", "Add Marker", "Edit Marker"}));
    EXPECT_EQ(dialogs.markerFormNames.last(), QStringLiteral("Camp 2"));

    rightClick(west, QStringLiteral("Delete Marker"));
    ASSERT_EQ(state.gMarkers.count(), 1);
    EXPECT_EQ(state.gMarkers.at(0).Name, QStringLiteral("Base"));

    const double longitudeBefore = state.gCentreLon;
    const int drawsBefore = view->drawCount();
    rightClick(east, QStringLiteral("Center Map to cursor"));
    EXPECT_EQ(state.gsCentreName, QStringLiteral("NONE"));
    EXPECT_GT(state.gCentreLon, longitudeBefore);
    EXPECT_GT(view->drawCount(), drawsBefore);

    rightClick(middle, QString()); // dismissed: nothing changes
    EXPECT_EQ(state.gMarkers.count(), 1);
    EXPECT_EQ(dialogs.shown.size(), 3);
}

TEST_F(HostedPanels, ALiveResizeSettlesIntoOneRedraw)
{
    open();
    auto* view = dynamic_cast<Form_TesselCtrl*>(maps.aerialView());
    ASSERT_NE(view, nullptr);
    view->settleResize();
    state.gShowAll = false;
    const int before = view->drawCount();
    for (int step = 0; step < 6; ++step)
        view->resize(400 + 10 * step, 350 + 10 * step);
    view->settleResize();
    EXPECT_EQ(view->drawCount(), before + 1);
}

// A tile server that accepts and never answers: while a view draws, the main window keeps
// answering (a menu command opens its dialog), and closing the view ends the drawing; the
// window goes once the drawing's wait has returned.
TEST_F(HostedPanels, ASilentTileServerLeavesTheWindowAliveAndCloseEndsTheDrawing)
{
    open();
    auto* view = dynamic_cast<Form_TesselCtrl*>(maps.aerialView());
    ASSERT_NE(view, nullptr);
    view->settleResize();
    state.gShowAll = false;
    const qsizetype asked = tileServer.requests().size();
    tileServer.setReply(int(asked) + 1, FakeTileServer::Reply::Hang);
    QPointer<Form_TesselCtrl> watched(view);
    QString caption;
    QTimer whileDrawing; // acts once the silent server holds the drawing's first tile
    QObject::connect(&whileDrawing, &QTimer::timeout, [&] {
        if (tileServer.requests().size() == asked || !caption.isEmpty())
            return;
        caption = view->windowTitle();
        window->findChild<QAction*>(QStringLiteral("mnuCenter"))->trigger(); // answered: Cancel
        view->closeWindow();
    });
    whileDrawing.start(20);
    view->redraw();
    whileDrawing.stop();
    EXPECT_EQ(caption, QStringLiteral("Aerial View - Working"));
    EXPECT_EQ(dialogs.shown.last(), QStringLiteral("Center Map"));
    EXPECT_EQ(maps.aerialView(), nullptr);
    EXPECT_EQ(tileServer.requests().size(), asked + 1);
    // The close was put off, not dropped: the window is on its way out (deleted where the
    // program's event loop would delete it).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

// What the main window asks of a view while it draws (here: two more redraws) is drawn
// once, right after the drawing under way.
TEST_F(HostedPanels, RedrawsAskedForDuringADrawingAreDrawnOnceAfterIt)
{
    open();
    auto* view = dynamic_cast<Form_TesselCtrl*>(maps.aerialView());
    ASSERT_NE(view, nullptr);
    view->settleResize();
    const int before = view->drawCount();
    const qsizetype asked = tileServer.requests().size();
    tileServer.setDelay(20);
    int during = 0;
    QTimer whileDrawing;
    QObject::connect(&whileDrawing, &QTimer::timeout, [&] {
        if (tileServer.requests().size() == asked || during > 0)
            return;
        ++during;
        view->redraw();
        view->redraw();
    });
    whileDrawing.start(5);
    view->redraw();
    whileDrawing.stop();
    EXPECT_EQ(during, 1);
    EXPECT_EQ(view->drawCount(), before + 2);
    const QStringList drawn = tileServer.requests().mid(asked);
    ASSERT_EQ(drawn.size() % 2, 0);
    EXPECT_EQ(drawn.mid(0, drawn.size() / 2), drawn.mid(drawn.size() / 2)); // the same view twice
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Aerial View"));
}

TEST_F(HostedPanels, WaypointsDownloadFromTheGarminIntoTheMarkerList)
{
    receiversim::GarminReceiver::Config garmin;
    garmin.records = simdata::d108Records(simdata::points(3));
    receiversim::PtyReceiver com1(std::make_shared<receiversim::GarminReceiver>(garmin), false);
    mapPort("COM1", com1);
    open();
    commPorts.steps.push_back([](CommPortsLogic::Boxes& b) {
        b.fill(false);
        return true; // refused: nothing ticked
    });
    choosePorts(1);
    EXPECT_EQ(boxes.texts, QStringList{"You must select at least\n\r  one Com Port !"});
    EXPECT_EQ(boxes.icons, QList<platform::BoxIcon>{platform::BoxIcon::Exclamation});
    EXPECT_EQ(commPorts.loaded.front(), CommPortsLogic::boxesOf(15));
    click("CmdGPS");
    click("CmdGetWayPts");
    QTreeWidget* list = window->gpsPanel()->waypointList();
    ASSERT_TRUE(waitUntil([&] { return list->topLevelItemCount() == 3; })) << statusText().toStdString();
    EXPECT_EQ(statusText(), QStringLiteral("Done (3 found)"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("WPT1"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("40.44262"));
    list->selectAll();
    click("CmdAddtoMkr");
    ASSERT_EQ(state.gMarkers.count(), 3);
    EXPECT_EQ(state.gMarkers.at(2).Name, QStringLiteral("WPT2"));
}

TEST_F(HostedPanels, MarkersUploadToTheMagellan)
{
    receiversim::MagellanReceiver::Config magellan;
    magellan.handshakeAtStart = true;
    receiversim::PtyReceiver com2(std::make_shared<receiversim::MagellanReceiver>(magellan), false);
    mapPort("COM2", com2);
    open();
    boxes.answers = {QMessageBox::No};
    click("CmdSendWayPts");
    EXPECT_EQ(boxes.texts, QStringList{"No Markers to upload."});
    for (const char* name : {"Home", "Camp"}) {
        dialogs.markerSteps.push_back([name](MarkerFields& f) {
            f.name = QString::fromLatin1(name);
            return true;
        });
        window->markers().CmdMarkerAdd_Click();
    }
    choosePorts(2);
    boxes.answers = {QMessageBox::Yes};
    click("CmdSendWayPts");
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Are you sure you want to upload\n\rall Markers to the GPS unit?"));
    ASSERT_TRUE(waitUntil([&] { return statusText().startsWith(QLatin1String("Done")); }))
        << statusText().toStdString();
    EXPECT_EQ(statusText(), QStringLiteral("Done (2 written)"));
    const QList<QByteArray> stored = com2.withModel(
        [](receiversim::ReceiverModel& m) { return static_cast<receiversim::MagellanReceiver&>(m).stored(); });
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored[0].contains("4026.4972,N,08000.6575,W")) << stored[0].toStdString();
    EXPECT_TRUE(stored[0].contains(",Camp,")) << stored[0].toStdString(); // list order: Camp before Home
}

TEST_F(HostedPanels, APlaceNameSearchFilteredByStateTypeAndBoxImportsAResult)
{
    FakeHttpServer server([](const auto&) {
        return FakeHttpServer::Reply{
            FakeHttpServer::page(200,
                                 "[3]\r\nheader\r\nPA|Spring Creek|Stream|Centre|40.80|-77.87|1000|Bellefonte\r\n"
                                 "PA|Spring Creek|Stream|Elk|41.40|-78.60|1500|Ridgway\r\n"
                                 "PA|Mount Davis|Summit|Somerset|39.78|-79.18|3213|Markleton\r\n")};
    });
    setTrailbookSetting(QStringLiteral("PlaceSearchService"), QString::fromLatin1(server.baseUrl()));
    open();
    click("CmdGNIS");
    placeDialogs.stateAnswers = {QStringList{}, QStringList{"PA"}};
    click("CmdState");
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("You must select at least one State!"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("LabelStatecnt"))->text(), QStringLiteral("1 State selected"));
    placeDialogs.typeAnswers = {QStringList{"Stream", "Summit"}};
    click("CmdType");
    placeDialogs.latLonAnswers = {QStringList{"40.5", "-80.5", "40.1", "-79.9"}};
    click("CmdLatLon");
    EXPECT_EQ(
        state.gsWhereClause,
        QStringLiteral("lat > 40.1 and lat < 40.5 and lon > -80.5 and lon < -79.9 AND (ftype = 'Stream' OR ftype = "
                       "'Summit') AND (fname like '%')"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("LabelGNISLatLon"))->text(),
              QStringLiteral("40.1/-80.5 - 40.5/-79.9"));
    click("CmdSearchGNIS");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests()[0].target.startsWith("/gnissearch2.php?search=lat%20>%2040.1%20and"))
        << server.requests()[0].target.toStdString();
    QTreeWidget* list = window->placePanel()->resultList();
    ASSERT_EQ(list->topLevelItemCount(), 3);

    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    click("CmdAddGNIS");
    EXPECT_TRUE(boxes.texts.last().startsWith("Duplicate names have been found"));
    EXPECT_EQ(state.gMarkers.count(), 0);

    list->clearSelection();
    list->sortItems(2, Qt::AscendingOrder); // by name: Mount Davis first
    list->topLevelItem(0)->setSelected(true);
    click("CmdAddGNIS");
    ASSERT_EQ(state.gMarkers.count(), 1);
    EXPECT_EQ(state.gMarkers.at(0).Name, QStringLiteral("Mount Davis"));
    EXPECT_DOUBLE_EQ(state.gMarkers.at(0).Latitude, 39.78);
    EXPECT_EQ(state.gMarkers.at(0).Altitude, 3213);
}

struct ClauseCase
{
    int states;
    int types;
    QString start;
};

// A place-name server that accepts and never answers: while the search waits the window
// answers (a menu command opens its dialog), its result panel is held and the cursor says it
// is busy; Esc in the window ends the search as one that found nothing.
TEST_F(HostedPanels, ASilentPlaceNameServerIsGivenUpOnEsc)
{
    FakeHttpServer server([](const auto&) { return FakeHttpServer::Reply{{}, 0, true}; });
    setTrailbookSetting(QStringLiteral("PlaceSearchService"), QString::fromLatin1(server.baseUrl()));
    open();
    QApplication::setActiveWindow(window.get());
    click("CmdGNIS");
    auto* panel = window->findChild<QWidget*>(QStringLiteral("PanelGnis"));
    ASSERT_NE(panel, nullptr);
    bool held = false;
    QTimer whileSearching; // acts once the silent server holds the search
    QObject::connect(&whileSearching, &QTimer::timeout, [&] {
        if (server.requests().isEmpty() || held)
            return;
        held = !panel->isEnabled() && window->cursor().shape() == Qt::BusyCursor;
        window->findChild<QAction*>(QStringLiteral("mnuCenter"))->trigger(); // answered: Cancel
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &escape);
    });
    whileSearching.start(20);
    click("CmdSearchGNIS");
    whileSearching.stop();
    EXPECT_TRUE(held);
    EXPECT_EQ(dialogs.shown.last(), QStringLiteral("Center Map"));
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    QTreeWidget* list = window->placePanel()->resultList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("NONE FOUND"));
}

// Text Search starts its search from the answer of the Feature Name dialog, which the window
// system may still count as the active window once it has been hidden: Esc in the main window
// ends that search all the same, long before the server's bound for a silent answer (15 s).
// Meanwhile Text Search is held: a second one cannot start only to be refused unseen.
TEST_F(HostedPanels, EscEndsATextSearchStartedFromTheFeatureNameDialog)
{
    FakeHttpServer server([](const auto&) { return FakeHttpServer::Reply{{}, 0, true}; });
    setTrailbookSetting(QStringLiteral("PlaceSearchService"), QString::fromLatin1(server.baseUrl()));
    open();
    click("CmdGNIS");
    QDialog answered(window.get(), Qt::Dialog); // stands for the Feature Name dialog just answered
    answered.show();
    answered.hide();
    QApplication::setActiveWindow(&answered);
    placeDialogs.nameAnswers.push_back(QStringLiteral("Davis"));
    QElapsedTimer sinceEsc;
    QTimer whileSearching; // Esc in the main window once the silent server holds the search
    QObject::connect(&whileSearching, &QTimer::timeout, [&] {
        if (server.requests().isEmpty())
            return;
        if (!sinceEsc.isValid()) {
            sinceEsc.start();
            click("CmdTextsrch");
        }
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &escape);
    });
    whileSearching.start(20);
    click("CmdTextsrch");
    whileSearching.stop();
    ASSERT_TRUE(sinceEsc.isValid());
    EXPECT_LT(sinceEsc.elapsed(), 5000);
    EXPECT_EQ(placeDialogs.shown, QStringList{"Feature Name"});
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("CmdTextsrch"))->isEnabled());
    QTreeWidget* list = window->placePanel()->resultList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("NONE FOUND"));
}

TEST(GnisQuery, ThresholdsOfStatesAndTypes)
{
    TrailbookState s;
    placesearch::BuildGnisQuery(s);
    EXPECT_EQ(s.gsWhereClause, QStringLiteral("(fstate like '%') AND (ftype like '%') AND (fname like '%')"));
    const QStringList codes{"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL",
                            "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT",
                            "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI",
                            "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "DC"};
    const std::pair<int, QString> states[] = {
        {1, "(fstate like 'AL')"},
        {2, "(fstate = 'AL' OR fstate = 'AK')"},
        {51, "(fstate like '%')"},
        {50, "(fstate not like 'DC')"},
    };
    for (const auto& [n, expected] : states) {
        s.gsStateFilter = codes.mid(0, n);
        placesearch::BuildStateClause(s);
        EXPECT_EQ(s.gsStatePart, expected) << n;
    }
    s.gsStateFilter = codes.mid(0, 27);
    placesearch::BuildStateClause(s);
    EXPECT_EQ(s.gsStatePart.count(" OR "), 26);
    s.gsStateFilter = codes.mid(0, 28);
    placesearch::BuildStateClause(s);
    EXPECT_EQ(s.gsStatePart.count(" AND "), 22);
    s.gsTypeFilter = QStringList{"Lake"};
    placesearch::BuildTypeClause(s);
    EXPECT_EQ(s.gsTypePart, QStringLiteral(" AND (ftype = 'Lake'"));
    s.gsNamePattern = QStringLiteral("O'Brien%");
    placesearch::BuildNameClause(s);
    EXPECT_EQ(s.gsNamePart, QStringLiteral(" AND (fname like 'O''Brien%')"));
}

TEST(GpsUpload, TextHasPeriodsFiveDecimalsAndWholeFeet)
{
    markers::MarkerRecord home{QStringLiteral("Home"), 40.441624, -80.01096, 1200};
    EXPECT_EQ(UploadText(home), QStringLiteral("40.44162,-80.01096,1200,Home,"));
}

} // namespace
