// The census request and the census window against a server on 127.0.0.1.
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <functional>
#include <gtest/gtest.h>

#include "CensusFixtures.h"
#include "FakeHttpServer.h"
#include "platform/jobs/Job.h"
#include "support/BombFixtures.h"
#include "support/CommaLocale.h"
#include "trailbook/census/CensusRequest.h"
#include "trailbook/census/CensusViewer.h"
#include "trailbook/census/FormTigerMap.h"
#include "trailbook/census/PageImages.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/state/TrailbookState.h"

using namespace trailbook;
using namespace trailbook::census;

namespace {

using namespace censustest;

// The title goes back to "Census Map" when the work ends, whether it ended in a page, a failure or
// being given up. A true result therefore says only that the work is over, and callers check
// page().kind for the outcome.
bool waitForTitle(QWidget& window, const QString& title)
{
    return waitUntil([&] { return window.windowTitle() == title; }, 20000);
}

// sendEvent() delivers the key before it returns and straight to the window, so neither keyboard
// focus nor a running event loop is needed, and the event can live on the stack.
void pressEscape(QWidget& window)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
}

TEST(CensusRequest, PeriodsAndEncodedNamesWhateverTheLocale)
{
    // Held to the end of the test so that both the mark and the request are built while it is in
    // force.
    const CommaLocale comma;
    // The latitude is passed first but written second: the service's addresses put the longitude
    // first, in the mark as well as in lon and lat. Swapping either order would centre the map
    // somewhere else.
    const QString mark = BuildCensusMark(40.44162, -80.01096, QStringLiteral("redstar"), QStringLiteral("Pittsburgh"));
    // The picture asked for is 40 pixels smaller than the viewer each way, so 500 x 400 gives
    // iwd=460 and iht=360. The float span has to come out as 0.01, without the extra digits of its
    // binary value.
    EXPECT_EQ(BuildCensusRequest(QStringLiteral("http://h/cgi-bin/mapgen?"), 40.44162, -80.01096, 0.01f,
                                 QSize(500, 400), mark),
              QStringLiteral("http://h/cgi-bin/mapgen?lon=-80.01096&lat=40.44162&wid=0.01&ht=0.01&iwd=460&iht=360"
                             "&mark=-80.01096,40.44162,redstar,Pittsburgh"));
    // The space, the ampersand and the comma of the name must be percent-encoded. A bare ampersand
    // would start a new parameter and a bare comma a new field of the mark.
    EXPECT_EQ(BuildCensusMark(1, 2, QStringLiteral("redstar"), QStringLiteral("Tom & Jerry, 1")),
              QStringLiteral("&mark=2,1,redstar,Tom%20%26%20Jerry%2C%201"));
}

TEST(CensusRequest, PlusFiveTimesDisablesItAndMinusEnablesItAgain)
{
    CensusZoom zoom;
    // Four steps leave the span one step short of the end, so plus must still be enabled here. The
    // fifth step below is the one that disables it.
    for (int i = 0; i < 4; ++i)
        zoom = ZoomIn(zoom);
    EXPECT_TRUE(zoom.plusEnabled);
    zoom = ZoomIn(zoom);
    // 0.0003125 is 0.01 halved five times: 0.005, 0.0025, 0.00125, 0.000625, 0.0003125.
    EXPECT_EQ(SpanText(zoom.span), QStringLiteral("0.0003125"));
    EXPECT_FALSE(zoom.plusEnabled);
    zoom = ZoomOut(zoom);
    EXPECT_TRUE(zoom.plusEnabled);
    // The span is set by hand to one step below the widest, which saves many calls of ZoomOut().
    // The next step doubles 327.68 to 655.36, and that is where minus is disabled.
    zoom.span = 327.68f;
    zoom = ZoomOut(zoom);
    EXPECT_EQ(SpanText(zoom.span), QStringLiteral("655.36"));
    EXPECT_FALSE(zoom.minusEnabled);
}

