// The census request and the census window against a server on 127.0.0.1.
#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <gtest/gtest.h>

#include "FakeHttpServer.h"
#include "support/CommaLocale.h"
#include "trailbook/census/CensusRequest.h"
#include "trailbook/census/CensusViewer.h"
#include "trailbook/census/FormTigerMap.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/state/TrailbookState.h"

using namespace trailbook;
using namespace trailbook::census;

namespace {

QByteArray png()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool waitForTitle(QWidget& window, const QString& title)
{
    const QDeadlineTimer deadline(20000);
    while (window.windowTitle() != title && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return window.windowTitle() == title;
}

TEST(CensusRequest, PeriodsAndEncodedNamesWhateverTheLocale)
{
    const CommaLocale comma;
    const QString mark = BuildCensusMark(40.44162, -80.01096, QStringLiteral("redstar"), QStringLiteral("Pittsburgh"));
    EXPECT_EQ(BuildCensusRequest(QStringLiteral("http://h/cgi-bin/mapgen?"), 40.44162, -80.01096, 0.01f,
                                 QSize(500, 400), mark),
              QStringLiteral("http://h/cgi-bin/mapgen?lon=-80.01096&lat=40.44162&wid=0.01&ht=0.01&iwd=460&iht=360"
                             "&mark=-80.01096,40.44162,redstar,Pittsburgh"));
    EXPECT_EQ(BuildCensusMark(1, 2, QStringLiteral("redstar"), QStringLiteral("Tom & Jerry, 1")),
              QStringLiteral("&mark=2,1,redstar,Tom%20%26%20Jerry%2C%201"));
}

TEST(CensusRequest, PlusFiveTimesDisablesItAndMinusEnablesItAgain)
{
    CensusZoom zoom;
    for (int i = 0; i < 4; ++i)
        zoom = ZoomIn(zoom);
    EXPECT_TRUE(zoom.plusEnabled);
    zoom = ZoomIn(zoom);
    EXPECT_EQ(SpanText(zoom.span), QStringLiteral("0.0003125"));
    EXPECT_FALSE(zoom.plusEnabled);
    zoom = ZoomOut(zoom);
    EXPECT_TRUE(zoom.plusEnabled);
    zoom.span = 327.68f;
    zoom = ZoomOut(zoom);
    EXPECT_EQ(SpanText(zoom.span), QStringLiteral("655.36"));
    EXPECT_FALSE(zoom.minusEnabled);
}

TEST(CensusViewerAnswers, PictureHtmlTextAndFailure)
{
    EXPECT_EQ(ClassifyCensusAnswer(true, 200, "image/png", png(), {}).kind, CensusPage::Kind::Picture);
    EXPECT_EQ(ClassifyCensusAnswer(true, 200, "text/html; charset=utf-8", "<p>x</p>", {}).kind, CensusPage::Kind::Html);
    const CensusPage failed = ClassifyCensusAnswer(false, 0, {}, {}, QStringLiteral("Timeout was reached"));
    EXPECT_EQ(failed.kind, CensusPage::Kind::Text);
    EXPECT_TRUE(failed.text.contains("Timeout was reached"));
}

TEST(CensusWindow, AsksForTheExactRequestAndShowsThePicture)
{
    const QByteArray picture = png();
    FakeHttpServer server(
        [&](const auto&) { return FakeHttpServer::Reply{FakeHttpServer::page(200, picture, "image/png")}; });
    TrailbookState state;
    state.gsCensusBase = QString::fromLatin1(server.baseUrl()) + kServicePage;
    state.gsCensusMark = BuildCensusMark(state.gCentreLat, state.gCentreLon, state.gsDefaultSymbol, state.gsCentreName);
    MapViewManager manager(state);
    FormTigerMap window(state, manager);
    window.resize(510, 410 + 75); // the viewer: 500 x 400
    window.settleResize();
    window.navigate();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Census Map - Working"));
    ASSERT_TRUE(waitForTitle(window, QStringLiteral("Census Map")));
    ASSERT_FALSE(server.requests().isEmpty());
    EXPECT_EQ(server.requests().last().target.toStdString(),
              "/cgi-bin/mapgen?lon=-80.01096&lat=40.44162&wid=0.01&ht=0.01&iwd=460&iht=360"
              "&mark=-80.01096,40.44162,redstar,Pittsburgh");
    EXPECT_EQ(window.viewer()->page().kind, CensusPage::Kind::Picture);
}

TEST(CensusWindow, AServerThatIsDownStillEndsTheWork)
{
    TrailbookState state;
    state.gsCensusBase = QStringLiteral("http://127.0.0.1:1/cgi-bin/mapgen?");
    MapViewManager manager(state);
    FormTigerMap window(state, manager);
    window.navigate();
    ASSERT_TRUE(waitForTitle(window, QStringLiteral("Census Map")));
    EXPECT_EQ(window.viewer()->page().kind, CensusPage::Kind::Text);
}

} // namespace
