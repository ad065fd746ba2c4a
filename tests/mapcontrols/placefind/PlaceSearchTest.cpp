// The place-search request address and the reading of answer pages.
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "mapcontrols/placefind/PlaceSearch.h"

using namespace mapcontrols::placefind;

// The limit is the caller's, which applies when the text brings none. The expected address is
// compared byte for byte.
struct UrlCase
{
    const char* name;
    QByteArray base;
    QByteArray text;
    qint32 limit;
    QByteArray expected;
};

class SearchUrls : public testing::TestWithParam<UrlCase>
{
};

TEST_P(SearchUrls, AreBuiltExactly)
{
    const UrlCase& c = GetParam();
    EXPECT_EQ(BuildSearchUrl(c.base, c.text, c.limit), c.expected);
}

// These cases pin the rewriting rules. Both kinds of quote become "*" and a typed "*" becomes "%",
// so "Bear*" in double quotes goes out as *Bear%*. A lower-case "limit" in the text keeps the
// caller's limit from being added, even with no number after it. A number above 5000 is replaced
// by 5000 and what follows it is dropped: "limit 9000 order by x" ends as "limit 5000". Upper-case
// LIMIT does not count, so " limit 7" is still appended. Empty text gives an empty address, not
// one with an empty search.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchUrls,
    testing::Values(UrlCase{"QuotesAndWildcards", "http://h", "fstate like '%'", 5000,
                            "http://h/gnissearch2.php?search=fstate%20like%20*%*%20limit%205000"},
                    UrlCase{"DoubleQuotesAndAsterisks", "http://h", "fname like \"Bear*\"", 20,
                            "http://h/gnissearch2.php?search=fname%20like%20*Bear%*%20limit%2020"},
                    UrlCase{"OwnLimitKept", "http://h", "fstate='PA' limit 100", 5000,
                            "http://h/gnissearch2.php?search=fstate=*PA*%20limit%20100"},
                    UrlCase{"OwnLimitCutTo5000", "http://h", "fstate='PA' limit 9000 order by x", 10,
                            "http://h/gnissearch2.php?search=fstate=*PA*%20limit%205000"},
                    UrlCase{"OwnLimitExactly5000", "http://h", "x limit 5000", 10,
                            "http://h/gnissearch2.php?search=x%20limit%205000"},
                    UrlCase{"UpperCaseLimitIsNotOne", "http://h", "x LIMIT 9000", 7,
                            "http://h/gnissearch2.php?search=x%20LIMIT%209000%20limit%207"},
                    UrlCase{"LimitAtTheVeryEnd", "http://h", "x limit", 7, "http://h/gnissearch2.php?search=x%20limit"},
                    UrlCase{"LimitWithoutNumber", "http://h", "x limit abc", 7,
                            "http://h/gnissearch2.php?search=x%20limit%20abc"},
                    UrlCase{"ZeroLimit", "http://h", "a", 0, "http://h/gnissearch2.php?search=a%20limit%200"},
                    UrlCase{"PercentGoesRaw", "http://h", "fname like '%Bear%'", 5,
                            "http://h/gnissearch2.php?search=fname%20like%20*%Bear%*%20limit%205"},
                    UrlCase{"SeparatorsEncoded", "http://h", "fname like 'Smith & Jones#1+2'", 5,
                            "http://h/gnissearch2.php?search=fname%20like%20*Smith%20%26%20Jones%231%2B2*%20limit%205"},
                    UrlCase{"ControlAndHighBytesEncoded", "http://h", "a\r\nb\xE9", 5,
                            "http://h/gnissearch2.php?search=a%0D%0Ab%E9%20limit%205"},
                    UrlCase{"EmptyText", "http://h", "", 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The query builder's comparisons go out as they are: a query parser splits only at "&"
// and at the first "=", so the whole clause reaches the service as its one search value.
TEST(SearchUrls, ComparisonsReachTheServiceAsOneSearchValue)
{
    const QByteArray url
        = BuildSearchUrl("http://127.0.0.1:8080", "lat > 40.1 and lat < 40.5 AND (ftype = 'Stream')", 0);
    // Parsing the address as a query shows what a service would receive, which the byte
    // comparisons above do not.
    const QUrlQuery query(QUrl(QString::fromLatin1(url)));
    ASSERT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded),
              QStringLiteral("lat > 40.1 and lat < 40.5 AND (ftype = *Stream*) limit 0"));
}

// The word is looked for in the whole address, host name included: "limits.example" contains
// "limit", so the caller's 10 is not appended.
TEST(SearchUrls, ReadTheLimitWordInTheBaseToo)
{
    EXPECT_EQ(BuildSearchUrl("http://limits.example", "a", 10), "http://limits.example/gnissearch2.php?search=a");
}

struct CountCase
{
    QByteArray page;
    qint32 count;
};

class ResultCounts : public testing::TestWithParam<CountCase>
{
};

TEST_P(ResultCounts, AreReadAfterTheFirstBracket)
{
    EXPECT_EQ(ReadResultCount(GetParam().page), GetParam().count);
}

// Reading starts after the first "[", skips a blank and stops at the first byte that is no digit,
// so "[12[34]" gives 12. At most nine digits are taken, which keeps the value within 32 bits:
// 1234567890123 becomes 123456789. A sign, a letter or the end of the page gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, ResultCounts,
                         testing::Values(CountCase{"[0]\n", 0}, CountCase{"[2]\nheader\n", 2},
                                         CountCase{"found [17] places", 17}, CountCase{"no bracket", 0},
                                         CountCase{"[12[34]", 12}, CountCase{"[1234567890123]", 123456789},
                                         CountCase{"[-4]", 0}, CountCase{"[x]", 0}, CountCase{"[", 0},
                                         CountCase{"[ 5]", 5}));