TEST(CensusViewerAnswers, PictureHtmlTextAndFailure)
{
    EXPECT_EQ(ClassifyCensusAnswer(true, 200, "image/png", png(), {}).kind, CensusPage::Kind::Picture);
    // The type carries a charset parameter, so the match must not need the whole header to equal
    // "text/html".
    EXPECT_EQ(ClassifyCensusAnswer(true, 200, "text/html; charset=utf-8", "<p>x</p>", {}).kind, CensusPage::Kind::Html);
    // No answer came at all: the status is 0, and type and body are empty. The transfer's own
    // error text is then the only explanation there is, and it has to reach the page.
    const CensusPage failed = ClassifyCensusAnswer(false, 0, {}, {}, QStringLiteral("Timeout was reached"));
    EXPECT_EQ(failed.kind, CensusPage::Kind::Text);
    EXPECT_TRUE(failed.text.contains("Timeout was reached"));
}

TEST(CensusViewerAnswers, APictureThatClaimsGigabytesIsRefusedWithAMessage)
{
    // A zTXt chunk holds compressed text, so a short reply can stand for a huge one. The refusal
    // comes from the classifying step, before any viewer is involved, and quotes the size claimed.
    const CensusPage page = ClassifyCensusAnswer(true, 200, "image/png", fixtures::PngWithHugeTextChunk("zTXt"), {});
    EXPECT_EQ(page.kind, CensusPage::Kind::Text);
    EXPECT_TRUE(page.text.contains("claims 1700000000 bytes")) << page.text.toStdString();
}

// 16384 x 16384 RGB in a reply of about a hundred bytes: within the pixel limit of a photo,
// far past anything the census window can show.
QByteArray pngClaiming16384Square()
{
    const QByteArray ihdr = QByteArray::fromHex("00004000000040000802000000");
    // The signature's length is given explicitly as its 8 bytes. qCompress() puts a 4-byte length
    // before its zlib stream, which mid(4) drops because IDAT holds the bare stream. The 64 zero
    // bytes are nowhere near a full picture, so the size can only be learned from the header.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + fixtures::PngChunk("IHDR", ihdr)
        + fixtures::PngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + fixtures::PngChunk("IEND", {});
}

TEST(CensusViewerAnswers, APictureClaimingMoreThanTheWindowShowsIsRefusedBeforeAllocating)
{
    const QByteArray bomb = pngClaiming16384Square();
    // Makes sure the reply itself is tiny, so that any large growth measured below comes from
    // decoding and not from holding the body.
    ASSERT_LT(bomb.size(), 160);
    CensusViewer viewer;
    const qint64 grew = showAnswer(viewer, FakeHttpServer::page(200, bomb, "image/png"));
    EXPECT_EQ(viewer.page().kind, CensusPage::Kind::Text);
    // The message must name the claimed dimensions, which tells a refusal by size from a decoder
    // that merely failed on the short data. Decoded at three bytes a pixel, 16384 x 16384 would
    // take 768 MB, well past the bound below.
    EXPECT_TRUE(viewer.page().text.contains(QStringLiteral("16384 x 16384"))) << viewer.page().text.toStdString();
    // A negative growth means it could not be measured. Without this check such a value would pass
    // the upper bound below unnoticed.
    ASSERT_GE(grew, 0) << "the kernel's peak memory cannot be reset here";
    EXPECT_LT(grew, 200) << "megabytes held for the picture";
}

