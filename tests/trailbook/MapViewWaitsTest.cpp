// The map views of the main window while a drawing waits for a slow tile server on
// 127.0.0.1: what the user does meanwhile (close another view, centre the map elsewhere)
// is answered, and the command that started the drawing goes on from what is there after it.
#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "HostedWindow.h"
#include "trailbook/census/CensusRequest.h"
#include "trailbook/mapwindows/Form_TesselCtrl.h"

using namespace trailbook;

namespace {

class MapViewWaits : public HostedWindow
{
protected:
    // The aerial view drawn as the window's load left it, with nothing plotted besides.
    Form_TesselCtrl* openAerial()
    {
        open();
        auto* view = dynamic_cast<Form_TesselCtrl*>(maps.aerialView());
        if (view)
            view->settleResize();
        state.gShowAll = false;
        return view;
    }
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    // Runs step once, inside the drawing's wait, as soon as the server holds one more
    // request than it held when asked.
    void onceTheNextTileIsAsked(std::function<void()> step)
    {
        const qsizetype before = tileServer.requests().size();
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this, before, step = std::move(step)] {
            if (tileServer.requests().size() <= before)
                return;
            m_poll.stop();
            step();
        });
        m_poll.start(10);
    }
    // How many tiles asked for since the index lie in the given UTM zone.
    qsizetype askedInZone(qsizetype from, int zone) const
    {
        return tileServer.requests().mid(from).filter(QStringLiteral("&Z=%1").arg(zone)).size();
    }

    QTimer m_poll;
};

// The topographic view closed from the View menu while the aerial view draws the centre
// just typed: the topographic window goes during the wait (the guarded pointer empties),
// the census map still opens meanwhile, and Center Map goes on with the views left: it
// never reaches the deleted window again (a sanitizer build reports any read of it) and the
// aerial view ends drawn on the new centre.
TEST_F(MapViewWaits, AViewClosedWhileAnotherDrawsIsLeftAlone)
{
    settings.set(census::kServiceSection, census::kServiceKey, QStringLiteral("http://127.0.0.1:9"));
    Form_TesselCtrl* aerial = openAerial();
    ASSERT_NE(aerial, nullptr);
    action("mnuTopoMap")->trigger();
    auto* topo = dynamic_cast<Form_TesselCtrl*>(maps.topoView());
    ASSERT_NE(topo, nullptr);
    topo->settleResize();
    QPointer<Form_TesselCtrl> closing(topo);
    tileServer.setDelay(150);
    QString caption;
    bool goneDuringTheWait = false;
    onceTheNextTileIsAsked([&] {
        caption = aerial->windowTitle();
        action("mnuTopoMap")->trigger();
        // The window is deleted where this loop gets back to its events: still in the wait.
        QTimer::singleShot(0, [&] {
            goneDuringTheWait = closing.isNull();
            action("mnuCensusMap")->trigger();
        });
    });
    dialogs.centreAnswers.push_back(TypedCentre{QStringLiteral("40.6"), QStringLiteral("-79.95")});
    action("mnuCenter")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Aerial View - Working"));
    EXPECT_TRUE(goneDuringTheWait);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(maps.topoView(), nullptr);
    ASSERT_EQ(maps.aerialView(), aerial);
    const MapCorners corners = aerial->corners();
    EXPECT_LT(corners.lowLeftLatitude, 40.6);
    EXPECT_GT(corners.upRightLatitude, 40.6);
    EXPECT_LT(corners.lowLeftLongitude, -79.95);
    EXPECT_GT(corners.upRightLongitude, -79.95);
    EXPECT_EQ(aerial->windowTitle(), QStringLiteral("Aerial View"));
}

// Center Map to one place and, while its tiles come, to another (one UTM zone east, so the
// tiles of each place tell apart): the first drawing is given up at once, none of its
// remaining tiles is asked for, its picture never reaches the view, and the view ends with
// the second place, drawn after the first wait has returned.
TEST_F(MapViewWaits, ANewCentreGivesUpTheDrawingUnderWay)
{
    Form_TesselCtrl* aerial = openAerial();
    ASSERT_NE(aerial, nullptr);
    ASSERT_NE(aerial->mapWidget(), nullptr);
    QSignalSpy results(aerial->mapWidget(), SIGNAL(MapResult(qint32)));
    ASSERT_TRUE(results.isValid());
    const qsizetype from = tileServer.requests().size();
    tileServer.setDelay(300);
    qsizetype askedBeforeTheSecond = 0;
    const int drawsBefore = aerial->drawCount();
    onceTheNextTileIsAsked([&] {
        askedBeforeTheSecond = tileServer.requests().size() - from;
        action("mnuCenter")->trigger();
    });
    dialogs.centreAnswers.push_back(TypedCentre{QStringLiteral("40.6"), QStringLiteral("-79.95")});
    dialogs.centreAnswers.push_back(TypedCentre{QStringLiteral("40.7"), QStringLiteral("-74.0")});
    action("mnuCenter")->trigger();
    ASSERT_GT(askedBeforeTheSecond, 0);
    EXPECT_EQ(askedInZone(from, 17), askedBeforeTheSecond);
    EXPECT_GT(askedInZone(from, 18), 0);
    EXPECT_EQ(askedInZone(from, 17) + askedInZone(from, 18), tileServer.requests().size() - from);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.front().front().toInt(), 1);
    EXPECT_EQ(aerial->drawCount(), drawsBefore + 2);
    const MapCorners corners = aerial->corners();
    EXPECT_LT(corners.lowLeftLongitude, -74.0);
    EXPECT_GT(corners.upRightLongitude, -74.0);
    EXPECT_EQ(aerial->windowTitle(), QStringLiteral("Aerial View"));
}

} // namespace
