// The map view management over recording windows: opening and closing, the markers a
// view shows, what a click finds, and the pop-up menu's commands.
#include <functional>
#include <gtest/gtest.h>
#include <utility>

#include "MarkerFixture.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/mapwindows/MapViewRules.h"

using namespace trailbook;

namespace {

// A view that counts every call made on it after its close: the manager must have let it
// go by then. Its drawing can run a step, as the control's wait runs the window's events.
struct RecordingView : MapWindow
{
    RecordingView(MapKind k, MapViewManager& m)
        : which(k)
        , manager(m)
    {
    }
    // The comma operator runs use() before the value is returned, so a plain getter is counted
    // after the close too.
    MapKind kind() const override { return use(), which; }
    int zoomPosition() const override { return use(), zoom; }
    void setCenter(double lat, double lon) override
    {
        use();
        log << QStringLiteral("centre %1 %2").arg(lat).arg(lon);
    }
    void clearPoints() override { use(), points.clear(); }
    void addPoint(double, double, const QString& name) override { use(), points << name; }
    void setMarkerStyle(int, int) override { use(); }
    void redraw() override
    {
        use();
        ++draws;
        // The step is taken out before it runs, so it runs once even if it leads to another redraw
        // of this view.
        if (auto step = std::exchange(whileDrawing, nullptr))
            step();
    }
    MapCorners corners() override { return use(), box; }
    void saveMap() override { use(), ++saves; }
    // use() comes before closed is set, so the closing call itself is not counted. closed is set
    // before the manager is told, so a call the manager makes on this view while letting it go
    // does count.
    void closeWindow() override
    {
        use();
        closed = true;
        manager.unloaded(this);
    }
    // Const because the const getters call it too, which is why the counter is mutable.
    void use() const { usedAfterClose += closed ? 1 : 0; }

    MapKind which;
    MapViewManager& manager;
    int zoom = 0;
    QStringList log, points;
    int draws = 0, saves = 0;
    // Latitudes 40 to 41 and longitudes -81 to -80. The tests choose their marker positions
    // inside, on or outside these bounds.
    MapCorners box{40, -81, 41, -80};
    std::function<void()> whileDrawing;
    bool closed = false;
    mutable int usedAfterClose = 0;
};

// Tells loading a map (navigations) from merely bringing the window back (shown). Closing does
// nothing here, so the manager is not told of it.
struct RecordingCensus : CensusWindow
{
    void navigate() override { ++navigations; }
    void showAgain() override { ++shown; }
    void closeWindow() override { }
    int navigations = 0, shown = 0;
};

// Owns the views it makes until the fixture ends, closed ones included. A late call on a closed
// view therefore lands on a live object and is counted, instead of reading freed memory.
struct Windows : MapWindowFactory
{
    MapWindow* createMapView(MapKind kind, MapViewManager& m) override
    {
        made.push_back(std::make_unique<RecordingView>(kind, m));
        return made.back().get();
    }
    // Hands out the same object each time, so its counters add up over a whole test.
    CensusWindow* createCensusView(MapViewManager&) override { return &census; }
    // Notes whether the edit items were enabled, runs the pending step as if events came in while
    // the menu was open, and then returns the scripted choice.
    int popUpMenu(bool editEnabled) override
    {
        enabled.push_back(editEnabled);
        if (auto step = std::exchange(whileMenuShows, nullptr))
            step();
        return choice;
    }
    std::vector<std::unique_ptr<RecordingView>> made;
    RecordingCensus census;
    std::vector<bool> enabled;
    int choice = 0;
    std::function<void()> whileMenuShows; // the menu's own event loop
};

class MapViewsTest : public MarkerFixture
{
protected:
    // Manager and commands need each other: views takes the manager when it is built, and the
    // manager gets views here, once both exist.
    MapViewsTest() { manager.attach(windows, views); }