namespace {

const QByteArray kTwoRecords
    = "[2]\r\n"
      "state|name|class|county|lat|lon|elev|cell\r\n"
      "NH|Mount Washington, Summit|Summit|Coos|44.2705556|-71.3038889|6288|Mount Washington\r\n"
      "PA|Pittsburgh, City of|Civil|Allegheny|40.4406248|-79.9958864|1223|Pittsburgh West\r\n";

} // namespace

// The comma in a name is removed without a replacement; the blank after it stays and parts the
// words.
TEST(ResultPages, GiveTheirRecordsFieldByField)
{
    const auto records = ParseResultPage(kTwoRecords);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].state, "NH");
    EXPECT_EQ(records[0].name, "Mount Washington Summit");
    EXPECT_EQ(records[0].type, "Summit");
    EXPECT_EQ(records[0].county, "Coos");
    EXPECT_DOUBLE_EQ(records[0].latitude, 44.2705556);
    EXPECT_DOUBLE_EQ(records[0].longitude, -71.3038889);
    EXPECT_EQ(records[0].elevation, 6288);
    EXPECT_EQ(records[0].topo, "Mount Washington"); // the CR LF line end is not part of it
    EXPECT_EQ(records[1].topo, "Pittsburgh West");
    EXPECT_EQ(records[1].name, "Pittsburgh City of");
}

struct PageCase
{
    const char* name;
    QByteArray page;
    size_t records;
};

class ResultPageShapes : public testing::TestWithParam<PageCase>
{
};

TEST_P(ResultPageShapes, GiveWhatTheyHold)
{
    EXPECT_EQ(ParseResultPage(GetParam().page).size(), GetParam().records);
}

// The count is an upper bound, not a promise: [5] with one record gives 1, and so does a huge
// count stop at the two lines present. Empty lines are skipped and do not use up the count. A
// damaged line ends the reading, so the good VT line behind it is not returned. The NUL page is
// built with an explicit length of 44, as the constructor would otherwise stop at the NUL itself;
// the 28 bytes before it hold the one record expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultPageShapes,
    testing::Values(
        PageCase{"CountZero", "[0]\nheader\nNH|a|b|c|1|2|3|d\n", 0},
        PageCase{"EmptyLinesNotCounted", "[2]\n\n\nheader\n\nNH|a|b|c|1|2|3|d\n\n\nVT|e|f|g|4|5|6|h\n", 2},
        PageCase{"CrLfEmptyLinesNotCounted", "[2]\r\nheader\r\n\r\nNH|a|b|c|1|2|3|d\r\n", 1},
        PageCase{"FewerLinesThanCounted", "[5]\nheader\nNH|a|b|c|1|2|3|d\n", 1},
        PageCase{"HugeCountFewLines", "[999999999]\nheader\nNH|a|b|c|1|2|3|d\nVT|e|f|g|4|5|6|h\n", 2},
        PageCase{"DamagedLineEndsTheRecords", "[3]\nheader\nNH|a|b|c|1|2|3|d\nbroken|line\nVT|e|f|g|4|5|6|h\n", 1},
        PageCase{"OnlyOneLine", "[2]", 0},
        PageCase{"HtmlErrorPage", "<html><body><h1>500 Internal Server Error</h1></body></html>", 0},
        PageCase{"NulEndsThePage", QByteArray("[2]\nheader\nNH|a|b|c|1|2|3|d\n\0VT|e|f|g|4|5|6|h\n", 44), 1},
        PageCase{"NoRecordLineAtAll", "[1]\nheader\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Text that is too long is cut, not refused: the state to 2 bytes, name, type and county to 79,
// the topo field to 80. An elevation too large for 32 bits stops at 2147483647 instead of wrapping
// round.
TEST(ResultPages, CutEveryFieldToItsSlot)
{
    const QByteArray longText(200, 'x');
    const auto record = ParseFeatureRecord("NHX|" + longText + "|" + longText + "|" + longText + "|1.5|2.5|"
                                           + "12345678901234567890123|" + longText + "|more");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state, "NH");
    EXPECT_EQ(record->name.size(), 79);
    EXPECT_EQ(record->type.size(), 79);
    EXPECT_EQ(record->county.size(), 79);
    EXPECT_EQ(record->topo.size(), 80);
    EXPECT_EQ(record->elevation, 2147483647);
    // The seventh bar decides. With it the last field may be empty and the line is a record;
    // without it the line has seven fields and is refused.
    const auto emptyTopo = ParseFeatureRecord("NH|a|b|c|1|2|3|");
    ASSERT_TRUE(emptyTopo);
    EXPECT_TRUE(emptyTopo->topo.isEmpty());
    EXPECT_FALSE(ParseFeatureRecord("NH|a|b|c|1|2|3"));
}

// The fetch is passed in as a function, so this runs without a network. The stub keeps the address
// it was given and returns a fixed page.
TEST(PlaceSearchRun, FetchesTheAddressItBuilt)
{
    QByteArray asked;
    const auto records
        = RunPlaceSearch("http://h", "fstate='NH'", 3, [&](const QByteArray& address, const CancelCheck&) {
              asked = address;
              return std::optional<QByteArray>(kTwoRecords);
          });
    EXPECT_EQ(asked, "http://h/gnissearch2.php?search=fstate=*NH*%20limit%203");
    EXPECT_EQ(records.size(), 2u);
    // A fetch that gives nothing ends in an empty list, the same result as a page without records.
    EXPECT_TRUE(RunPlaceSearch("http://h", "x", 3, [](const QByteArray&, const CancelCheck&) {
                    return std::optional<QByteArray>();
                }).empty());
}
