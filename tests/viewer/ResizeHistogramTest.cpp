// The Resize window's rules (ranges, aspect lock, input errors, results) through its model
// and its widgets, and the Image Histogram window's counts and lines.
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/MessageBoxes.h"
#include "viewer/histogram/HistogramDialog.h"
#include "viewer/resize/ResizeDialog.h"

namespace {

using namespace viewer;

// The size goes in twice, as both pairs of the proposal, so a model set up from it starts at the
// picture's own width and height.
ResizeProposal Picture(int w, int h, bool twoColours = false)
{
    return ResizeProposal{w, h, w, h, twoColours};
}

TEST(ResizeDialogModel, RangesAndTheRatio)
{
    const struct
    {
        int w, h;
        QString typed;
        // Follows the width bar's 16384 by the picture's ratio, rounded and capped at 32767: 800 x
        // 600 gives 16384 x 600 / 800 = 12288, while 1000 x 3000 would give 49152 and so stops at
        // the cap.
        int heightMax;
        int width, height; // after typing
    } cases[] = {
        {800, 600, "400", 12288, 400, 300},
        {1000, 3000, "100", 32767, 100, 300},
        {3, 2, "5", 10923, 4, 3},  // [5 x 2 / 3] = 3, which corrects the width once: [3 x 3 / 2] = [4.5] = 4
        {6, 1, "15", 2731, 12, 2}, // [15 x 1 / 6] = [2.5] = 2, and the width follows: [6 x 2 / 1] = 12
        {800, 600, " 400.4 ", 12288, 400, 300},
        {800, 600, "20000", 12288, 800, 600}, // outside the bar: nothing moves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ResizeDialogModel model;
        model.InitTheForm(0, Picture(c.w, c.h));
        EXPECT_EQ(model.heightMaximum(), c.heightMax);
        EXPECT_EQ(model.width(), c.w);
        EXPECT_EQ(model.height(), c.h);
        // True means the text was taken as a number, not that it was applied: "20000" also returns
        // true, yet leaves both sizes as they were.
        EXPECT_TRUE(model.typeWidth(c.typed));
        EXPECT_EQ(model.width(), c.width);
        EXPECT_EQ(model.height(), c.height);
    }
}

TEST(ResizeDialogModel, HalvesRoundToEven)
{
    // The two values together pin the rule down: rounding halves up would give 3 and 4, cutting
    // them off 2 and 3.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    ResizeDialogModel model;
    model.InitTheForm(0, Picture(6, 1));
    model.typeWidth("15");
    EXPECT_EQ(model.height(), 2) << "[2.5] = 2";
}

TEST(ResizeDialogModel, InputErrorsAndOkay)
{
    ResizeDialogModel model;
    model.InitTheForm(0, Picture(800, 600));
    // A number can be refused as well as plain text: 40000 fails here, although 20000, also beyond
    // the bar, is accepted further down.
    for (const char* bad : {"40000", "abc", "-", "1e9"})
        EXPECT_FALSE(model.typeWidth(bad)) << bad;
    EXPECT_EQ(model.width(), 800) << "the bar keeps its value";
    // The outcome depends on the text last typed, not on the bar: the width is still a valid 800,
    // but the refused "1e9" blocks the confirmation.
    EXPECT_EQ(model.okay(), ResizeDialogModel::OkOutcome::InputError);
    model.typeWidth("20000");
    EXPECT_EQ(model.okay(), ResizeDialogModel::OkOutcome::Nothing) << "beyond the bar: Okay does nothing";
    // An empty box is neither an error nor a size, so it ends like a number beyond the bar.
    model.typeWidth("");
    EXPECT_EQ(model.okay(), ResizeDialogModel::OkOutcome::Nothing);
    model.typeWidth("400");
    model.setType(ResizeDialogModel::Type::Bicubic);
    EXPECT_EQ(model.okay(), ResizeDialogModel::OkOutcome::Confirmed);
    bool ok = false;
    int w = 0, h = 0, type = -1;
    model.GetResults(ok, w, h, type);
    EXPECT_TRUE(ok);
    EXPECT_EQ(QSize(w, h), QSize(400, 300));
    EXPECT_EQ(type, 4);
}

TEST(ResizeDialogModel, AspectBoxSnapsTheHeightEitherWay)
{
    ResizeDialogModel model;
    model.InitTheForm(0, Picture(800, 600));
    model.clickAspect(false);
    model.typeHeight("100");
    EXPECT_EQ(model.width(), 800) << "no ratio while cleared";
    // The box is already cleared, but the click still works out the height from the width: 800 x
    // 600 / 800 = 600 replaces the typed 100.
    model.clickAspect(false);
    EXPECT_EQ(model.height(), 600) << "clearing also snaps the height once";
    model.moveWidthBar(200);
    EXPECT_EQ(model.height(), 600);
    // Locking takes the width as given and fits the height to it: 200 x 600 / 800 = 150.
    model.clickAspect(true);
    EXPECT_EQ(model.height(), 150);
    model.moveWidthBar(400);
    EXPECT_EQ(model.heightText(), "300");
}

TEST(ResizeDialogModel, TypesAndAPictureWithoutSize)
{
    // Two colours change the code of a plain resize from 0 to 1; Bicubic keeps its 4 with them.
    const struct
    {
        ResizeDialogModel::Type type;
        bool twoColours;
        int code;
    } cases[] = {{ResizeDialogModel::Type::Resize, false, 0},
                 {ResizeDialogModel::Type::Resize, true, 1},
                 {ResizeDialogModel::Type::Resample, false, 2},
                 {ResizeDialogModel::Type::Bicubic, true, 4}};
    for (const auto& c : cases) {
        ResizeDialogModel model;
        model.InitTheForm(0, Picture(10, 10, c.twoColours));
        model.setType(c.type);
        // Starts as true so that the false expected below can only have been written by
        // GetResults.
        bool ok = true;
        int w = 0, h = 0, type = -1;
        model.GetResults(ok, w, h, type);
        EXPECT_FALSE(ok) << "not confirmed";
        EXPECT_EQ(type, c.code);
    }
    // With no sides there is no ratio to apply: the height gets the full 16384, and a typed width
    // is taken without any correction.
    ResizeDialogModel empty;
    empty.InitTheForm(0, ResizeProposal{});
    EXPECT_EQ(empty.heightMaximum(), 16384);
    EXPECT_TRUE(empty.typeWidth("300"));
    EXPECT_EQ(empty.width(), 300);
    EXPECT_EQ(empty.okay(), ResizeDialogModel::OkOutcome::Confirmed);
}

TEST(ResizeDialogWidgets, TypingMovesBothBarsAndErrorsAreShown)
{
    // Must be alive before the dialog reports an error: it is not handed to the dialog, yet it
    // collects the text and title of each message.
    platform::ScriptedMessageBoxes boxes;
    ResizeDialog dialog(QStringLiteral("Lumora Explorer"));
    dialog.InitTheForm(0, Picture(800, 600));
    auto* widthBox = dialog.findChild<QLineEdit*>("Value1Box");
    auto* heightBar = dialog.findChild<QScrollBar*>("Value2Bar");
    auto* widthBar = dialog.findChild<QScrollBar*>("Value1Bar");
    ASSERT_TRUE(widthBox && heightBar && widthBar);
    EXPECT_EQ(widthBar->maximum(), 16384);
    EXPECT_EQ(heightBar->maximum(), 12288);
    EXPECT_EQ(widthBar->pageStep(), 100);
    // Selecting first makes the keys replace the old number. They arrive one by one, as 4, 40 and
    // 400, whose heights 3, 30 and 300 are exact, so no rounding corrects the width midway.
    widthBox->selectAll();
    QTest::keyClicks(widthBox, "400");
    EXPECT_EQ(widthBar->value(), 400);
    EXPECT_EQ(heightBar->value(), 300);
    widthBox->selectAll();
    QTest::keyClicks(widthBox, "x");
    EXPECT_EQ(boxes.texts, QStringList{"Input Error!"});
    EXPECT_EQ(boxes.titles, QStringList{"Lumora Explorer"});
    // Moving the bar writes its number over the refused text, and the height follows: 1600 x 600 /
    // 800 = 1200.
    widthBar->setValue(1600);
    EXPECT_EQ(widthBox->text(), "1600");
    EXPECT_EQ(heightBar->value(), 1200);
}

TEST(Histogram, CountsLinesAndHalfOfTheLargest)
{
    QImage grey(7, 5, QImage::Format_RGB32);
    grey.fill(qRgb(77, 77, 77));
    const HistogramDrawing master = DrawHistogram(grey, platform::imaging::operations::HistogramChannel::Master);
    EXPECT_EQ(master.max, 105) << "three channels of 35 pixels";
    EXPECT_EQ(master.yMax, "105");
    EXPECT_EQ(master.yMaxDiv2, "52.5");
    // Stops the test here if the count is wrong, since the loop indexes all 256 lines.
    ASSERT_EQ(master.lines.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(master.lines[size_t(i)].p1(), QPointF(i, 98));
        // Lines rise from a base at y = 98, and the largest count reaches y = 4. The 255 empty
        // levels end where they start, with no length.
        EXPECT_DOUBLE_EQ(master.lines[size_t(i)].y2(), i == 77 ? 4.0 : 98.0);
    }
    const HistogramDrawing red = DrawHistogram(grey, platform::imaging::operations::HistogramChannel::Red);
    EXPECT_EQ(red.yMax, "35");
    // An odd count keeps its half, written with the locale's decimal sign; an even count shows no
    // decimals.
    EXPECT_EQ(HalfCountText(12345, QLocale::c()), "6172.5");
    EXPECT_EQ(HalfCountText(12345, QLocale(QLocale::German)), "6172,5");
    EXPECT_EQ(HalfCountText(12344, QLocale::c()), "6172");
    const HistogramDrawing none = DrawHistogram(QImage(), platform::imaging::operations::HistogramChannel::Master);
    EXPECT_EQ(none.max, 0);
    EXPECT_TRUE(none.lines.empty()) << "no picture: no lines, no failure";
}

TEST(Histogram, TheWindowShowsEachChannel)
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(255, 0, 10));
    image.setPixel(2, 0, qRgb(0, 0, 10));
    image.setPixel(3, 0, qRgb(0, 0, 10));
    HistogramDialog dialog(image);
    EXPECT_EQ(dialog.windowTitle(), "Image Histogram");
    EXPECT_EQ(dialog.findChild<QLabel*>("YMax")->text(), "7") << "level 0 counts 2 red, 4 green, 1 blue";
    // Channel 3 counts blue alone: level 0 once and level 10 three times, so the largest is 3 and
    // its half 1.5.
    dialog.showChannel(3);
    EXPECT_EQ(dialog.findChild<QLabel*>("YMax")->text(), "3");
    EXPECT_EQ(dialog.findChild<QLabel*>("YMaxDiv2")->text(), "1.5");
    // Channel 0 is the three colours counted together, which is also what the window showed on
    // opening.
    dialog.showChannel(0);
    EXPECT_EQ(dialog.drawing().counts[0], 7);
    // Grabbing renders the window without showing it, so its painting runs here too.
    const QImage shot = dialog.grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

} // namespace
