// The blocking fetch against a real server on 127.0.0.1 in its own thread.
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "FakeHttpServer.h"
#include "platform/net/HttpFetch.h"

using platform::net::FetchOptions;
using platform::net::HttpGet;

namespace {

// Most tests start a FakeHttpServer, send HttpGet to its base address and then check both ends:
// the result the caller receives and the requests the server recorded. The lambda given to the
// server picks the Reply, so a normal page, a broken answer and silence differ only in that value.
// The base limits here are 2000 ms to connect and 1500 ms in total, and a test then changes just
// the fields it is about. HttpGet blocks, so the server's record can be read as soon as it
// returns.
FetchOptions quickOptions()
{
    FetchOptions options;
    options.connectTimeoutMs = 2000;
    options.totalTimeoutMs = 1500;
    return options;
}

} // namespace

// The request goes out with the address bytes exactly as given and only the headers asked for.
TEST(HttpFetch, SendsTheAddressRawWithTheAgentAndHeadersAsked)
{
    FakeHttpServer server([](const auto&) { return FakeHttpServer::Reply{FakeHttpServer::page(200, "hello")}; });
    FetchOptions options = quickOptions();
    options.userAgent = "RovEvadOzedo";
    options.headers << qMakePair(QByteArray("X-Probe"), QByteArray("1"));
    // The query holds a % followed by *, which is not a valid escape. A client that parsed and
    // re-encoded the address would change it, for example to %25, and the request line compared
    // below would no longer match.
    const auto result = HttpGet(
        QString::fromLatin1(server.baseUrl() + "/gnissearch2.php?search=fstate%20like%20*%*%20limit%205000"), options);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_EQ(result.body, "hello");
    const auto requests = server.requests();
    // This has to be an ASSERT, since the lines after it index the first request.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].requestLine, "GET /gnissearch2.php?search=fstate%20like%20*%*%20limit%205000 HTTP/1.1");
    EXPECT_EQ(requests[0].header("User-Agent"), "RovEvadOzedo");
    EXPECT_EQ(requests[0].header("X-Probe"), "1");
}

TEST(HttpFetch, SendsNoUserAgentUnlessAsked)
{
    FakeHttpServer server([](const auto&) { return FakeHttpServer::Reply{FakeHttpServer::page(200, "x")}; });
    ASSERT_TRUE(HttpGet(QString::fromLatin1(server.baseUrl() + "/"), quickOptions()).ok);
    EXPECT_TRUE(server.requests().value(0).header("User-Agent").isEmpty());
}

// What each kind of server behaviour gives the caller.
struct ServerCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    FakeHttpServer::Reply reply;
    bool ok;
    // Stays 0 when no valid status line arrived in time. A reply that breaks off later still
    // reports the status it began with.
    long status;
    QByteArray body;
    bool truncated;
};

class HttpFetchServers : public testing::TestWithParam<ServerCase>
{
};

TEST_P(HttpFetchServers, ReportsTheOutcome)
{
    const ServerCase& c = GetParam();
    FakeHttpServer server([&](const auto&) { return c.reply; });
    FetchOptions options = quickOptions();
    // The limit lies between two cases: a body of 1000 bytes just fits, and one of 1500 does not.
    options.maxBytes = 1000;
    const auto result = HttpGet(QString::fromLatin1(server.baseUrl() + "/page"), options);
    EXPECT_EQ(result.ok, c.ok) << result.error.toStdString();
    EXPECT_EQ(result.httpStatus, c.status);
    // After a failure the body is compared only when it was truncated. What a broken-off fetch
    // leaves in it is not fixed here.
    if (c.ok || c.truncated) {
        EXPECT_EQ(result.body, c.body);
    }
    EXPECT_EQ(result.truncated, c.truncated);
    // An error text is present exactly when the fetch failed, and that includes an oversized body.
    EXPECT_EQ(result.error.isEmpty(), c.ok);
}

const QByteArray kLong(1500, 'a');