TEST(CensusWindow, AsksForTheExactRequestAndShowsThePicture)
{
    // The server's handler holds this by reference, so it is declared before the server and
    // outlives it.
    const QByteArray picture = png();
    FakeHttpServer server(
        [&](const auto&) { return FakeHttpServer::Reply{FakeHttpServer::page(200, picture, "image/png")}; });
    TrailbookState state;
    state.gsCensusBase = QString::fromLatin1(server.baseUrl()) + kServicePage;
    // The mark is built from the same centre as the request, which is why both pairs of
    // coordinates in the expected address agree.
    state.gsCensusMark = BuildCensusMark(state.gCentreLat, state.gCentreLon, state.gsDefaultSymbol, state.gsCentreName);
    MapViewManager manager(state);
    FormTigerMap window(state, manager);
    window.resize(510, 410 + 75); // the viewer: 500 x 400
    // The viewer's size goes into the request as iwd and iht, so the resize has to be settled
    // before navigate() reads it.
    window.settleResize();
    window.navigate();
    // Checked without running the event loop in between: navigate() itself must set the working
    // title. That also keeps the wait below from succeeding on the title of an idle window.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Census Map - Working"));
    ASSERT_TRUE(waitForTitle(window, QStringLiteral("Census Map")));
    // Stops the test here if nothing was asked, since last() must not be called on an empty list.
    ASSERT_FALSE(server.requests().isEmpty());
    EXPECT_EQ(server.requests().last().target.toStdString(),
              "/cgi-bin/mapgen?lon=-80.01096&lat=40.44162&wid=0.01&ht=0.01&iwd=460&iht=360"
              "&mark=-80.01096,40.44162,redstar,Pittsburgh");
    EXPECT_EQ(window.viewer()->page().kind, CensusPage::Kind::Picture);
    EXPECT_EQ(window.viewer()->page().picture.size(), QSize(20, 10));
}

TEST(CensusWindow, AServerThatIsDownStillEndsTheWork)
{
    TrailbookState state;
    // Nothing is expected to listen on port 1, so the connection fails and no reply arrives. The
    // title must still return to its idle form, with a text page in place of the map.
    state.gsCensusBase = QStringLiteral("http://127.0.0.1:1/cgi-bin/mapgen?");
    MapViewManager manager(state);
    FormTigerMap window(state, manager);
    window.navigate();
    ASSERT_TRUE(waitForTitle(window, QStringLiteral("Census Map")));
    EXPECT_EQ(window.viewer()->page().kind, CensusPage::Kind::Text);
}

// A census server that accepts and never answers: the window shows it is working, and Esc
// or closing it gives the map up, leaving the page shown before; a silent server left alone
// fails the map once the first-byte bound has passed, not after the whole time-out.
TEST(CensusWindow, ASilentServerIsGivenUpOnEscOrCloseAndFailsOnItsOwn)
{
    const QByteArray picture = png();
    // Answers its first request with a picture and then falls silent (its one thread stays
    // with the silent request, so every later one waits too).
    auto pictureThenSilence = [&picture] {
        // Each call makes a handler with its own count, so every round's server begins with its
        // picture again. The lambda is mutable because it changes that count.
        return [&picture, asked = 0](const auto&) mutable {
            if (++asked > 1)
                return FakeHttpServer::Reply{{}, 0, true};
            return FakeHttpServer::Reply{FakeHttpServer::page(200, picture, "image/png")};
        };
    };
    // The state and the manager serve all three rounds and outlive each round's window. Only the
    // service's address changes, as each round has a server of its own.
    TrailbookState state;
    MapViewManager manager(state);
    const std::pair<const char*, std::function<void(FormTigerMap&)>> ways[] = {
        {"Esc", [](FormTigerMap& window) { pressEscape(window); }},
        {"close", [](FormTigerMap& window) { window.close(); }},
        {"nothing", [](FormTigerMap&) {}},
    };
    for (const auto& [name, giveUp] : ways) {
        SCOPED_TRACE(name);
        // Declared before the window, so the window is destroyed first and the server is still
        // there while it goes.
        FakeHttpServer server(pictureThenSilence());
        state.gsCensusBase = QString::fromLatin1(server.baseUrl()) + kServicePage;
        FormTigerMap window(state, manager);
        // The first request is answered, which gives the window a page to fall back on. Without
        // it, the check that giving up keeps the earlier page would have nothing to compare.
        window.navigate();
        ASSERT_TRUE(waitForTitle(window, QStringLiteral("Census Map")));
        ASSERT_EQ(window.viewer()->page().kind, CensusPage::Kind::Picture);

        window.navigate();
        EXPECT_TRUE(window.viewer()->isLoading());
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("PictureBrowser"))->cursor().shape(), Qt::BusyCursor);
        giveUp(window);
        // After Esc or close the title returns because the request was given up. When nothing is
        // done it returns only once the first-byte bound has run out, which must therefore be
        // shorter than the wait of waitForTitle().
        ASSERT_TRUE(waitForTitle(window, QStringLiteral("Census Map")));
        EXPECT_FALSE(window.viewer()->isLoading());
        // Compared as strings, since comparing the two char pointers would compare addresses.
        // Giving up keeps the first request's picture, while a request that fails on its own
        // replaces it with a message.
        if (QLatin1String(name) != QLatin1String("nothing")) {
            EXPECT_EQ(window.viewer()->page().kind, CensusPage::Kind::Picture);
        } else {
            EXPECT_EQ(window.viewer()->page().kind, CensusPage::Kind::Text);
            EXPECT_TRUE(window.viewer()->page().text.contains(QStringLiteral("did not start answering")))
                << window.viewer()->page().text.toStdString();
        }
    }
}

