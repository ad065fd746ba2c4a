// The HTTP cache against a real server on 127.0.0.1: what it answers itself, what it asks
// the server again (counted at the server), and what it keeps on disk.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mutex>

#include "FakeHttpServer.h"
#include "platform/net/HttpCache.h"
#include "platform/net/HttpCachePolicy.h"
#include "platform/net/HttpFetch.h"

using namespace platform::net;

namespace {

// A fixed time keeps the expected lifetimes exact. It lies in November 2023, about 47 days before
// the 2024 dates in the cases below, so a lifetime measured from this clock instead of the
// server's Date would show up as wrong.
constexpr qint64 kNow = 1'700'000'000'000;            // ms since the epoch
// 2^31 * 1000 = 2,147,483,648,000 ms. The shift and the product both need 64 bits.
constexpr qint64 kLongest = (qint64(1) << 31) * 1000; // the longest lifetime, in ms

// Response headers and the policy expected from them. Whether an answer may be stored and how long
// it stays fresh are judged apart: the NoStore case has a lifetime of 600,000 ms and still may not
// be kept.
struct PolicyCase
{
    const char* name;
    HeaderList headers;
    bool storable;
    qint64 lifetimeMs;
};

class CachePolicies : public testing::TestWithParam<PolicyCase>
{
};

// Calls the header parser directly, with no server or disk involved. The expiry is absolute, so
// the current time is subtracted to compare it with the case's lifetime.
TEST_P(CachePolicies, FollowTheServersHeaders)
{
    const CachePolicy policy = ReadCachePolicy(GetParam().headers, kNow);
    EXPECT_EQ(policy.storable, GetParam().storable);
    EXPECT_EQ(policy.freshUntilMs - kNow, GetParam().lifetimeMs);
}

// An answer with no lifetime left is still worth storing if it has an ETag or Last-Modified to ask
// again with, which is what sets NoCacheWithValidator apart from NoCacheWithoutValidator. Age is
// taken off max-age: 600 s less 100 s leaves 500,000 ms. Expires counts from the server's Date, so
// one hour between them gives 3,600,000 ms. A max-age of 2147483647 is one second below the bound,
// hence kLongest - 1000. The case names become test names, so they must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Headers, CachePolicies,
    testing::Values(
        PolicyCase{"MaxAge", {{"Cache-Control", "public, max-age=600"}}, true, 600'000},
        PolicyCase{"MaxAgeLessItsAge", {{"cache-control", "max-age=600"}, {"Age", "100"}}, true, 500'000},
        PolicyCase{"MaxAgeBeforeExpires",
                   {{"Cache-Control", "max-age=60"}, {"Expires", "Thu, 01 Jan 2037 00:00:00 GMT"}},
                   true,
                   60'000},
        PolicyCase{"NoStore", {{"Cache-Control", "no-store, max-age=600"}, {"ETag", "\"a\""}}, false, 600'000},
        PolicyCase{"NoCacheWithValidator", {{"Cache-Control", "no-cache, max-age=600"}, {"ETag", "\"a\""}}, true, 0},
        PolicyCase{"NoCacheWithoutValidator", {{"Cache-Control", "no-cache"}}, false, 0},
        PolicyCase{"ExpiresAgainstTheServersDate",
                   {{"Date", "Mon, 01 Jan 2024 00:00:00 GMT"}, {"Expires", "Mon, 01 Jan 2024 01:00:00 GMT"}},
                   true,
                   3'600'000},
        PolicyCase{
            "ExpiresZeroIsExpired", {{"Expires", "0"}, {"Last-Modified", "Mon, 01 Jan 2024 00:00:00 GMT"}}, true, 0},
        PolicyCase{"NothingToGoBy", {{"Content-Type", "image/png"}}, false, 0},
        PolicyCase{"LastModifiedOnly", {{"Last-Modified", "Mon, 01 Jan 2024 00:00:00 GMT"}}, true, 0},
        PolicyCase{"Varies", {{"Cache-Control", "max-age=600"}, {"Vary", "Cookie"}}, false, 600'000},
        PolicyCase{"MalformedMaxAge", {{"Cache-Control", "max-age=soon"}}, false, 0},
        // Lifetimes are held to 2^31 seconds, whatever number the server writes.
        PolicyCase{"MaxAgeLargestInteger", {{"Cache-Control", "max-age=9223372036854775807"}}, true, kLongest},
        PolicyCase{"MaxAgePastAnyInteger", {{"Cache-Control", "max-age=184467440737095516160000"}}, true, kLongest},
        PolicyCase{"MaxAgeJustBelowTheBound", {{"Cache-Control", "max-age=2147483647"}}, true, kLongest - 1000},
        PolicyCase{"MaxAgeQuoted", {{"Cache-Control", "max-age=\"600\""}}, true, 600'000},
        PolicyCase{"MaxAgeNegative", {{"Cache-Control", "max-age=-9223372036854775808"}}, false, 0},
        PolicyCase{"MaxAgeSigned", {{"Cache-Control", "max-age=+600"}}, false, 0},
        PolicyCase{"MaxAgeFraction", {{"Cache-Control", "max-age=1.5e300"}}, false, 0},
        PolicyCase{"MaxAgeEmpty", {{"Cache-Control", "max-age="}, {"ETag", "\"a\""}}, true, 0},
        PolicyCase{"HugeMaxAgeLessHugeAge",
                   {{"Cache-Control", "max-age=9223372036854775807"}, {"Age", "9223372036854775807"}},
                   false,
                   0},
        PolicyCase{
            "HugeAgeOfASmallMaxAge", {{"Cache-Control", "max-age=60"}, {"Age", "99999999999999999999"}}, false, 0},
        PolicyCase{"GarbageAgeIsNoAge", {{"Cache-Control", "max-age=60"}, {"Age", "-5"}}, true, 60'000},
        PolicyCase{"ExpiresInTheFarFuture",
                   {{"Date", "Mon, 01 Jan 2024 00:00:00 GMT"}, {"Expires", "Fri, 31 Dec 9999 23:59:59 GMT"}},
                   true,
                   kLongest}),
    [](const auto& info) { return std::string(info.param.name); });

// A server whose answers the test sets; it answers 304 when the request's validator
// matches the current ETag or Last-Modified.
class CachingServer
{
public:
    // The handler captures this and runs on the server's thread, so the object must stay where it
    // was built.
    CachingServer()
        : http([this](const FakeHttpServer::Request& r) { return answer(r); })
    {
    }
    // Body and headers change together under the lock, so an answer never mixes the old with the
    // new. The header lines must each end in CR LF, as they are pasted into the response.
    void set(const QByteArray& body, const QByteArray& headerLines)
    {
        std::lock_guard lock(mutex);
        this->body = body;
        headers = headerLines;
    }
    QString url(const char* path = "/tile?T=1&X=2") const { return QString::fromLatin1(http.baseUrl() + path); }
    qsizetype requestCount() const { return http.requests().size(); }
    // Needs at least one request to have arrived, as last() on an empty list is not allowed.
    FakeHttpServer::Request lastRequest() const { return http.requests().last(); }

private:
    // Finds the validators in the header text the test set, so a test states them once, in the
    // form the client will see.
    FakeHttpServer::Reply answer(const FakeHttpServer::Request& r)
    {
        std::lock_guard lock(mutex);
        const QRegularExpression etag(QStringLiteral("ETag: ([^\\r]*)"));
        const QRegularExpression modified(QStringLiteral("Last-Modified: ([^\\r]*)"));
        const QByteArray currentTag = etag.match(QString::fromLatin1(headers)).captured(1).toLatin1();
        const QByteArray currentDate = modified.match(QString::fromLatin1(headers)).captured(1).toLatin1();
        // The emptiness check is needed because header() gives an empty value for a missing
        // header: without it, a server with no ETag would answer 304 to a plain first request.
        const bool tagMatches = !currentTag.isEmpty() && r.header("If-None-Match") == currentTag;
        const bool dateMatches = !currentDate.isEmpty() && r.header("If-Modified-Since") == currentDate;
        // A 304 has no body; the client must already hold one. The current headers go along with
        // it.
        if (tagMatches || dateMatches)
            return {"HTTP/1.1 304 Not Modified\r\n" + headers + "Connection: close\r\n\r\n"};
        return {FakeHttpServer::page(200, body, "image/png", headers)};
    }

    // Held by set() on the test's thread and by answer() on the server's.
    std::mutex mutex;
    QByteArray body;
    QByteArray headers;
    FakeHttpServer http; // last: its thread answers from the members above
};

class HttpCacheTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Fetches go through the fixture's one cache, so a second call for the same address can meet
    // what the first one stored.
    FetchResult get(const QString& url)
    {
        FetchOptions options;
        options.cache = cache;
        return HttpGet(url, options);
    }
    // Hidden files are listed too, so that a leftover temporary file with a leading dot would be
    // noticed.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // Works out the file name independently of the cache: the SHA-256 of the address as 64 hex
    // digits, then ".entry". It has to change along with the cache's own naming.
    QString entryPath(const QString& url) const
    {
        const QByteArray key = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex();
        return dir.filePath(QString::fromLatin1(key) + ".entry");
    }

    // The folder comes first because the cache is built from its path; members are destroyed in
    // reverse, so the folder is removed last.
    QTemporaryDir dir;
    std::shared_ptr<HttpCache> cache = std::make_shared<HttpCache>(dir.path());
    CachingServer server;
};

// The proof is the count at the server: two fetches of one address make one request, and a
// different query string makes a second.
TEST_F(HttpCacheTest, AFreshAnswerIsServedWithoutAskingAgain)
{
    server.set("tile one", "Cache-Control: max-age=3600\r\n");
    const FetchResult first = get(server.url());
    const FetchResult second = get(server.url());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(second.fromCache);
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.httpStatus, 200);
    EXPECT_EQ(second.body, "tile one");
    // Another address is another entry.
    get(server.url("/tile?T=1&X=3"));
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(HttpCacheTest, NoStoreAndUnmarkedAnswersAreNeitherKeptNorReused)
{
    for (const QByteArray& headers : {QByteArray("Cache-Control: no-store\r\n"), QByteArray()}) {
        // Each round has its own server, so its request count starts at zero.
        CachingServer fresh;
        fresh.set("secret", headers);
        get(fresh.url());
        EXPECT_EQ(get(fresh.url()).body, "secret");
        EXPECT_EQ(fresh.requestCount(), 2) << headers.constData();
    }
    // Checked on disk as well, since an entry could be written and yet never be reused.
    EXPECT_TRUE(files().isEmpty());
}

// The headers the server answers with, and the request header and value they should lead to on the
// second fetch.
struct RevalidationCase
{
    const char* name;
    QByteArray headers;
    QByteArray askedHeader;
    QByteArray askedValue;
};

class Revalidation : public HttpCacheTest, public testing::WithParamInterface<RevalidationCase>
{
};

// Both fetches reach the server, but the second is answered by a 304 without a body. The caller
// must not notice: it gets status 200 and the stored body, marked as coming from the cache.
TEST_P(Revalidation, AStaleEntryIsAskedForWithItsValidatorAnd304KeepsIt)
{
    server.set("tile body", GetParam().headers);
    get(server.url());
    const FetchResult second = get(server.url());
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.lastRequest().header(GetParam().askedHeader), GetParam().askedValue);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.httpStatus, 200);
    EXPECT_EQ(second.body, "tile body");
}

// Each case is stale from the moment it is stored, so no waiting is needed: no-cache forbids reuse
// without asking, Last-Modified alone gives no lifetime, and an Expires equal to Date leaves 0 ms.
INSTANTIATE_TEST_SUITE_P(
    Validators, Revalidation,
    testing::Values(RevalidationCase{"ETagNoCache", "Cache-Control: no-cache\r\nETag: \"v1\"\r\n", "If-None-Match",
                                     "\"v1\""},
                    RevalidationCase{"LastModified", "Last-Modified: Mon, 01 Jan 2024 00:00:00 GMT\r\n",
                                     "If-Modified-Since", "Mon, 01 Jan 2024 00:00:00 GMT"},
                    RevalidationCase{"ExpiredByTheServersClock",
                                     "Date: Mon, 01 Jan 2024 00:00:00 GMT\r\nExpires: Mon, 01 Jan 2024 00:00:00 "
                                     "GMT\r\nETag: \"e\"\r\n",
                                     "If-None-Match", "\"e\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks one address through its changes. The second fetch offers "v1" against a server now at
// "v2", so a full answer comes back; the third offers "v2", gets a 304 and is served from the
// cache, which shows that both the body and the validator were replaced.
TEST_F(HttpCacheTest, AChangedAnswerReplacesTheEntry)
{
    server.set("old", "Cache-Control: no-cache\r\nETag: \"v1\"\r\n");
    get(server.url());
    server.set("new", "Cache-Control: no-cache\r\nETag: \"v2\"\r\n");
    const FetchResult changed = get(server.url());
    EXPECT_FALSE(changed.fromCache);
    EXPECT_EQ(changed.body, "new");
    const FetchResult again = get(server.url());
    EXPECT_EQ(server.lastRequest().header("If-None-Match"), "\"v2\"");
    EXPECT_EQ(again.body, "new");
    EXPECT_TRUE(again.fromCache);
    // Now the server forbids keeping it: the entry goes.
    server.set("private", "Cache-Control: no-store\r\n");
    // The server has no ETag any more, so the validator sent can't match and a full answer
    // arrives, whose no-store removes the old entry.
    EXPECT_EQ(get(server.url()).body, "private");
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(HttpCacheTest, EntriesAreNamedByHashAndWrittenWhole)
{
    server.set("tile", "Cache-Control: max-age=3600\r\n");
    get(server.url("/tile?T=1&X=2"));
    get(server.url("/tile?T=1&X=3"));
    const QStringList names = files();
    ASSERT_EQ(names.size(), 2); // no temporary file left beside them
    // The name has to match from start to end, so nothing of the address shows in it.
    for (const QString& name : names)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}\\.entry$")).match(name).hasMatch())
            << name.toStdString();

    // A damaged entry is dropped and fetched again.
    QFile damaged(dir.filePath(names[0]));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // Which address names[0] belongs to depends on the hashes, so both are fetched below. One is
    // intact and still fresh, the other must be asked for again: 2 + 1 = 3 requests.
    ASSERT_TRUE(damaged.resize(damaged.size() / 2));
    damaged.close();
    EXPECT_EQ(get(server.url("/tile?T=1&X=2")).body, "tile");
    EXPECT_EQ(get(server.url("/tile?T=1&X=3")).body, "tile");
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(HttpCacheTest, TheLeastRecentlyUsedEntriesGoBeyondTheBound)
{
    // Three bodies of 1000 bytes fit into 3500 with some room for what is stored beside them; a
    // fourth makes at least 4000, so one entry has to go.
    auto bounded = std::make_shared<HttpCache>(dir.path(), 3500);
    const CachedAnswer answer{QByteArray(1000, 'x'), "\"e\"", {}, 0};
    // Entries stored within the same moment could share a time stamp and leave the order open.
    // Setting the times by hand, one second apart, fixes it.
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QStringList urls{"http://h/a", "http://h/b", "http://h/c"};
    for (int i = 0; i < urls.size(); ++i) {
        ASSERT_TRUE(bounded->store(urls[i], answer));
        // Last used an hour ago, a before b before c.
        QFile entry(entryPath(urls[i]));
        ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
        ASSERT_TRUE(entry.setFileTime(longAgo.addSecs(i), QFileDevice::FileModificationTime));
    }
    // By file time a is the oldest, so it would go first if find() didn't mark it as used.
    ASSERT_TRUE(bounded->find("http://h/a")); // a is used now: b is the least recently used
    ASSERT_TRUE(bounded->store("http://h/d", answer));
    // The bound holds right after the store, the new entry included.
    EXPECT_LE(bounded->usedBytes(), 3500);
    EXPECT_FALSE(QFile::exists(entryPath("http://h/b")));
    for (const char* kept : {"http://h/a", "http://h/c", "http://h/d"})
        EXPECT_TRUE(QFile::exists(entryPath(kept))) << kept;
    // An entry larger than the whole bound is not kept at all.
    EXPECT_FALSE(bounded->store("http://h/huge", {QByteArray(4000, 'y'), "\"e\"", {}, 0}));
}

// The folder follows XDG_CACHE_HOME, which is pointed at a temporary folder for the check.
TEST(HttpCacheFolder, IsUnderTheUsersCacheFolder)
{
    QTemporaryDir home;
    // The variable belongs to the whole process, so it is put back afterwards for the tests that
    // run later.
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    EXPECT_EQ(HttpCache::userFolder(), home.path() + "/lumora/http");
    if (saved.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", saved);
}

} // namespace
