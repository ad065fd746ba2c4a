// Census pages: what of an HTML answer reaches the window (its safe subset), the pages that
// would hold the window, and a real answer with its map.
#include <QElapsedTimer>
#include <QFile>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "CensusFixtures.h"
#include "FakeHttpServer.h"
#include "trailbook/census/CensusViewer.h"
#include "trailbook/census/PageBounds.h"
#include "trailbook/census/PageSubset.h"

using namespace trailbook;
using namespace trailbook::census;
using namespace censustest;

namespace {

struct SubsetCase
{
    const char* name;
    QByteArray page;
    QString written; // with every picture as its placeholder
};

class SafeSubset : public testing::TestWithParam<SubsetCase>
{
};

TEST_P(SafeSubset, KeepsOnlyTheSafeElementsAndAttributes)
{
    QString refused;
    const SafePage page = ReadSafePage(GetParam().page, {}, &refused);
    EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
    EXPECT_EQ(WriteSafePage(page, {}, {}).toStdString(), GetParam().written.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SafeSubset,
    testing::Values(
        SubsetCase{"NoStyleOrClass", "<p style=\"line-height:99999999%\" class=c>a<br>b</p>", "<p>a<br>b</p>"},
        SubsetCase{"NoHeadScriptOrStyle",
                   "<head><title>T</title><style>p{}</style></head><h1 id=x>H</h1><script>go()</script>", "<h1>H</h1>"},
        SubsetCase{"LinksKeepOnlyTheirAddress", "<p><a href=\"x?a=1&amp;b=2\" onclick=\"go()\" title=t>l</a>",
                   "<p><a href=\"x?a=1&amp;b=2\">l</a></p>"},
        SubsetCase{"SpansClamped", "<table><tr><td colspan=100000 rowspan=\"0\">x<th colspan=2%>y</table>",
                   "<table><tr><td colspan=\"4\" rowspan=\"1\">x</td><th>y</th></tr></table>"},
        SubsetCase{"OtherTagsGiveUpTheirTagsOnly", "<p><font size=99><span style=\"x\">t</span></font> &lt;u&gt;",
                   "<p>t &lt;u&gt;</p>"},
        SubsetCase{"CellsAndItemsOutOfPlace", "<td>a</td><li>b<dd>c", "abc"},
        SubsetCase{"PicturesSizedWithinTheBounds", "<img src=m.png width=100000 height=20 alt=\"Map\"><img src=x.png>",
                   "[picture not shown: Map][picture not shown]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SafeSubset, PicturesAreEverySourceOfAnImage)
{
    QString refused;
    const SafePage page = ReadSafePage("<p><IMG SRC=\"a.png\" alt=x><img alt='y' src='/b c.png'/>"
                                       "<img\tsrc=c.gif><img data-src=\"no.png\"><image src=no.png>"
                                       "<!-- <img src=no.png> --><img src=\"q.png?x=1&amp;y=&#50;&#x33;\"></p>",
                                       {}, &refused);
    EXPECT_EQ(page.pictureNames(), QStringList({"a.png", "/b c.png", "c.gif", "q.png?x=1&y=23"}));
}

// Hostile replies and the largest pages the bounds let through: the viewer shows each or
// refuses it with a message while the window goes on answering, within a memory bound.
struct HostileCase
{
    const char* name;
    std::function<QByteArray()> body;
    const char* contentType;
    CensusPage::Kind shown;
    const char* message; // in the refusal
};

QByteArray nestedTables(int depth, const QByteArray& inner = "x")
{
    return "<html><body>" + QByteArray("<table><tr><td>").repeated(depth) + inner
        + QByteArray("</td></tr></table>").repeated(depth) + "</body></html>";
}

QByteArray inBody(const QByteArray& content)
{
    return "<html><body>" + content + "</body></html>";
}

// As many tables as the bounds allow, nested as deep as they allow, with as many cells, one
// a row spanning as many columns and rows as allowed (the costliest shape), and paragraphs of
// the longest text allowed, all on one line.
QByteArray largestAllowedTables()
{
    const census::PageBounds bounds;
    const int nests = bounds.maxTables / bounds.maxTableDepth;
    const int cellsEach = (bounds.maxCells - nests * (bounds.maxTableDepth - 1)) / nests;
    const QByteArray row = "<tr><td colspan=\"" + QByteArray::number(bounds.maxColumnSpan) + "\" rowspan=\""
        + QByteArray::number(bounds.maxRowSpan) + "\">cell text</td></tr>";
    const QByteArray flat = "<table>" + row.repeated(cellsEach) + "</table>";
    const QByteArray nested = nestedTables(bounds.maxTableDepth - 1, flat).mid(12).chopped(14); // no <body>
    QByteArray page = "<html><body>" + nested.repeated(nests);
    const QByteArray paragraph
        = "<p>" + QByteArray("words of the page ").repeated(bounds.maxTextPerElement / 18) + "</p>";
    while (page.size() + paragraph.size() + 14 <= bounds.maxBytes)
        page += paragraph;
    return page + "</body></html>";
}

// As many elements as the bounds allow, in lists nested as deep as they allow.
QByteArray largestAllowedLists()
{
    const census::PageBounds bounds;
    const int levels = (bounds.maxDepth - 2) / 2; // below <html><body>
    const QByteArray nest
        = QByteArray("<ul><li>item text").repeated(levels) + QByteArray("</li></ul>").repeated(levels);
    return inBody(nest.repeated(bounds.maxElements / (2 * levels)));
}

const HostileCase kHostileCases[] = {
    {"TwentyTwoNestedTables", [] { return nestedTables(22); }, "text/html", CensusPage::Kind::Text, "nests tables"},
    {"TableEndsInComments", [] { return inBody(QByteArray("<table><tr><td><!--</table>-->").repeated(22) + "x"); },
     "text/html", CensusPage::Kind::Text, "nests tables more than 3 deep"},
    {"TableEndsInATitle", [] { return inBody(QByteArray("<table><tr><td><a title=\"</table>\">").repeated(22) + "x"); },
     "text/html", CensusPage::Kind::Text, "nests tables more than 3 deep"},
    // Qt's own reader nests a table in the last cell for each bare cell closed by a row's end
    {"BareCells", [] { return inBody(("<td>" + QByteArray("cell text ").repeated(8) + "</tr>").repeated(19)); },
     "text/html", CensusPage::Kind::Html, nullptr},
    {"TallLines", [] { return QByteArray("<p style=\"line-height:99999999%\">a<br>a<br>a<br>a</p>"); }, "text/html",
     CensusPage::Kind::Html, nullptr},
    {"WideMargins",
     [] { return QByteArray("<p style=\"margin-top:30000px;margin-bottom:30000px\">a</p>").repeated(1000); },
     "text/html", CensusPage::Kind::Html, nullptr},
    {"WideSpans",
     [] { return "<table>" + QByteArray("<tr><td colspan=\"100000\">x</td></tr>").repeated(500) + "</table>"; },
     "text/html", CensusPage::Kind::Text, "cells"},
    {"UnclosedLists", [] { return QByteArray("<ul><li>").repeated(7900); }, "text/html", CensusPage::Kind::Text,
     "nests elements more than"},
    {"UnclosedDefinitions", [] { return QByteArray("<dl><dd>").repeated(7900); }, "text/html", CensusPage::Kind::Text,
     "nests elements more than"},
    {"NestedDivisions", [] { return QByteArray("<div>").repeated(12800); }, "text/html", CensusPage::Kind::Text,
     "nests elements more than"},
    {"DeeplyNested660KB", [] { return QByteArray("<table><tr><td>").repeated(44000); }, "text/html",
     CensusPage::Kind::Text, "longer than"},
    {"SixteenMegabytesOnOneLine", [] { return QByteArray("census map words ").repeated(940000); }, "text/html",
     CensusPage::Kind::Text, "longer than"},
    {"SixteenMegabytesOfPlainText", [] { return QByteArray("census map words ").repeated(940000); }, "text/plain",
     CensusPage::Kind::Text, "longer than"},
    {"LargestAllowedTables", largestAllowedTables, "text/html", CensusPage::Kind::Html, nullptr},
    {"LargestAllowedLists", largestAllowedLists, "text/html", CensusPage::Kind::Html, nullptr},
};

class HostileReplies : public testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileReplies, AreShownOrRefusedWhileTheWindowAnswers)
{
    const HostileCase& c = GetParam();
    const QByteArray body = c.body();
    // Sorted on the job: a page past the bounds never reaches the window's thread.
    const CensusPage sorted = ClassifyCensusAnswer(true, 200, c.contentType, body, {});
    ASSERT_EQ(sorted.kind, c.shown) << sorted.text.left(200).toStdString();
    ASSERT_TRUE(!c.message || sorted.text.contains(QLatin1String(c.message))) << sorted.text.left(200).toStdString();
    const QByteArray reply = FakeHttpServer::page(200, body, c.contentType); // made before the timing
    CensusViewer viewer;
    viewer.resize(500, 400);
    viewer.show();
    QElapsedTimer shown;
    shown.start();
    waitUntil([&] { return shown.elapsed() > 100; }, 1000); // its first paint, fonts loaded
    // The longest the window's thread went without running its timer, from the request until
    // a while after the page was shown (painted, and laid out as far as Qt defers it).
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    sinceTick.start();
    ticker.start(10);
    const qint64 grew = showAnswer(viewer, reply);
    QElapsedTimer after;
    after.start();
    waitUntil([&] { return after.elapsed() > 300; }, 1000);
    ticker.stop();
    EXPECT_EQ(viewer.page().kind, c.shown) << viewer.page().text.left(200).toStdString();
    if (c.message) {
        EXPECT_TRUE(viewer.page().text.contains(QLatin1String(c.message))) << viewer.page().text.toStdString();
    }
    RecordProperty("longestWaitMs", int(longestGap));
    RecordProperty("memoryGrowthMB", int(grew));
    EXPECT_LT(longestGap, 500) << "milliseconds the window did not answer";
    ASSERT_GE(grew, 0) << "the kernel's peak memory cannot be reset here";
    EXPECT_LT(grew, 200) << "megabytes held for the page";
}

INSTANTIATE_TEST_SUITE_P(Replies, HostileReplies, testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

QByteArray storedAnswer()
{
    QFile file(QStringLiteral(LUMORA_TEST_DATA_DIR "/trailbook/census-answer.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// An answer as the census service writes one, its map on the service's host and its legend
// picture gone: the map and the words are shown, the legend's place says it is missing, and
// nothing of the head, the script, the style or the form is.
TEST(CensusPages, AStoredAnswerShowsItsMapAndTextAndMarksAPictureNotShown)
{
    const QByteArray map = png(Qt::green, {46, 36});
    FakeHttpServer server([&](const FakeHttpServer::Request& request) {
        if (request.target.startsWith("/cgi-bin/mapgen"))
            return FakeHttpServer::Reply{FakeHttpServer::page(200, storedAnswer(), "text/html; charset=utf-8")};
        if (request.target.startsWith("/cgi-bin/mapimage?lon=-80.01096&lat=40.44162"))
            return FakeHttpServer::Reply{FakeHttpServer::page(200, map, "image/png")};
        return FakeHttpServer::Reply{FakeHttpServer::page(404, "not here")};
    });
    ShownCensusWindow census(server);
    ASSERT_TRUE(census.finished());
    const FormTigerMap& window = census.window;
    ASSERT_EQ(window.viewer()->page().kind, CensusPage::Kind::Html) << window.viewer()->page().text.toStdString();
    EXPECT_EQ(window.viewer()->page().images.size(), 1);

    auto* browser = window.viewer()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    const QString text = browser->toPlainText();
    for (const char* shown : {"TIGER Map Service", "Pittsburgh", "Scale 1:24,000", "Map centred on 40.44162 N",
                              "TIGER/Line\u00AE files", "Zoom in", "Zoom out", "[picture not shown: Red star]"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " in " << text.toStdString();
    for (const char* hidden : {"Service - Map", "zoomIn", "font-family", "Roads", "mapgen 2.1"})
        EXPECT_FALSE(text.contains(QLatin1String(hidden))) << hidden << " in " << text.toStdString();
    const QImage painted = browser->viewport()->grab().toImage();
    EXPECT_GT(countPixels(painted, qRgb(0, 255, 0)), 200 * 150) << "the map, drawn at the page's size";
}

} // namespace
