// The editing commands on a document, without the window: every command of the table with
// a scripted dialog answer, undo, cancel, failures, regions, and the bit-exact oracles.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/imaging/operations/Operations.h"
#include "support/ImagingFixtures.h"
#include "support/MagickOracle.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/commands/EditCommands.h"

namespace {

using namespace viewer;

// Runs commands on a real document while scripted dialogs stand in for the user. A test queues the
// answers before it runs a command; an effect dialog that finds no answer counts as cancelled.
class EditCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(oracle::Speckled(48, 32).save(path, "PNG"));
        ASSERT_TRUE(doc.load(path).ok);
        // The undo copy is taken by hand after the load, so Undo has this picture to return to
        // even before a command has taken a copy.
        doc.takeUndoCopy();
    }

    // Returns the image by value. QImage copies share their data until one is changed, so a
    // picture kept by a test stays as it was while commands alter the document.
    QImage pixels() const { return doc.image().pixels(); }

    QTemporaryDir dir;
    QString path;
    ViewerDocument doc{QStringLiteral("Lumora Explorer 5.2.0"), 10};
    ScriptedEditingDialogs dialogs;
    platform::imaging::ScriptedImageDialogs kit;
    // Declared last because it is built from the document and both sets of dialogs, which must
    // exist before it and outlive it.
    EditCommands commands{doc, dialogs, kit};
};

// Numbers left out of the list become zero, so Values({3000}) answers 3000, 0, 0, 0. The option is
// off and the fill white unless given.
EffectChoice Values(std::array<int, 4> values, bool option = false, QRgb fill = qRgb(255, 255, 255))
{
    return EffectChoice{values, option, fill};
}

TEST_F(EditCommandsTest, EveryCommandChangesThePictureAndUndoRestoresItExactly)
{
    // An answer for every command that asks; the others run as they are.
    const std::map<QString, EffectChoice> answers = {
        {"mnuRotateAngle", Values({3000}, true, qRgb(0, 0, 255))},
        {"mnuShear", Values({2000}, true)},
        {"mnuPosterize", Values({4})},
        {"mnuMosaic", Values({4})},
        {"mnuAverage", Values({5})},
        {"mnuMedian", Values({3})},
        {"mnuSharpen", Values({800})},
        {"mnuEmboss", Values({45, 300})},
        {"mnuAddNoise", Values({200, 0})},
        {"mnuGradiant", Values({platform::imaging::operations::GradientEast})},
        {"mnuLaplacian", Values({platform::imaging::operations::Laplacian4})},
        {"mnuSobel", Values({platform::imaging::operations::SobelVertical})},
        {"mnuPrewitt", Values({platform::imaging::operations::PrewittHorizontal})},
        {"mnuShiftDifference", Values({platform::imaging::operations::ShiftDiagonal})},
        {"mnuLineSegment", Values({platform::imaging::operations::LineVertical})},
        {"mnuErosion", Values({platform::imaging::operations::ErodeOmni})},
        {"mnuDialation", Values({platform::imaging::operations::DilateHorizontal})},
        {"mnuChangeColorDepth", Values({4, 1, 1})},
        {"mnuHalftone", Values({4500})},
        {"mnuHistogramContrast", Values({500})},
        {"mnuHue", Values({9000})},
        {"mnuSaturation", Values({500})},
        {"mnuGammaCorrection", Values({150})},
        {"mnuIntenistyDetect", Values({50, 150})},
        {"mnuContourFill", Values({40, 0, 0, 0})},
    };
    // Less contrast, so that Stretch Intensity has room to work.
    doc.replacePixels(platform::imaging::operations::ChangeContrast(pixels(), -400));
    doc.takeUndoCopy();
    const QImage original = pixels();
    // The names come from the command table, so a command added there is run here as well. If it
    // asks an effect dialog and has no answer above, it counts as cancelled and the run fails.
    for (const QString& name : EditCommandNames()) {
        SCOPED_TRACE(name.toStdString());
        if (const auto it = answers.find(name); it != answers.end())
            dialogs.effectAnswers.push_back(it->second);
        // These answers are set anew for every command rather than added, because many commands
        // ask for neither and unused answers would gather.
        dialogs.resizeAnswers = {ResizeChoice{24, 16, 4}};
        dialogs.colourAnswers = {qRgb(1, 2, 3)};
        kit.adjustAnswers = {300};
        ASSERT_TRUE(commands.run(name, nullptr));
        EXPECT_NE(pixels(), original);
        // An answer left over means the command never asked. It would also be handed to the next
        // command that does, so the check keeps the two in step.
        EXPECT_TRUE(dialogs.effectAnswers.empty()) << "the command asked its dialog";
        // Commands that take no undo copy cannot be reverted by Undo, so the picture is put back
        // by hand. Either way the next command starts from the same original.
        if (FindEditCommand(name)->takesUndoCopy) {
            ASSERT_TRUE(commands.undo());
            EXPECT_EQ(pixels(), original) << "undo gives the picture back bit for bit";
        } else {
            doc.replacePixels(original);
        }
    }
}