// A page whose picture is on a server that never answers: Esc, or quitting (which waits for
// every job's thread to end), gives the picture's request up at once and closes its
// connection, long before the pictures' time bound.
TEST(CensusWindow, EscOrQuittingGivesUpAPictureASilentServerHolds)
{
    constexpr int kPromptlyMs = 1000; // a fetch looks at its cancel every 50 ms
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "quit");
        FakeHttpServer server([](const FakeHttpServer::Request& request) {
            if (request.target.startsWith("/cgi-bin/mapgen"))
                return FakeHttpServer::Reply{FakeHttpServer::page(200, "<p>Map</p><img src=map.png>", "text/html")};
            return FakeHttpServer::Reply{{}, 0, true};
        });
        TrailbookState state;
        state.gsCensusBase = QString::fromLatin1(server.baseUrl()) + kServicePage;
        MapViewManager manager(state);
        FormTigerMap window(state, manager);
        window.navigate();
        // The second request is the picture's, so its arrival proves that the fetch is under way
        // and held by the server. Giving up any earlier would test only the page's request.
        ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }, 20000)) << "the picture was not asked";
        QElapsedTimer givingUp;
        givingUp.start();
        if (escape)
            pressEscape(window);
        // Runs in both rounds and returns when the jobs' threads have ended, so the time taken
        // covers the fetch's real end and not just the request to cancel. The second round starts
        // new jobs after the first round's call, so stopping must not be final.
        platform::jobs::stopAll();
        EXPECT_LT(givingUp.elapsed(), kPromptlyMs);
        // Only the picture's connection is left for the client to drop. The server notices on its
        // own thread, hence a wait and not a single look.
        EXPECT_TRUE(waitUntil([&] { return server.hangUps() == 1; }, kPromptlyMs));
    }
}

