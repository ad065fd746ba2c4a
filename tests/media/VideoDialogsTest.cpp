/*
 * Covers the number parsing behind the media dialogs, then the save options dialog over a fake
 * capture control and a fake movie control that lists the compressors. The dialog reads its
 * starting values from these on loading. Capture options go to the control as soon as they change,
 * while the path of the temporary file is written to the caller's string and the settings when the
 * dialog closes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "media/common/NumberText.h"
#include "media/dialogs/AudProp.h"
#include "media/dialogs/SaveOpt.h"
#include "media/dialogs/VideoSettingsLogic.h"
#include "platform/media/capture/FakeCaptureControl.h"
#include "platform/media/movie/FakeMovieControl.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"

using namespace media;
using namespace platform::media;

namespace {

TEST(NumberText, LeadingNumbersRoundingAndSixteenBits)
{
    EXPECT_DOUBLE_EQ(LeadingNumber("12abc"), 12);
    EXPECT_DOUBLE_EQ(LeadingNumber("abc"), 0);
    // Leading spaces, a sign and an exponent belong to the number, and reading stops at the first
    // character that does not fit: -2.5e1 is -25 and the x is dropped.
    EXPECT_DOUBLE_EQ(LeadingNumber("  -2.5e1x"), -25);
    // Halves go to the even neighbour, so 2.5 goes down to 2 and 3.5 up to 4.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(ToInt16("-5"), -5);
    EXPECT_EQ(ToInt16("12.5"), 12);
    // 40000 lies above 32767, the largest 16-bit value. Text without a number gives no value here
    // either, where LeadingNumber gives 0.
    EXPECT_FALSE(ToInt16("40000").has_value());
    EXPECT_FALSE(ToInt16("abc").has_value());
    EXPECT_EQ(ClampToInt32(RoundHalfEven(1e30)), 2147483647);
    // The argument is in milliseconds, and a whole number of seconds is shown without decimals.
    EXPECT_EQ(CapturedSecondsText(2500), "2.5");
    EXPECT_EQ(CapturedSecondsText(3000), "3");
}

// dir comes first because settings and the dialog's context use its path. The dialog holds
// addresses of the members above it, so it is declared last and destroyed first.
class SaveOptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lister.videoNames = {"Motion JPEG", "Cinepak Codec by Radius"};
        lister.audioNames = {"PCM", "MPEG Layer-3"};
        lister.dialogs = {"Cinepak Codec by Radius/0/2"};
        capture.fps = 30;
        capture.fileSize = 20;
        dialog = std::make_unique<SaveOpt>(VideoSettingsContext{&capture, &lister, &tempFile, &settings, dir.path()});
        dialog->Form_Load();
        // Loading may itself talk to the control; clearing leaves only what a test causes.
        capture.calls.clear();
    }

    QTemporaryDir dir;
    platform::SettingsStore settings{dir.filePath("store.ini")};
    FakeCaptureControl capture;
    FakeMovieControl lister;
    QString tempFile = QStringLiteral("/data/Capture.avi");
    std::unique_ptr<SaveOpt> dialog;
};

TEST_F(SaveOptTest, OpensWithCinepakTheFirstAudioCompressorAndTheCaptureValues)
{
    EXPECT_EQ(dialog->gVidComp, "Cinepak Codec by Radius");
    EXPECT_TRUE(dialog->VidAbout->isEnabled());
    EXPECT_FALSE(dialog->VidConfigure->isEnabled());
    EXPECT_EQ(dialog->gAudComp, "PCM");
    EXPECT_EQ(dialog->Combo3->count(), 2);
    EXPECT_EQ(dialog->gnAudFormat, -1);
    EXPECT_EQ(dialog->gnFrameRate, -1);
    EXPECT_EQ(dialog->txtFramesPS->text(), "30");
    EXPECT_EQ(dialog->txtWorkFileSize->text(), "20");
    EXPECT_EQ(dialog->txtTempVideoFile->text(), "/data/Capture.avi");
    dialog->Combo6->setCurrentIndex(4);
    emit dialog->Combo6->activated(4);
    EXPECT_EQ(dialog->gnAspect, 8);
}

TEST_F(SaveOptTest, CaptureOptionsActOnTheControlAtOnce)
{
    dialog->chkTimeCheck->setChecked(true);
    dialog->chkTimeCheck_Click();
    EXPECT_TRUE(capture.calls.isEmpty()); // checking sends nothing yet
    // Each change of the text is sent at once while the box is checked, with trailing letters
    // ignored, no number read as 0, and too large a number held at the 32-bit maximum.
    dialog->txtTimeLimit->setText("12abc");
    EXPECT_DOUBLE_EQ(capture.limit, 12);
    dialog->txtTimeLimit->setText("abc");
    EXPECT_DOUBLE_EQ(capture.limit, 0);
    dialog->txtTimeLimit->setText("99999999999999999999");
    EXPECT_DOUBLE_EQ(capture.limit, 2147483647.0);
    dialog->chkTimeCheck->setChecked(false);
    dialog->chkTimeCheck_Click();
    EXPECT_EQ(capture.calls.last(), "setTimeLimit 0");
    dialog->AudioFormat->setCurrentIndex(7);
    dialog->AudioFormat_Click();
    // Entry 7 goes out as 128, which is 2 to the power of 7, and not as the index.
    EXPECT_EQ(capture.audioFlag, 128);
    dialog->chkCaptureAudio->setChecked(false);
    dialog->chkCaptureAudio_Click();
    EXPECT_FALSE(capture.audioOn);
    EXPECT_FALSE(dialog->AudioFormat->isEnabled());
}

TEST_F(SaveOptTest, TheCloseBoxStillStoresThePathAndBrowseCancelKeepsIt)
{
    // No answer is scripted, so the browse dialog counts as cancelled.
    platform::ScriptedFileDialogs files;
    dialog->txtTempVideoFile->setText("/typed.avi");
    dialog->cmdBrowseTempFile_Click(); // cancelled: the box shows the stored path again
    EXPECT_EQ(dialog->txtTempVideoFile->text(), "/data/Capture.avi");
    dialog->txtTempVideoFile->setText("/typed.avi");
    // Closing by reject stores the path as well; it does not discard what was typed.
    dialog->reject();
    EXPECT_EQ(tempFile, "/typed.avi");
    EXPECT_EQ(settings.get("VideoSettings", "gTempVideoFile"), "/typed.avi");
}

TEST(SaveOptNoCompressors, OpensWithNothingSelected)
{
    FakeCaptureControl capture;
    FakeMovieControl lister;
    QString tempFile;
    // The settings pointer may be null and the compressor lists empty; the dialog still has to
    // load.
    SaveOpt dialog(VideoSettingsContext{&capture, &lister, &tempFile, nullptr, {}});
    dialog.Form_Load();
    EXPECT_TRUE(dialog.gAudComp.isEmpty());
    EXPECT_TRUE(dialog.gVidComp.isEmpty());
    dialog.VidAbout->click(); // asks about no name: nothing happens
    EXPECT_TRUE(lister.calls.isEmpty());
}

TEST(AudPropTest, SliderRanges)
{
    AudProp dialog;
    EXPECT_EQ(dialog.Slider1->minimum(), 0);
    EXPECT_EQ(dialog.Slider1->maximum(), 100);
    EXPECT_EQ(dialog.Slider2->minimum(), -100);
    EXPECT_EQ(dialog.Slider2->maximum(), 100);
}

} // namespace