TEST_F(EditCommandsTest, ACancelledDialogStillReplacesTheUndoCopy)
{
    dialogs.effectAnswers = {Values({4})};
    ASSERT_TRUE(commands.run("mnuPosterize", nullptr));
    const QImage posterized = pixels();
    // The single answer was used up by Posterize, so this dialog is cancelled. The undo copy is
    // replaced before the dialog is asked, which is why Undo afterwards gives the posterized
    // picture and not the one before it.
    EXPECT_FALSE(commands.run("mnuMosaic", nullptr)) << "cancelled";
    EXPECT_EQ(pixels(), posterized);
    ASSERT_TRUE(commands.undo());
    EXPECT_EQ(pixels(), posterized) << "the undo copy now holds the unchanged picture";
    // Both dialogs were asked, the cancelled one too; index 1 is its request.
    ASSERT_EQ(dialogs.effectRequests.size(), 2u);
    EXPECT_EQ(dialogs.effectRequests[1].flags, 0x40000100u);
    EXPECT_EQ(dialogs.effectRequests[1].kind, EffectDialogKind::Change);
}

TEST_F(EditCommandsTest, AFailingOperationLeavesThePictureAsItWas)
{
    const QImage original = pixels();
    const struct
    {
        const char* name;
        EffectChoice answer;
    } cases[] = {
        {"mnuMedian", Values({4})},          // no even windows
        {"mnuShear", Values({40000}, true)}, // beyond 16 bits
        {"mnuShear", Values({5000}, true)},  // beyond the operation's range
        {"mnuGradiant", Values({99})},       // no such kernel
        {"mnuChangeColorDepth", Values({3, 0, 0})},
    };
    for (const auto& c : cases) {
        // The list is replaced, not added to, so an answer that a failed command left unused
        // cannot reach the next case.
        dialogs.effectAnswers = {c.answer};
        EXPECT_FALSE(commands.run(c.name, nullptr)) << c.name;
        EXPECT_EQ(pixels(), original) << c.name;
    }
    // 30000 x 30000 is 900 million pixels. The size comes from the dialog, so the limit has to
    // hold for a picture made by a command and not only for a file being loaded.
    dialogs.resizeAnswers = {ResizeChoice{30000, 30000, 4}};
    EXPECT_FALSE(commands.run("mnuResize", nullptr)) << "beyond the pixel limit";
    EXPECT_EQ(pixels(), original);
    // Its result is not checked: whether or not a failed command took an undo copy, that copy was
    // made from the unchanged picture.
    commands.undo();
    EXPECT_EQ(pixels(), original);
}

TEST_F(EditCommandsTest, NightEnhanceTakesNoUndoCopy)
{
    const QImage original = pixels();
    // Invert stores the original as the undo copy and Night Enhance leaves that copy alone. One
    // Undo therefore goes back over both commands, past the inverted picture.
    ASSERT_TRUE(commands.run("mnuInvert", nullptr));
    const QImage inverted = pixels();
    ASSERT_TRUE(commands.run("mnuNightEnhance", nullptr));
    EXPECT_EQ(pixels(), NightEnhance(inverted));
    commands.undo();
    EXPECT_EQ(pixels(), original) << "back to before the last command that took a copy";
}

