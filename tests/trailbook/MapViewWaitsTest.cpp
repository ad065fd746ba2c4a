// The map views of the main window while a drawing waits for a slow tile server on
// 127.0.0.1: what the user does meanwhile (close another view, centre the map elsewhere)
// is answered, and the command that started the drawing goes on from what is there after it.
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "FakeHttpServer.h"
#include "HostedWindow.h"
#include "trailbook/census/CensusRequest.h"
#include "trailbook/census/CensusViewer.h"
#include "trailbook/census/FormTigerMap.h"
#include "trailbook/mapwindows/Form_TesselCtrl.h"
#include "trailbook/placesearch/PlaceSearchPanel.h"

using namespace trailbook;

namespace {

// The census server's answer to every map: a small picture.
FakeHttpServer::Reply censusMap(const FakeHttpServer::Request&)
{
    QImage image(QSize(20, 10), QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return FakeHttpServer::Reply{FakeHttpServer::page(200, bytes, "image/png")};
}

// The place-name server's answer to every search: two features.
FakeHttpServer::Reply twoPlaces(const FakeHttpServer::Request&)
{
    return FakeHttpServer::Reply{
        FakeHttpServer::page(200,
                             "[2]\r\nheader\r\n"
                             "PA|Mount Washington|Summit|Allegheny|40.43|-80.01|1180|Pittsburgh West\r\n"
                             "PA|Duquesne Heights|Locale|Allegheny|40.44|-80.02|1100|Pittsburgh West\r\n")};
}

// The box "Visible Features" shows for the corners of the maps it searched, as the user reads it.
QString shownBox(const MapCorners& c)
{
    const auto two = [](double v) { return QString::number(std::round(v * 100) / 100); };
    return two(c.lowLeftLatitude) + QLatin1Char('/') + two(c.lowLeftLongitude) + QStringLiteral(" : ")
        + two(c.upRightLatitude) + QLatin1Char('/') + two(c.upRightLongitude);
}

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

// The steps of the crash report: the topographic view closed from the View menu while the
// aerial view draws the centre just typed, then the census map opened and the place-name
// search of the visible maps ("GNIS", "Visible Features") run, all inside that drawing's
// wait. The topographic window goes during the wait (the guarded pointer empties) and is
// never reached again (a sanitizer build reports any read of it): the search's box is the
// aerial map's alone, not widened by the closed view's zoomed-out map; its rows come from the
// place-name server; the census map shows the new centre; and the aerial view ends drawn on it.
TEST_F(MapViewWaits, AViewClosedWhileAnotherDrawsIsLeftAlone)
{
    FakeHttpServer census(censusMap);
    FakeHttpServer places(twoPlaces);
    settings.set(census::kServiceSection, census::kServiceKey, QString::fromLatin1(census.baseUrl()));
    setTrailbookSetting(QStringLiteral("PlaceSearchService"), QString::fromLatin1(places.baseUrl()));
    Form_TesselCtrl* aerial = openAerial();
    ASSERT_NE(aerial, nullptr);
    QSignalSpy results(aerial->mapWidget(), SIGNAL(MapResult(qint32)));
    action("mnuTopoMap")->trigger();
    auto* topo = dynamic_cast<Form_TesselCtrl*>(maps.topoView());
    ASSERT_NE(topo, nullptr);
    topo->settleResize();
    topo->zoomSlider()->setValue(3); // a wider map than the aerial one, should it be searched
    QPointer<Form_TesselCtrl> closing(topo);
    tileServer.setDelay(150);
    QString caption, boxAsked, captionAfterSearch;
    bool goneDuringTheWait = false;
    onceTheNextTileIsAsked([&] {
        caption = aerial->windowTitle();
        action("mnuTopoMap")->trigger();
        // The window is deleted where this loop gets back to its events: still in the wait.
        QTimer::singleShot(0, [&] {
            goneDuringTheWait = closing.isNull();
            action("mnuCensusMap")->trigger();
            boxAsked = shownBox(aerial->corners());
            click("CmdGNIS");
            click("CmdGNISVisible");
            captionAfterSearch = aerial->windowTitle();
        });
    });
    dialogs.centreAnswers.push_back(TypedCentre{QStringLiteral("40.6"), QStringLiteral("-79.95")});
    action("mnuCenter")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Aerial View - Working"));
    EXPECT_EQ(captionAfterSearch, QStringLiteral("Aerial View - Working"));
    EXPECT_TRUE(goneDuringTheWait);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(maps.topoView(), nullptr);
    ASSERT_EQ(maps.aerialView(), aerial);
    ASSERT_FALSE(results.isEmpty());
    EXPECT_EQ(results.last().front().toInt(), 1);
    const MapCorners corners = aerial->corners();
    EXPECT_LT(corners.lowLeftLatitude, 40.6);
    EXPECT_GT(corners.upRightLatitude, 40.6);
    EXPECT_LT(corners.lowLeftLongitude, -79.95);
    EXPECT_GT(corners.upRightLongitude, -79.95);
    EXPECT_EQ(aerial->windowTitle(), QStringLiteral("Aerial View"));

    EXPECT_EQ(places.requests().size(), 1);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("LabelGNISLatLon"))->text(), boxAsked);
    QTreeWidget* list = window->placePanel()->resultList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("Mount Washington"));

    auto* censusMap = window->findChild<FormTigerMap*>();
    ASSERT_NE(censusMap, nullptr);
    EXPECT_TRUE(action("mnuCensusMap")->isChecked());
    ASSERT_TRUE(waitUntil([&] { return censusMap->windowTitle() == QStringLiteral("Census Map"); }));
    ASSERT_FALSE(census.requests().isEmpty());
    EXPECT_TRUE(census.requests().last().target.startsWith("/cgi-bin/mapgen?lon=-79.95&lat=40.6&"))
        << census.requests().last().target.toStdString();
    EXPECT_EQ(censusMap->viewer()->page().kind, CensusPage::Kind::Picture);
    EXPECT_EQ(censusMap->viewer()->page().picture.size(), QSize(20, 10));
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
