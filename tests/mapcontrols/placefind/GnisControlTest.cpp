// The place-name control against a place-search server on 127.0.0.1.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "FakeHttpServer.h"
#include "mapcontrols/placefind/GnisControl.h"
#include "mapcontrols/placefind/PlaceSearchService.h"
#include "platform/jobs/Job.h"
#include "platform/net/HttpFetch.h"
#include "platform/settings/SettingsStore.h"
#include "support/CommaLocale.h"

using namespace mapcontrols::placefind;

namespace {

// The count line and a header line come before the records. The first two names hold a comma,
// which the control drops, and the third holds the single byte F1, which has to become one Unicode
// letter.
const QByteArray kThreeRecords
    = "[3]\r\n"
      "state|name|class|county|lat|lon|elev|cell\r\n"
      "NH|Mount Washington, Summit|Summit|Coos|44.2705556|-71.3038889|6288|Mount Washington\r\n"
      "PA|Pittsburgh, City of|Civil|Allegheny|40.4406248|-79.9958864|1223|Pittsburgh West\r\n"
      "NM|Ca\xF1on del Agua|Valley|Sandoval|35.1|-106.2|5800|Sandia Park\r\n";

/// Points the control at a server and records its notices and events in order.
class GnisControlTest : public testing::Test
{
protected:
    // Stores the server's address where the control looks for its service. The tests call this
    // before they make the control.
    void useServer(const FakeHttpServer& server)
    {
        platform::SettingsStore::forApplication(kServiceSettingsApplication)
            .set(kServiceSettingsSection, kServiceSettingsKey, QString::fromLatin1(server.baseUrl()));
    }
    // Both signals go into one list, so a test can check how property notices and the completion
    // event follow one another. Tests that want to leave out an earlier search's notices call this
    // after that search.
    void record(CGnisControl& control)
    {
        QObject::connect(&control, &CGnisControl::propertyChanged,
                         [this](int id) { log << QStringLiteral("changed %1").arg(id); });
        QObject::connect(&control, &CGnisControl::SearchComplete,
                         [this](qint32 n) { log << QStringLiteral("complete %1").arg(n); });
    }
    // The notices for a change of the current record: identifiers 2 to 9 are its eight values. The
    // limit (0) and the index (1) are not among them.
    static QStringList refreshNotices()
    {
        return {"changed 2", "changed 3", "changed 4", "changed 5", "changed 6", "changed 7", "changed 8", "changed 9"};
    }
    QStringList log;
};

FakeHttpServer::Reply answer(const QByteArray& page, int status = 200)
{
    return FakeHttpServer::Reply{FakeHttpServer::page(status, page)};
}

} // namespace

TEST_F(GnisControlTest, SendsTheRequestAndShowsTheFirstRecord)
{
    CommaLocale german; // the numbers on the page keep their period whatever the locale
    FakeHttpServer server([](const auto&) { return answer(kThreeRecords); });
    useServer(server);
    CGnisControl control;
    record(control);
    control.Search(QStringLiteral("fstate like '%'"));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    // The apostrophes go out as "*", the spaces as %20 and the percent sign raw, and the default
    // limit of 5000 is appended because the text has none of its own.
    EXPECT_EQ(requests[0].requestLine, "GET /gnissearch2.php?search=fstate%20like%20*%*%20limit%205000 HTTP/1.1");
    EXPECT_EQ(requests[0].header("User-Agent"), "RovEvadOzedo");
    // The value notices come before the completion event, so a handler of SearchComplete already
    // reads the new first record.
    EXPECT_EQ(log, refreshNotices() + QStringList{"complete 3"});
    EXPECT_EQ(control.FeatureIndex(), 0);
    EXPECT_EQ(control.fState(), "NH");
    EXPECT_EQ(control.fName(), "Mount Washington Summit");
    EXPECT_EQ(control.fType(), "Summit");
    EXPECT_EQ(control.fCounty(), "Coos");
    EXPECT_EQ(control.fTopo(), "Mount Washington");
    EXPECT_EQ(control.fElevation(), 6288);
    EXPECT_DOUBLE_EQ(control.fLatitude(), 44.2705556);
    EXPECT_DOUBLE_EQ(control.fLongitude(), -71.3038889);
}

TEST_F(GnisControlTest, WalksTheRecordsByIndex)
{
    FakeHttpServer server([](const auto&) { return answer(kThreeRecords); });
    useServer(server);
    CGnisControl control;
    control.Search(QStringLiteral("fstate='NH'"));
    record(control);
    // Index 2 is the last of three records. A put that succeeds announces the eight values but not
    // the index itself.
    control.setFeatureIndex(2);
    EXPECT_EQ(log, refreshNotices());
    EXPECT_EQ(control.fName(), QStringLiteral("Ca\u00F1on del Agua")); // from the ANSI page to Unicode
    log.clear();
    // Index 3 is one past the end: the control keeps 2 and announces only property 1, so that a
    // host showing the refused number can read the old one back.
    control.setFeatureIndex(3);
    EXPECT_EQ(log, QStringList{"changed 1"});
    EXPECT_EQ(control.FeatureIndex(), 2);
}