TEST_F(EditCommandsTest, ARegionKeepsTheChangeInside)
{
    const QImage original = pixels();
    QPainterPath region;
    // The rectangle covers columns 10 to 29 and rows 5 to 16. The QRect below contains exactly
    // these pixels, so a change that spills over by one row or column is caught.
    region.addRect(QRectF(10, 5, 20, 12));
    ASSERT_TRUE(commands.run("mnuInvert", nullptr, region));
    const QImage inverted = platform::imaging::operations::Invert(original);
    // Every pixel is compared, and ASSERT stops at the first that differs instead of reporting
    // hundreds.
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x)
            ASSERT_EQ(pixels().pixel(x, y),
                      QRect(10, 5, 20, 12).contains(x, y) ? inverted.pixel(x, y) : original.pixel(x, y))
                << x << "," << y;
}

TEST_F(EditCommandsTest, QuarterTurnsEqualConvertAndUndoTwiceGivesTheOriginal)
{
    const QImage original = pixels();
    const struct
    {
        const char* name;
        // Arguments for ImageMagick, which makes the expected picture independently. Its -flip
        // turns the picture upside down and -flop swaps left and right, so mnuReverse has to be
        // the mirror image.
        QStringList convert;
    } cases[] = {
        {"mnuRotate90", {"-rotate", "90"}}, {"mnuRotate270", {"-rotate", "270"}}, {"mnuFlipImage", {"-flip"}},
        {"mnuReverse", {"-flop"}},          {"mnuInvert", {"-negate"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(commands.run(c.name, nullptr));
        EXPECT_EQ(oracle::LargestDifference(pixels(), oracle::Convert({original}, c.convert)), 0) << c.name;
        commands.undo();
        EXPECT_EQ(pixels(), original);
        // The second Undo must change nothing. If Undo exchanged the picture with its copy, this
        // call would bring the command's result back.
        commands.undo();
        EXPECT_EQ(pixels(), original);
    }
}

TEST_F(EditCommandsTest, CountAndResizeProposalReadThePicture)
{
    // ImageMagick's %k counts the different colours in the same picture, so the number in the
    // message is checked against an independent count.
    EXPECT_EQ(commands.countUniqueColorsText(),
              QStringLiteral("Bitmap contains %1 unique colors").arg(oracle::Identify(pixels(), "%k")));
    // The proposal starts from the size of the picture as it is now, 48 x 32, before a resize is
    // run.
    const ResizeProposal proposal = commands.resizeProposal();
    EXPECT_EQ(proposal.width, 48);
    EXPECT_EQ(proposal.startHeight, 32);
    EXPECT_FALSE(proposal.twoColours);
    dialogs.resizeAnswers = {ResizeChoice{96, 64, 2}};
    ASSERT_TRUE(commands.run("mnuResize", nullptr));
    EXPECT_EQ(pixels().size(), QSize(96, 64));
    EXPECT_EQ(oracle::Identify(pixels(), "%wx%h"), "96x64");
}

TEST_F(EditCommandsTest, DateStampSitsTenPixelsInsideTheLowerRightCorner)
{
    // On plain black only the stamp can bring red into the picture, so its place can be found by
    // looking for red pixels.
    QImage black(400, 120, QImage::Format_RGB32);
    black.fill(Qt::black);
    doc.replacePixels(black);
    doc.takeUndoCopy();
    ASSERT_TRUE(commands.stampDate(QStringLiteral("2003:07:04 15:05:09"), QDateTime()));
    // Starts empty and grows by each clearly red pixel to the smallest rectangle around the stamp.
    // Faint edge pixels, with red at 128 or less, are left out.
    QRect red;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 400; ++x)
            if (qRed(pixels().pixel(x, y)) > 128)
                red |= QRect(x, y, 1, 1);
    // The corner aimed at is (390, 110). The letters need not fill their text box, so the right
    // edge may be 4 pixels off and the bottom may lie from 102 to 110.
    EXPECT_NEAR(red.right(), 400 - 10, 4);
    EXPECT_LE(red.bottom(), 120 - 10);
    EXPECT_GE(red.bottom(), 120 - 10 - 8);
    // The hour changes from 24 to 12 hours with PM, 15:05:09 to 3:05:09. The second argument is an
    // empty date, so the text must come from the photo's own date.
    EXPECT_EQ(DateStampText("2003:07:04 15:05:09", {}), QStringLiteral("Jul 04,2003  3:05:09 PM"));
    // The copy taken before the stamp is still there, so Undo after a stamp goes back to the
    // picture before it.
    EXPECT_EQ(doc.undoCopy().pixels(), black) << "no undo copy taken";
}

} // namespace