// Success means that a complete HTTP answer arrived, whatever its status: the 404 page is ok,
// while a 200 that delivers 9 of its declared 100 bytes is not. Against the total of 1500 ms, a
// reply held back for 200 ms passes and one held back for 5000 ms fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFetchServers,
    testing::Values(
        ServerCase{"NotFoundStillDelivered",
                   {FakeHttpServer::page(404, "<html>gone</html>")},
                   true,
                   404,
                   "<html>gone</html>",
                   false},
        ServerCase{"SlowButInTime", {FakeHttpServer::page(200, "late"), 200}, true, 200, "late", false},
        ServerCase{"NeverAnswers", {{}, 0, true}, false, 0, {}, false},
        ServerCase{"TooSlow", {FakeHttpServer::page(200, "too late"), 5000}, false, 0, {}, false},
        ServerCase{"CutShort",
                   {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly this"},
                   false,
                   200,
                   {},
                   false},
        ServerCase{"Oversized", {FakeHttpServer::page(200, kLong)}, false, 200, kLong.left(1000), true},
        ServerCase{
            "ExactlyTheMaximum", {FakeHttpServer::page(200, kLong.left(1000))}, true, 200, kLong.left(1000), false},
        ServerCase{"NotHttpAtAll", {"garbage\r\n\r\n"}, false, 0, {}, false},
        ServerCase{"ClosesWithoutAnswer", {{}}, false, 0, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpFetch, FollowsRedirectsUnlessAskedNotTo)
{
    FakeHttpServer server([](const FakeHttpServer::Request& r) {
        if (r.target == "/old")
            return FakeHttpServer::Reply{"HTTP/1.1 302 Found\r\nLocation: /new\r\nContent-Length: 0\r\n\r\n"};
        return FakeHttpServer::Reply{FakeHttpServer::page(200, "moved here")};
    });
    const QString old = QString::fromLatin1(server.baseUrl() + "/old");
    const auto followed = HttpGet(old, quickOptions());
    ASSERT_TRUE(followed.ok);
    EXPECT_EQ(followed.body, "moved here");
    // One request for /old and one for /new. The server keeps its record, so the second fetch
    // below adds to this count.
    EXPECT_EQ(server.requests().size(), 2);

    FetchOptions stay = quickOptions();
    stay.followRedirects = false;
    const auto answered = HttpGet(old, stay);
    ASSERT_TRUE(answered.ok);
    EXPECT_EQ(answered.httpStatus, 302);
    EXPECT_EQ(server.requests().size(), 3) << "the redirect's target is not asked";
}

TEST(HttpFetch, RefusesOtherSchemesAndNoServer)
{
    EXPECT_FALSE(HttpGet(QStringLiteral("file:///etc/passwd"), quickOptions()).ok);
    EXPECT_FALSE(HttpGet(QStringLiteral("http://127.0.0.1:1/"), quickOptions()).ok);
    EXPECT_FALSE(HttpGet(QString(), quickOptions()).ok);
}

// A server that accepts and never answers: the first-byte bound ends the fetch long before
// the total would, and a cancel ends it sooner still. The bounds on the time are generous:
// what counts is that the fetch ends well inside the total.
TEST(HttpFetch, ASilentServerEndsAtTheFirstByteBoundOrACancel)
{
    FakeHttpServer server([](const auto&) { return FakeHttpServer::Reply{{}, 0, true}; });
    const QString address = QString::fromLatin1(server.baseUrl()) + QStringLiteral("/tile");

    // Built without quickOptions, whose total of 1500 ms could end the fetch first. Here the total
    // is 120000 ms, so ending below 60000 ms can only come from the shorter bound.
    FetchOptions bounded;
    bounded.totalTimeoutMs = 120000;
    bounded.firstByteTimeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    const auto silent = HttpGet(address, bounded);
    EXPECT_FALSE(silent.ok);
    EXPECT_TRUE(silent.error.contains(QStringLiteral("did not start answering"))) << silent.error.toStdString();
    EXPECT_LT(clock.elapsed(), 60000);

    FetchOptions cancelled;
    cancelled.totalTimeoutMs = 120000;
    int asked = 0;
    // The first call gives 1 > 1, which is false, and the second 2 > 1, which is true. The fetch
    // must therefore keep asking while it waits; a single check at the start would not end it.
    cancelled.cancelled = [&asked] { return ++asked > 1; }; // given up at the second look
    clock.restart();
    const auto given = HttpGet(address, cancelled);
    EXPECT_FALSE(given.ok);
    EXPECT_EQ(given.error, QStringLiteral("cancelled"));
    EXPECT_LT(clock.elapsed(), 60000);
}
