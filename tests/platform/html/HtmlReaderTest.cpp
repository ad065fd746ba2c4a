// The HTML reader over libxml2: the tree it mends a page into, walked in order.
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/html/HtmlReader.h"

using namespace platform::html;

namespace {

// Writes the walk as a line: "<name a=v>" for an open, "'text'" for a text, "</name>" for a close.
class Transcript : public HtmlVisitor
{
public:
    QStringList steps;
    // Negative means the walk is never stopped; otherwise the step that brings the count to this
    // number answers "stop".
    int stopAfter = -1;

    bool open(const QString& name, const HtmlAttributes& attributes) override
    {
        QString step = '<' + name;
        for (const auto& [key, value] : attributes)
            step += ' ' + key + '=' + value;
        return record(step + '>');
    }
    bool text(const QString& text) override { return record('\'' + text + '\''); }
    bool close(const QString& name) override { return record("</" + name + '>'); }

private:
    // The step is stored before the answer is worked out, so the one that stops the walk is still
    // listed. With stopAfter 3 the first two steps return true and the third returns false.
    bool record(const QString& step)
    {
        steps << step;
        return stopAfter < 0 || steps.size() < stopAfter;
    }
};

struct ReadCase
{
    const char* name;
    QByteArray page;
    QString walk;
};

class HtmlReading : public testing::TestWithParam<ReadCase>
{
};

TEST_P(HtmlReading, MendsThePageIntoMatchedElements)
{
    Transcript transcript;
    EXPECT_TRUE(htmlReader().read(GetParam().page, transcript));
    EXPECT_EQ(transcript.steps.join(QString()).toStdString(), GetParam().walk.toStdString());
}

// The missing html and body elements are supplied, and even an empty br gets a close, so opens and
// closes pair up. A ">" inside a comment or a quoted attribute ends no tag, "&#50;" decodes to
// "2", and the stray byte 0xFF becomes U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Pages, HtmlReading,
    testing::Values(ReadCase{"Plain", "<p>a<br>b</p>", "<html><body><p>'a'<br></br>'b'</p></body></html>"},
                    ReadCase{"CommentsAreLeftOut", "<table><!--</table>--><tr><td>x",
                             "<html><body><table><tr><td>'x'</td></tr></table></body></html>"},
                    ReadCase{"AttributesDecodedAndLowerCase", "<A HREF='q?x=1&amp;y=&#50;' Title=\"</table>\">t</A>",
                             "<html><body><a href=q?x=1&y=2 title=</table>>'t'</a></body></html>"},
                    ReadCase{"UnclosedItemsClosedInOrder", "<ul><li>a<li>b",
                             "<html><body><ul><li>'a'</li><li>'b'</li></ul></body></html>"},
                    ReadCase{"BytesThatAreNotUtf8", "<p>a\xff",
                             QStringLiteral("<html><body><p>'a\uFFFD'</p></body></html>")}),
    [](const auto& info) { return std::string(info.param.name); });

// Stopping makes read() return false, and the three elements still open get no close steps.
TEST(HtmlReader, AVisitorThatSaysStopEndsTheWalk)
{
    Transcript transcript;
    transcript.stopAfter = 3;
    EXPECT_FALSE(htmlReader().read("<p>a</p><p>b</p>", transcript));
    EXPECT_EQ(transcript.steps, QStringList({"<html>", "<body>", "<p>"}));
}

// The number of levels kept is left open: the test asks only that every open has its close and
// that more than 200 of the 12800 levels arrive.
TEST(HtmlReader, ElementsNestedThousandsDeepAreWalkedWithoutRecursion)
{
    Transcript transcript;
    htmlReader().read(QByteArray("<div>").repeated(12800), transcript);
    EXPECT_EQ(transcript.steps.count("<div>"), transcript.steps.count("</div>"));
    EXPECT_GT(transcript.steps.count("<div>"), 200);
}

} // namespace