// A page that names local files (as bare paths, file: addresses, a style sheet and a
// background), /dev/urandom, a picture on another host and one on its own host.
TEST(CensusWindow, APageNeverReadsALocalFileAndShowsOnlyItsOwnHostsPictures)
{
    QTemporaryDir dir;
    const QString localPicture = dir.filePath("local.png");
    const QString localStyle = dir.filePath("local.css");
    {
        // The inner block closes both files, and so writes them out, before any page can name
        // them.
        QFile file(localPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Everything that must not appear is magenta and the one permitted picture is green, so
        // counting two colours at the end settles the whole test.
        file.write(png(Qt::magenta, {40, 40}));
        QFile style(localStyle);
        ASSERT_TRUE(style.open(QIODevice::WriteOnly));
        style.write("p { background-color: #ff00ff; }");
    }
    const QByteArray ownPicture = png(Qt::green, {30, 30});
    const QByteArray otherPicture = png(Qt::magenta, {30, 30});
    // The page must name the server's own port, which is known only once the server exists. The
    // handler therefore goes through this pointer, which is set before the window makes the first
    // request.
    FakeHttpServer* self = nullptr;
    FakeHttpServer server([&](const FakeHttpServer::Request& request) {
        const QByteArray file = "file://" + QFile::encodeName(localPicture);
        // The address on localhost leads to this same server under another host name. If it were
        // fetched, the request would show up in the server's list.
        const QByteArray page = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"file://"
            + QFile::encodeName(localStyle) + "\"></head><body background=\"" + file
            + "\"><p>Census map</p><img src=\"/dev/urandom\"><img src=\"" + file + "\"><img src='"
            + QFile::encodeName(localPicture) + "'><img src=\"http://localhost:" + QByteArray::number(self->port())
            + "/other.png\"><img src=green.png></body></html>";
        if (request.target.startsWith("/cgi-bin/mapgen"))
            return FakeHttpServer::Reply{FakeHttpServer::page(200, page, "text/html")};
        if (request.target == "/cgi-bin/green.png") // named relative to the page
            return FakeHttpServer::Reply{FakeHttpServer::page(200, ownPicture, "image/png")};
        if (request.target == "/other.png")
            return FakeHttpServer::Reply{FakeHttpServer::page(200, otherPicture, "image/png")};
        return FakeHttpServer::Reply{FakeHttpServer::page(404, "not here")};
    });
    self = &server;
    ShownCensusWindow census(server);
    ASSERT_TRUE(census.finished());
    const FormTigerMap& window = census.window;
    ASSERT_EQ(window.viewer()->page().kind, CensusPage::Kind::Html);

    QStringList asked;
    for (const auto& request : server.requests())
        asked << QString::fromLatin1(request.target);
    EXPECT_TRUE(asked.contains("/cgi-bin/green.png"));
    EXPECT_TRUE(asked.contains("/dev/urandom")) << "a bare path is an address on the page's host, not a file";
    // The local picture's bare path is likewise asked of the page's host, where it gets a 404, so
    // only green.png ends up among the images.
    EXPECT_TRUE(asked.contains(QString::fromLatin1(QFile::encodeName(localPicture))));
    EXPECT_FALSE(asked.contains("/other.png")) << "a picture on another host is never fetched";
    EXPECT_EQ(window.viewer()->page().images.size(), 1);

    auto* browser = window.viewer()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    const QImage shown = browser->viewport()->grab().toImage();
    // Half of the picture's 900 pixels are enough, which leaves room for the way the page is laid
    // out and painted.
    EXPECT_GT(countPixels(shown, qRgb(0, 255, 0)), 30 * 30 / 2) << "the page's own picture is shown";
    EXPECT_EQ(countPixels(shown, qRgb(255, 0, 255)), 0) << "nothing local or from another host is shown";
}

// One limit is tightened and the rest keep their defaults. The requests the server saw and the
// pictures kept are counted apart, because some limits stop the asking and others only the
// keeping.
struct LimitCase
{
    const char* name;
    std::function<void(census::PageImageLimits&)> limit;
    int asked;
    int shown;
};

class PageImageBounds : public testing::TestWithParam<LimitCase>
{
};

// Five names of 10 x 10 pictures on the page's host, within limits of count, bytes and pixels.
TEST_P(PageImageBounds, HoldWhatOneReplyMayCost)
{
    const QByteArray picture = png(Qt::green, {10, 10});
    FakeHttpServer server(
        [&](const auto&) { return FakeHttpServer::Reply{FakeHttpServer::page(200, picture, "image/png")}; });
    census::PageImageLimits limits;
    GetParam().limit(limits);
    // Six entries but five different pictures: the repeated a.png must be neither fetched nor
    // counted twice, which is why the case without limits expects 5.
    const QStringList names{"a.png", "b.png", "/c.png", "d.png#x", "e.png", "a.png"};
    const census::PageImages images
        = census::FetchPageImages(QUrl(QString::fromLatin1(server.baseUrl()) + "/map/page"), names, limits);
    EXPECT_EQ(server.requests().size(), GetParam().asked);
    EXPECT_EQ(images.size(), GetParam().shown);
}

// A limit on count stops the asking, so 3 gives 3 asked and 3 shown. Pixels are known only from a
// reply, so all five are asked. Each picture has 100 of them, two make 200, and a third would pass
// 250.
INSTANTIATE_TEST_SUITE_P(Limits, PageImageBounds,
                         testing::Values(LimitCase{"NoneReached", [](auto&) {}, 5, 5},
                                         LimitCase{"Count", [](auto& l) { l.maxImages = 3; }, 3, 3},
                                         // The second reply is cut at the budget and nothing more is asked.
                                         LimitCase{"Bytes",
                                                   [](auto& l) {
                                                       // Room for one and a half pictures: the first fits
                                                       // whole, the second is cut halfway and dropped, and
                                                       // the third is never asked for.
                                                       l.maxBytes = png(Qt::green, {10, 10}).size() * 3 / 2;
                                                   },
                                                   2, 1},
                                         LimitCase{"Pixels", [](auto& l) { l.maxPixels = 250; }, 5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageImages, AreAskedOnlyOfThePagesOwnHost)
{
    FakeHttpServer server([&](const auto&) { return FakeHttpServer::Reply{FakeHttpServer::page(404, "")}; });
    const QString base = QString::fromLatin1(server.baseUrl());
    const QString port = QString::number(server.port());
    // Several names differ from the page's address in just one part: the host name, the scheme or
    // the port. The empty name would resolve to the page itself, so it has to be dropped or the
    // page would be fetched again as a picture.
    const QStringList names{"file:///etc/hostname",
                            "http://localhost:" + port + "/a.png",
                            "https://127.0.0.1:" + port + "/a.png",
                            "http://127.0.0.1:1/a.png",
                            "ftp://127.0.0.1:" + port + "/a.png",
                            "data:image/png;base64,AAAA",
                            ""};
    census::FetchPageImages(QUrl(base + "/page"), names, {});
    EXPECT_TRUE(server.requests().isEmpty());
}

// Each picture's wait is bounded on its own, never all of them together: five pictures,
// each answered after a while, all come within a bound on each far shorter than their sum.
TEST(PageImages, EachPictureIsBoundedOnItsOwnNotAllTogether)
{
    const QByteArray picture = png(Qt::green, {10, 10});
    FakeHttpServer server([&](const auto&) {
        return FakeHttpServer::Reply{FakeHttpServer::page(200, picture, "image/png"), 400};
    });
    census::PageImageLimits limits;
    // Each picture takes 400 ms, well within 1500, but five in turn take 2000. Were the bound on
    // the sum, the fourth would end at 1600, too late, and only three would arrive.
    limits.totalTimeoutMs = 1500;
    const QStringList names{"a.png", "b.png", "c.png", "d.png", "e.png"};
    const census::PageImages images
        = census::FetchPageImages(QUrl(QString::fromLatin1(server.baseUrl()) + "/map/page"), names, limits);
    EXPECT_EQ(images.size(), 5);
}

// A host that keeps silent past a picture's bound is asked nothing more: the page's other
// pictures would only wait on it in turn.
TEST(PageImages, AHostThatKeepsSilentIsAskedNoMore)
{
    const QByteArray picture = png(Qt::green, {10, 10});
    FakeHttpServer server([&](const FakeHttpServer::Request& request) {
        if (request.target.endsWith("silent.png"))
            return FakeHttpServer::Reply{{}, 0, true};
        return FakeHttpServer::Reply{FakeHttpServer::page(200, picture, "image/png")};
    });
    census::PageImageLimits limits;
    // Shortened so that the silent picture fails quickly. The other two are answered at once and
    // stay well inside it.
    limits.firstByteTimeoutMs = 300;
    // The order matters: a.png shows that the host works, silent.png runs into the bound, and
    // c.png would be answered if it were asked. That gives two requests and one picture.
    const QStringList names{"a.png", "silent.png", "c.png"};
    const census::PageImages images
        = census::FetchPageImages(QUrl(QString::fromLatin1(server.baseUrl()) + "/map/page"), names, limits);
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(images.size(), 1);
}

} // namespace