TEST_F(GnisControlTest, SendsUserTextEncoded)
{
    FakeHttpServer server([](const auto&) { return answer("[0]\n"); });
    useServer(server);
    CGnisControl control;
    control.setFeatureLimit(25);
    control.Search(QStringLiteral("fname like 'Caf\u00E9 & Bar%'"));
    // The accented letter leaves as the one byte E9, not as two UTF-8 bytes, and "&" as %26, since
    // a raw one would end the search parameter.
    EXPECT_EQ(server.requests().value(0).target,
              "/gnissearch2.php?search=fname%20like%20*Caf%E9%20%26%20Bar%*%20limit%2025");
}

TEST_F(GnisControlTest, AnEmptySearchDoesNothing)
{
    FakeHttpServer server([](const auto&) { return answer(kThreeRecords); });
    useServer(server);
    CGnisControl control;
    control.Search(QStringLiteral("x"));
    record(control);
    // Empty text ends the call before a request is made. Unlike a failed search it does not even
    // report "complete 0", and the server's count stays at the one earlier request.
    control.Search(QString());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(control.fName(), "Mount Washington Summit"); // the values stay
}

// The limit may be 0 to 5000. The puts of 5001 and -1 leave it at 5000 and announce property 0,
// while the accepted 0 announces nothing. With no records even index 0 is out of range, which
// gives the last "changed 1".
TEST_F(GnisControlTest, LimitAndIndexPutsOutOfRangeNotify)
{
    CGnisControl control;
    record(control);
    control.setFeatureLimit(5001);
    control.setFeatureLimit(-1);
    EXPECT_EQ(control.FeatureLimit(), 5000);
    control.setFeatureLimit(0);
    EXPECT_EQ(control.FeatureLimit(), 0);
    control.setFeatureIndex(0); // nothing found yet
    EXPECT_EQ(log, QStringList({"changed 0", "changed 0", "changed 1"}));
}

// Whatever goes wrong with the service, the search reports 0 and the old values stay.
struct FailureCase
{
    const char* name;
    FakeHttpServer::Reply reply;
};

class GnisControlFailures : public GnisControlTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(GnisControlFailures, EndInSearchCompleteZero)
{
    // The first request gets a good page, so there are values to lose; later requests get the
    // reply of the case.
    int call = 0;
    FakeHttpServer server([&](const auto&) { return ++call == 1 ? answer(kThreeRecords) : GetParam().reply; });
    useServer(server);
    // Stands in for the control's own fetch with tighter bounds, so that the slow and the
    // oversized replies fail quickly. An empty optional tells the control that the fetch failed.
    // The unary plus turns the lambda into a plain function pointer.
    CGnisControl control(+[](const QByteArray& address, const CancelCheck&) -> std::optional<QByteArray> {
        platform::net::FetchOptions options;
        options.userAgent = "RovEvadOzedo";
        options.totalTimeoutMs = 1000; // the control's own is a minute; the outcome is the same
        options.maxBytes = 64 * 1024;
        const auto result = platform::net::HttpGet(QString::fromUtf8(address), options);
        return result.ok ? std::optional<QByteArray>(result.body) : std::nullopt;
    });
    control.Search(QStringLiteral("x"));
    // Moves off the first record, so that values kept after the failure cannot be mistaken for a
    // refresh to record 0.
    control.setFeatureIndex(1);
    record(control);
    control.Search(QStringLiteral("y"));
    // The lone entry also shows that no value notices are sent, as the shown values did not
    // change.
    EXPECT_EQ(log, QStringList{"complete 0"});
    EXPECT_EQ(control.fName(), "Pittsburgh City of");
    // The failed search emptied the result list although the shown values stay, so index 0 is
    // refused now and announces property 1.
    control.setFeatureIndex(0);
    EXPECT_EQ(log, QStringList({"complete 0", "changed 1"}));
}