    // Stores a marker without a dialog. The original name is cleared so that nothing left by an
    // earlier edit applies, and the new name is set between making the record and storing it.
    void place(const QString& name, double lat, double lon)
    {
        state.gsOriginalName.clear();
        views.NewMarkerRecord(lat, lon);
        state.gCurrentMarker.Name = name;
        views.storeMarker(-1);
    }
    // The cast holds because the factory makes nothing but RecordingView. The view must be open,
    // as a null pointer would be dereferenced.
    RecordingView& aerial() { return *static_cast<RecordingView*>(manager.aerialView()); }
    RecordingView& topo() { return *static_cast<RecordingView*>(manager.topoView()); }

    Windows windows;
    MapViewManager manager{state};
    // Must stay below manager, which is passed to it; members are built in the order they are
    // declared.
    MarkerCommands views{MarkerParts{state, list, view, manager, dialogs, boxes, nullptr, QLocale::c()}};
    std::vector<ViewChecks> checks;
};

TEST(MapViewRules, RadiusIsStrictAndCornersExcludeTheirEdges)
{
    const markers::MarkerRecord m{QStringLiteral("A"), 40.0, -80.0};
    // The radius at zoom 0 is 0.00004 degrees: 0.00003 away is near, 0.00005 is not. Zoom 1
    // doubles it to 0.00008, which takes in 0.00005, and zoom 3 gives 0.00004 * 8 = 0.00032.
    EXPECT_TRUE(mapviews::IsNear(m, 40.0, -80.00003, mapviews::ClickRadius(0)));
    EXPECT_FALSE(mapviews::IsNear(m, 40.0, -80.00005, mapviews::ClickRadius(0)));
    EXPECT_TRUE(mapviews::IsNear(m, 40.0, -80.00005, mapviews::ClickRadius(1)));
    EXPECT_DOUBLE_EQ(mapviews::ClickRadius(3), 0.00032);
    const MapCorners c{40, -81, 41, -80};
    EXPECT_TRUE(mapviews::Inside(c, 40.5, -80.5));
    // Latitude 41 lies on the upper edge and longitude -81, below, on the left one; both count as
    // outside.
    EXPECT_FALSE(mapviews::Inside(c, 41, -80.5));
    EXPECT_FALSE(mapviews::Inside(c, 40.5, -81));
    // The scale doubles with each zoom step, so 3 gives 8 metres. Position 4 has no label and
    // yields an empty text.
    EXPECT_EQ(mapviews::ZoomLabelText(3), QStringLiteral("8m per pixel"));
    EXPECT_EQ(mapviews::ZoomLabelText(4), QString());
}

TEST_F(MapViewsTest, ViewMenuOpensClosesAndReopensOnTheCentre)
{
    manager.setViewChecksShown([this](const ViewChecks& c) { checks.push_back(c); });
    manager.toggleAerialView();
    ASSERT_NE(manager.aerialView(), nullptr);
    // arg() writes a double with six significant digits, so the centre 40.44162, -80.01096 is
    // logged as 40.4416 and -80.011.
    EXPECT_EQ(aerial().log, QStringList{"centre 40.4416 -80.011"});
    EXPECT_EQ(aerial().draws, 1);
    manager.toggleTopoView();
    manager.toggleAerialView();
    EXPECT_EQ(manager.aerialView(), nullptr);
    EXPECT_EQ(checks.back(), (ViewChecks{false, true, false}));
    manager.toggleCensusView();
    EXPECT_EQ(windows.census.navigations, 1);
    // The mark puts longitude before latitude, the reverse of the order used by setCenter.
    EXPECT_EQ(state.gsCensusMark, QStringLiteral("&mark=-80.01096,40.44162,redstar,Pittsburgh"));
    manager.refreshViews();
    EXPECT_EQ(windows.census.shown, 1); // shown again, not reloaded
    EXPECT_EQ(windows.census.navigations, 1);
}

TEST_F(MapViewsTest, OnlyMarkersStrictlyInsideAViewArePlotted)
{
    manager.openAerialView();
    place(QStringLiteral("inside"), 40.5, -80.5);
    // Latitude 41 equals the upper edge of the view's box, so this marker must be left out like
    // the one at 42.
    place(QStringLiteral("edge"), 41, -80.5);
    place(QStringLiteral("outside"), 42, -80.5);
    manager.VisibleGPSWpts();
    EXPECT_EQ(aerial().points, QStringList{"inside"});
}

TEST_F(MapViewsTest, LeftClickFarFromMarkersAddsOneAtTheClickedPosition)
{
    manager.openAerialView();
    // The step sets just the name, so the position checked below can come only from the click.
    dialogs.markerSteps.push_back(okWith(QStringLiteral("Clicked")));
    manager.OnLeftClick(aerial(), 40.123, -79.456);
    EXPECT_EQ(dialogs.shown, QStringList{"Add Marker"});
    ASSERT_EQ(state.gMarkers.count(), 1);
    EXPECT_DOUBLE_EQ(state.gMarkers.at(0).Latitude, 40.123);
    EXPECT_DOUBLE_EQ(state.gMarkers.at(0).Longitude, -79.456);
}

TEST_F(MapViewsTest, ClicksFindOneMarkerOrAskAmongSeveral)
{
    manager.openAerialView();
    place(QStringLiteral("A"), 40.0, -80.0);
    // 0.00005 degrees from A: beyond the click radius at zoom 0, within it at zoom 1.
    place(QStringLiteral("B"), 40.0, -80.00005);
    dialogs.markerSteps.push_back(cancel());
    manager.OnLeftClick(aerial(), 40.0, -80.0); // r = 0.00004: only A
    EXPECT_EQ(dialogs.shown.last(), QStringLiteral("Edit Marker"));
    EXPECT_EQ(state.gCurrentMarker.Name, QStringLiteral("A"));

    aerial().zoom = 1; // r = 0.00008: both, and the choice is cancelled
    dialogs.multiAnswers.push_back(std::nullopt);
    const qsizetype before = dialogs.shown.size();
    manager.OnLeftClick(aerial(), 40.0, -80.0);
    EXPECT_EQ(dialogs.shown.size(), before + 1); // FormMultiMarkers only
    // Dismissing the choice leaves no cancel flag raised for the next command.
    EXPECT_FALSE(state.gDialogCancelled);
}

// The marker deleted from the map is the one clicked, even when the list box holds
// another entry first whose text is alike.
TEST_F(MapViewsTest, PopUpDeleteRemovesTheClickedMarkerOnly)
{
    manager.openAerialView();
    place(QStringLiteral("Camp"), 40.0, -80.0);
    // Bridge is second in the array but first in the sorted list, so using the index of one in the
    // other would delete Camp.
    place(QStringLiteral("Bridge"), 41.0, -81.0);
    windows.choice = 3;
    manager.OnRightClick(aerial(), 41.0, -81.0);
    EXPECT_EQ(windows.enabled, std::vector<bool>{true});
    EXPECT_EQ(arrayNames(), QStringList{"Camp"});
    EXPECT_EQ(list.names(), QStringList{"Camp"});

    // The scripted choice is still 3, so the menu answers "delete" here as well and the manager
    // has to drop it.
    manager.OnRightClick(aerial(), 10.0, 10.0); // nothing near: items greyed, nothing deleted
    EXPECT_EQ(windows.enabled.back(), false);
    EXPECT_EQ(arrayNames(), QStringList{"Camp"});
}

TEST_F(MapViewsTest, CentreToCursorMovesEveryViewAndDropsTheCensusMark)
{
    manager.openAerialView();
    manager.OpenCensusView();
    windows.choice = 4;
    manager.OnRightClick(aerial(), 39.5, -79.5);
    EXPECT_EQ(state.gsCentreName, QStringLiteral("NONE"));
    EXPECT_EQ(state.gCurrentIndex, -21);
    EXPECT_EQ(aerial().log.last(), QStringLiteral("centre 39.5 -79.5"));
    EXPECT_TRUE(state.gsCensusMark.isEmpty());
    // One load from opening the census view and a second for the new centre.
    EXPECT_EQ(windows.census.navigations, 2);
    windows.choice = 5;
    manager.OnRightClick(aerial(), 39.5, -79.5);
    EXPECT_EQ(aerial().saves, 1);
}

// A view's drawing waits in a local event loop, where the user may close another view (here
// the topographic one while the aerial one draws): every command that works on each view
// goes on without the closed one and never reaches it again.
TEST_F(MapViewsTest, AViewClosedWhileAnotherDrawsIsNeverReachedAgain)
{
    place(QStringLiteral("Camp"), 40.5, -80.5);
    place(QStringLiteral("Bridge"), 40.6, -80.4);
    state.gShowAll = true;
    const std::pair<const char*, std::function<void()>> callers[] = {
        {"redraw (Center Map, GPS waypoints)", [this] { manager.redraw(); }},
        {"show-all", [this] { manager.plotVisibleMarkers(); }},
        {"centre on a marker",
         [this] {
             list.selectOnly(0);
             views.ListMarkers_DblClick();
         }},
        {"marker deleted",
         [this] {
             // Bridge is at index 1. The entries share one list and run in order, so the later
             // ones start from what this deletion leaves.
             state.gPendingMarker = state.gMarkers.at(1);
             views.DeleteMarker(true);
         }},
        {"map click adds a marker",
         [this] {
             dialogs.markerSteps.push_back(okWith(QStringLiteral("Clicked")));
             // Inside the view but far from the remaining marker, so the click adds a marker
             // instead of editing one.
             manager.OnLeftClick(aerial(), 40.123, -80.456);
         }},
        {"centre to cursor",
         [this] {
             windows.choice = 4;
             manager.OnRightClick(aerial(), 40.3, -80.3);
         }},
        {"resize with show-all", [this] { manager.resized(aerial()); }},
    };
    manager.openAerialView();
    for (const auto& [name, caller] : callers) {
        SCOPED_TRACE(name);
        // The aerial view stays open through all the entries; the topographic one was closed by
        // the previous entry and has to be opened again.
        if (!manager.topoView())
            manager.toggleTopoView();
        RecordingView& closing = topo();
        bool ran = false;
        // Runs within the aerial view's next redraw. The check on ran shows that the caller really
        // drew; without it the checks on the closed view would prove nothing.
        aerial().whileDrawing = [&] {
            ran = true;
            manager.toggleTopoView();
        };
        caller();
        EXPECT_TRUE(ran);
        EXPECT_TRUE(closing.closed);
        EXPECT_EQ(manager.topoView(), nullptr);
        EXPECT_EQ(closing.usedAfterClose, 0);
    }
}

// The map's pop-up menu waits in a loop of its own; a choice made for a view that closed
// meanwhile is dropped rather than run on i
TEST_F(MapViewsTest, APopUpChoiceForAViewClosedMeanwhileIsDropped)
{
    manager.openAerialView();
    place(QStringLiteral("Camp"), 40.0, -80.0);
    for (const int choice : {2, 3, 5}) { // edit, delete and save act on the clicked view
        SCOPED_TRACE(choice);
        // The previous pass closed the view from inside the menu, so it is opened again.
        if (!manager.aerialView())
            manager.openAerialView();
        RecordingView& clicked = aerial();
        windows.choice = choice;
        windows.whileMenuShows = [&] { manager.toggleAerialView(); };
        // The click is exactly on Camp, so a marker is found, and the view's closing is what has
        // to stop the edit or deletion.
        manager.OnRightClick(clicked, 40.0, -80.0);
        EXPECT_TRUE(clicked.closed);
        EXPECT_EQ(clicked.usedAfterClose, 0);
        EXPECT_EQ(clicked.saves, 0);
    }
    EXPECT_EQ(arrayNames(), QStringList{"Camp"});
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

} // namespace
