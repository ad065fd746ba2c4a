/*
 * Runs the print loop against a RecordingTarget, which keeps text lines and pictures with their
 * page and position, so results can be compared as numbers. LoopRun carries the settings and the
 * list; its layout feeds a PageRunner, which hands out items, draws them and closes the document.
 * The last tests call the caption and error report functions directly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PrintFixtures.h"
#include "printing/engine/Captions.h"
#include "printing/engine/ErrorReport.h"
#include "printing/engine/PageRunner.h"
#include "printing/engine/RecordingTarget.h"
#include "printing/layout/PrintError.h"
#include "printing/list/PrintList.h"

using namespace printing;

namespace {

// Set values and list before calling layout() or run(): both read them at the moment of the call.
// What was drawn is then found in target.
struct LoopRun
{
    RecordingTarget target;
    PrintValues values;
    PrintList list;

    PageLayout layout()
    {
        const GridRequest request{values.columns,   values.rows,   values.imageWidth,        values.imageHeight,
                                  values.columnGap, values.rowGap, values.reserveCaptionLine};
        // Fixed heights of 20 keep the layout independent of real font measurements.
        const LayoutTextHeights texts{20, 20, 20, 20};
        return LayOutPages(SizeGrid(request, target.metrics(), texts), request, list.listCount(), target.metrics(),
                           texts);
    }
    // The loop's steps in one go, each item's file read here.
    void run()
    {
        // Empty hooks: nothing can stop this run and no progress is reported.
        PageRunner pages(target, values, layout(), list.items(), {});
        while (const auto item = pages.next())
            pages.draw(*item, ReadPageItemFiles(*item, values));
        // finish() has to follow the last draw, as it writes the closing block of the last page
        // and ends the document.
        pages.finish();
    }
    // Matches the whole text and keeps the recorded order, so at(0) is the earliest such line.
    QList<RecordingTarget::Line> linesWith(const QString& text) const
    {
        QList<RecordingTarget::Line> found;
        for (const auto& line : target.lines)
            if (line.text == text)
                found << line;
        return found;
    }
};

TEST(PageRunner, PageEndBlockPlacesNumberFootersAndHeadersByTheTextHeights)
{
    LoopRun r;
    r.values.columns = 3;
    r.values.rows = 2;
    // With pictures off, the invented paths below cause no file-not-found error.
    r.values.drawImages = 0;
    r.values.pageNumbers = true;
    r.values.footerText = "Foot";
    r.values.showFooter = true;
    r.values.copyrightText = "(c)";
    r.values.showCopyright = false;
    r.values.headerText = "Head";
    r.values.showHeader = true;
    r.values.header2Text = "Sub";
    r.values.showHeader2 = true;
    r.values.headerFontSize = 0; // gives 12: a recorded height of 24
    // Seven items on 3 x 2 = 6 cells need a second page, hence "of 2" in the numbers.
    for (int i = 0; i < 7; ++i)
        r.list.addItem(QStringLiteral("/none/p%1.txt").arg(i));
    r.run();
    const auto numbers = r.linesWith("Page 1 of 2") + r.linesWith("Page 2 of 2");
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers[0].page, 0);
    EXPECT_EQ(numbers[1].page, 1);
    EXPECT_DOUBLE_EQ(numbers[0].y, 6300 - 20);              // Times New Roman 10
    // "Page 1 of 2" has 11 characters recorded at 10 wide each, 110 in all, so x is 4690 / 2 =
    // 2345.
    EXPECT_DOUBLE_EQ(numbers[0].x, (4800 - 10.0 * 11) / 2); // centred
    EXPECT_EQ(numbers[0].font, (TargetFont{"Times New Roman", 10, false, false}));
    // Three lines of 24 up from the bottom edge: 6300 - 72 = 6228. The header font size sets this
    // distance too.
    EXPECT_DOUBLE_EQ(r.linesWith("Foot").at(0).y, 6300 - 3 * 24);
    EXPECT_DOUBLE_EQ(r.linesWith("Head").at(0).y, 0);
    EXPECT_DOUBLE_EQ(r.linesWith("Sub").at(0).y, 24);
    EXPECT_TRUE(r.linesWith("(c)").isEmpty()); // its flag is off: an empty line instead
    EXPECT_TRUE(r.target.ended);
}

TEST(PageRunner, StoppedWhileAFinishedPageShowsItTurnsNoSheetAndLeavesTheDocumentOpen)
{
    LoopRun r;
    r.values.columns = 2;
    r.values.rows = 1;
    r.values.drawImages = 0;
    r.values.pageNumbers = true;
    for (int i = 0; i < 5; ++i)
        r.list.addItem(QStringLiteral("/none/p%1.txt").arg(i));
    PageHooks hooks;
    // Turns false as soon as page 1 has its number, which is while that page is being closed. The
    // lambda must capture r by reference to see lines recorded after it was made. Five items at
    // two a page give the 3.
    hooks.proceed = [&r] { return r.linesWith("Page 1 of 3").isEmpty(); };
    QList<int> drawn;
    hooks.progress = [&drawn](int items) { drawn << items; };
    PageRunner pages(r.target, r.values, r.layout(), r.list.items(), hooks);
    while (const auto item = pages.next())
        if (!pages.draw(*item, ReadPageItemFiles(*item, r.values)))
            break;
    // After a stop, finish() returns false and leaves the target unended.
    EXPECT_FALSE(pages.finish());
    EXPECT_TRUE(pages.stopped());
    EXPECT_EQ(drawn, (QList<int>{1, 2})); // item 2 begins page 2 and is not drawn
    EXPECT_EQ(r.target.pageIndex, 0);
    EXPECT_FALSE(r.target.ended);
    EXPECT_TRUE(r.linesWith("Page 2 of 3").isEmpty());
}

TEST(PageRunner, EmptyListPrintsOnlyTheClosingBlockAsPageZeroOfZero)
{
    LoopRun r;
    r.values.columns = 2;
    r.values.rows = 2;
    r.values.pageNumbers = true;
    r.run();
    // next() yields nothing for an empty list, so this line can only come from finish().
    EXPECT_EQ(r.linesWith("Page 0 of 0").size(), 1);
    EXPECT_TRUE(r.target.pictures.isEmpty());
}

TEST(PageRunner, SettingsAndAlbumFilesLeaveTheirCellEmptyButCount)
{
    QTemporaryDir dir;
    LoopRun r;
    r.values.columns = 2;
    r.values.rows = 1;
    r.values.captionKind = 3;
    // The two middle files are never written to disk, yet they raise no error 53 as a missing
    // photo does. The capital IFL is recognised as well.
    r.list.setItems({writeSolidPhoto(QDir(dir.path()), 0), dir.filePath("set.ly2"), dir.filePath("album.IFL"),
                     writeSolidPhoto(QDir(dir.path()), 1)});
    r.run();
    ASSERT_EQ(r.target.pictures.size(), 2);
    EXPECT_EQ(r.target.pictures[0].page, 0);
    EXPECT_EQ(r.target.pictures[1].page, 1);            // item 3: second page, second cell
    EXPECT_GE(r.target.pictures[1].where.left(), 2400); // the second column
    EXPECT_EQ(r.linesWith("photo1.jpg").size(), 1);
    EXPECT_TRUE(r.linesWith("set.ly2").isEmpty());
    // Pictures were decoded at the size they are drawn, not at the photo's own size.
    EXPECT_LE(r.target.pictures[0].pictureSize.width(), 400);
}

TEST(PageRunner, AMissingPhotoRaisesFileNotFoundAfterTheCellsBeforeIt)
{
    QTemporaryDir dir;
    LoopRun r;
    r.values.columns = 2;
    r.values.rows = 2;
    r.list.setItems({writeSolidPhoto(QDir(dir.path()), 0), dir.filePath("gone.jpg")});
    try {
        r.run();
        FAIL() << "no error";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.number, 53);
    }
    // The picture drawn before the error stays on the target; nothing is rolled back.
    EXPECT_EQ(r.target.pictures.size(), 1);
}

TEST(Captions, KindsReadRealMetadataAndFallBack)
{
    QTemporaryDir dir;
    const QString tagged = writeSolidPhoto(QDir(dir.path()), 0, "tagged.jpg");
    // The description holds one "name = value" pair per line, split by CR LF, which is what kinds
    // 1 and 2 search.
    ASSERT_TRUE(exiftoolWrite(
        tagged, {"-ImageDescription=place = Rome\r\nWho = Ann", "-DateTimeOriginal=2003:07:04 15:05:09"}));
    const QString plain = writeSolidPhoto(QDir(dir.path()), 1, "plain.jpg");
    struct Case
    {
        float kind;
        QString text;
        bool on;
        QString path;
        QString expected;
    };
    // Names match without regard to case: "PLACE" finds "place". Kind 2 writes the name as asked
    // for, not as stored, giving "Place = Rome". Kinds 0 and 2 give nothing with the flag off,
    // while 3 and 5 ignore that it is off. Kinds 4 and 7 give an empty caption even with text and
    // flag set.
    const Case cases[] = {
        {0, "Hello", true, tagged, "Hello"},
        {0, "Hello", false, tagged, ""},
        {1, "PLACE", true, tagged, "Rome"},
        {2, "Place", true, tagged, "Place = Rome"},
        {2, "Place", true, plain, ""},
        {2, "Place", false, tagged, ""},
        {3, "", false, tagged, "tagged.jpg"},
        {4, "Hello", true, tagged, ""},
        {5, "", false, tagged, "Jul 04,2003  3:05:09 PM"},
        {7, "Hello", true, tagged, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionText(c.kind, c.text, c.on, c.path), c.expected) << c.kind << " " << c.text.toStdString();
    // No date of taking: the file's own date.
    EXPECT_FALSE(CaptionText(5, "", false, plain).isEmpty());
    // No tagged.dic exists in the folder: the result is an empty string, not an exception.
    EXPECT_EQ(ReadImageKeyword(dir.filePath("tagged.dic"), "Place"), "");
}

TEST(ErrorReport, LinesAsTheUserReadsThem)
{
    const PrintError error{53, "File not found", "LumoraExplorer"};
    // Labels are padded so the values line up in one column, and no line break follows the last
    // line.
    EXPECT_EQ(ErrorReportText(error, "https://x.example/"),
              "There was an error during printing\r\n"
              "Error number:       53\r\n"
              "Error description:  File not found\r\n"
              "Error source:       LumoraExplorer\r\n"
              "Please report this error to Technical Support https://x.example/");
}

} // namespace