// The cases fail at two stages. In some the fetch itself gives nothing: TooSlow answers after 3000
// ms against a bound of 1000, Oversized sends 100 KiB against 64, and CutShort announces 5000
// bytes but sends far fewer. NoCount, CountButNoRecords and MalformedRecord arrive whole with
// status 200 and yield no record when read.
INSTANTIATE_TEST_SUITE_P(
    Cases, GnisControlFailures,
    testing::Values(FailureCase{"NotFound", answer("<html>Not Found</html>", 404)},
                    FailureCase{"ServerError", answer("<html><h1>500 Internal Server Error</h1></html>", 500)},
                    FailureCase{"NoAnswer", {{}, 0, true}},
                    FailureCase{"TooSlow", {FakeHttpServer::page(200, kThreeRecords), 3000}},
                    FailureCase{
                        "CutShort",
                        {"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n[3]\r\nheader\r\nNH|a|b|c|1|2|3|d\r\n"}},
                    FailureCase{"Oversized", answer("[1]\nheader\n" + QByteArray(100 * 1024, 'x'))},
                    FailureCase{"Garbage", {"\x01\x02\xFF garbage\r\n\r\n"}},
                    FailureCase{"NoCount", answer("state|name\nNH|a|b|c|1|2|3|d\n")},
                    FailureCase{"CountButNoRecords", answer("[4]\nheader only\n")},
                    FailureCase{"MalformedRecord", answer("[1]\nheader\nNH|only|four|fields\n")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GnisControlTest, ReadsAnAnswerLongerThanOneBlockWhole)
{
    QByteArray page = "[400]\nstate|name|class|county|lat|lon|elev|cell\n";
    for (int i = 0; i < 400; ++i)
        page += "PA|Place " + QByteArray::number(i) + "|Locale|Somerset|40." + QByteArray::number(i)
            + "|-79.5|2000|Quad\n";
    // The 400 records and two leading lines come to 20628 bytes, just 148 over this bound.
    // Shortening a record or lowering the count would make the test stop here.
    ASSERT_GT(page.size(), 20480);
    FakeHttpServer server([&](const auto&) { return answer(page); });
    useServer(server);
    CGnisControl control;
    record(control);
    control.Search(QStringLiteral("fstate='PA'"));
    EXPECT_EQ(log.last(), "complete 400");
    // The last record can be reached only if the tail of the page arrived too.
    control.setFeatureIndex(399);
    EXPECT_EQ(control.fName(), "Place 399");
}

TEST_F(GnisControlTest, WithoutAServerFindsNothing)
{
    // The test counts on nothing listening at port 1, so that the connection fails.
    platform::SettingsStore::forApplication(kServiceSettingsApplication)
        .set(kServiceSettingsSection, kServiceSettingsKey, QStringLiteral("http://127.0.0.1:1"));
    CGnisControl control;
    record(control);
    control.Search(QStringLiteral("x"));
    EXPECT_EQ(log, QStringList{"complete 0"});
}

// A place-search server that accepts and never answers: the search waits in the window's
// event loop (timers fire, a second Search from within is refused), and Esc in the window
// that started it, or that window closing, ends it as a search that found nothing and
// closes its connection at once, long before the first-byte bound.
TEST_F(GnisControlTest, ASilentServerLeavesTheWindowAliveAndEscOrCloseEndsTheSearch)
{
    constexpr int kPromptlyMs = 1000; // the fetch looks at its cancel every 50 ms
    const std::pair<const char*, std::function<void(QWidget&)>> ways[] = {
        {"Esc",
         [](QWidget& window) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&window, &escape);
         }},
        {"close", [](QWidget& window) { window.close(); }},
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        log.clear();
        FakeHttpServer server([](const auto&) { return FakeHttpServer::Reply{{}, 0, true}; });
        useServer(server);
        QWidget window;
        window.show();
        // The window has to be active before Search is called, since the search is tied to the
        // window it was started from.
        QApplication::setActiveWindow(&window);
        CGnisControl control;
        record(control);
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // Acts on the third tick alone, about 60 ms in, so the second Search and the ending
            // happen once although the ticker goes on.
            if (++ticks == 3) {
                control.Search(QStringLiteral("again")); // refused while the first one waits
                end(window);
            }
        });
        ticker.start(20);
        control.Search(QStringLiteral("fstate='NH'"));
        // The ticker can fire only while Search runs the event loop, so three ticks prove that the
        // window stayed alive during the wait.
        EXPECT_GE(ticks, 3);
        // One entry covers both calls: the refused Search reports nothing, and the ended one
        // reports 0.
        EXPECT_EQ(log, QStringList{"complete 0"});
        EXPECT_FALSE(control.isSearching());
        EXPECT_EQ(server.requests().size(), 1);
        // The request itself was given up: quitting now (which waits for every job's thread)
        // does not wait for the server's silence to reach a bound, and the server sees the
        // connection closed.
        QElapsedTimer quitting;
        quitting.start();
        platform::jobs::stopAll();
        EXPECT_LT(quitting.elapsed(), kPromptlyMs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.hangUps() == 1; }, kPromptlyMs));
    }
}
