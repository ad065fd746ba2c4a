/*
 * Drives the video capture window and its device chooser against a fake capture control, without
 * hardware. The fixture prepares the fake, hands it to the window and keeps a plain pointer to it,
 * through which tests read back recorded calls and send progress or abort notifications. Handlers
 * are called directly after the widgets are set. Dialogs go to a callback that a test can script,
 * and message texts are collected in a list, so nothing waits for a user.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Mnemonics.h"
#include "media/capture/CaptureWindowLogic.h"
#include "media/capture/frmChangeDevice.h"
#include "media/capture/frmVideoCaptureII.h"
#include "platform/media/capture/FakeCaptureControl.h"
#include "platform/ui/MessageBoxes.h"

using namespace media;
using namespace platform::media;

namespace {

TEST(CaptureWindowLogic, ElapsedTimeRoundsSecondsHalfToEven)
{
    // 45500 ms is 45.5 s and goes to 46, while 44500 ms is 44.5 s and goes to 44. The hours are
    // not limited to two digits, as the row with 100 hours shows.
    const std::pair<qint32, const char*> cases[]
        = {{0, "00:00:00"},     {90000, "00:01:30"},      {3725000, "01:02:05"}, {45500, "00:00:46"},
           {44500, "00:00:44"}, {360000000, "100:00:00"}, {1499, "00:00:01"}};
    for (auto [ms, text] : cases)
        EXPECT_EQ(FormatElapsedTime(ms), QLatin1String(text)) << ms;
    EXPECT_EQ(ElapsedText(45500), "Elapsed: 00:00:46");
    EXPECT_EQ(CaptureAbortedText(5), "Error 5 occurred. Capture aborted.");
    EXPECT_EQ(CaptureWindowCaption(), "Kestrane Sofware                   Video Capture");
}

// A window over a fake control with two cameras, one microphone and two compressors.
class CaptureWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<FakeCaptureControl>(QStringList{"Cam A", "Cam B"}, QStringList{"Mic"});
        // Taken before the move below, after which the local pointer is empty.
        control = fake.get();
        // One list of input lines for each camera, in the order of the cameras: two for Cam A, one
        // for Cam B.
        control->linesOf = {{"Composite", "S-Video"}, {"Camera"}};
        control->videoCompressorList = CompressorList({"Motion JPEG", "Huffyuv"});
        // Audio alone is left out on purpose, so one entry of the record box has no mode behind
        // it.
        control->capturable = {kCaptureVideoAndAudio, kCaptureVideoOnly, kCaptureStill};
        control->dialogs = {kDeviceConfigDialog, kVideoCompressorPage};
        window = std::make_unique<frmVideoCaptureII>(std::move(fake), [this](QDialog& d) { return answer(d); });
        // Called by hand, and only after the fake is fully set up, because the window takes its
        // first contents from it here.
        window->Form_Load();
    }

    int answer(QDialog& dialog)
    {
        // Only the device chooser can be scripted. Calling an empty std::function would throw, so
        // without a script the answer is 0, which is also QDialog::Rejected.
        if (auto* chooser = qobject_cast<frmChangeDevice*>(&dialog))
            return chooserScript ? chooserScript(*chooser) : 0;
        return 0;
    }

    // Not owned: the window holds the fake, so this pointer is valid only as long as the window
    // exists.
    FakeCaptureControl* control = nullptr;
    std::unique_ptr<frmVideoCaptureII> window;
    std::function<int(frmChangeDevice&)> chooserScript;
    platform::ScriptedMessageBoxes boxes;
};

TEST_F(CaptureWindowTest, StartsWithTheFirstDevicesAndTheCompressorsAfterNoRecompression)
{
    EXPECT_EQ(window->lblVideoDeviceName->text(), "Cam A");
    EXPECT_EQ(window->lblAudioDeviceName->text(), "Mic");
    ASSERT_EQ(window->cmbVideoCompressor->count(), 3);
    EXPECT_EQ(window->cmbVideoCompressor->itemText(0), "No Recompression");
    EXPECT_EQ(window->cmbVideoCompressor->currentIndex(), 0);
    EXPECT_EQ(window->cmbRecord->itemText(2), "Audio only");
    EXPECT_TRUE(window->cmdRecord->isEnabled());
    EXPECT_TRUE(window->cmdSnapshot->isEnabled());
    // The fake offers a dialog page for the video compressor and none for the audio one, and the
    // two buttons follow that.
    EXPECT_TRUE(window->cmdVideoCompressorProps->isEnabled());
    EXPECT_FALSE(window->cmdAudioCompressorProps->isEnabled());
    EXPECT_EQ(window->lblElapsed->text(), "Elapsed: 00:00:00");

    // Entry 0 stands for no compressor, so box entries are one ahead of the control's list: entry
    // 2 selects compressor 1, and entry 0 selects -1.
    window->cmbVideoCompressor->setCurrentIndex(2);
    window->cmbVideoCompressor_Click();
    EXPECT_EQ(control->videoCompressorList.selection(), 1);
    window->cmbVideoCompressor->setCurrentIndex(0);
    window->cmbVideoCompressor_Click();
    EXPECT_EQ(control->videoCompressorList.selection(), -1);
}

TEST_F(CaptureWindowTest, CompressorCaptionsNameTheirListsAndTheirMnemonicsReachThem)
{
    // Audio and Video are also the letters of two buttons: the presses take turns.
    mediatests::ExpectCaptionsReachTheirFields(
        *window, window->cmdExit,
        {{"&Video Compressor:", window->cmbVideoCompressor, 2}, {"&Audio Compressor:", window->cmbAudioCompressor, 2}});
}

TEST_F(CaptureWindowTest, RecordKindsStartTheirModesAndTheWindowFollowsTheNotifications)
{
    const std::pair<int, int> kinds[] = {{0, kCaptureVideoAndAudio}, {1, kCaptureVideoOnly}, {2, kCaptureAudioOnly}};
    for (auto [entry, mode] : kinds) {
        window->cmbRecord->setCurrentIndex(entry);
        window->cmbRecord_Click();
        // Entry 2 is the audio-only mode that the fake cannot capture, so the button has to be
        // disabled for it.
        EXPECT_EQ(window->cmdRecord->isEnabled(), control->capturable.contains(mode)) << entry;
    }
    window->cmbRecord->setCurrentIndex(1);
    window->chkTimeLimit->setCheckState(Qt::PartiallyChecked); // grey counts as on
    window->txtTimeLimit->setText("12.5");
    window->Text1->setText("/tmp/x.avi");
    // Drops the calls made so far, so the list below holds only what the record button causes.
    control->calls.clear();
    window->cmdRecord_Click();
    // The order counts: limit and file have to be set before the capture starts. The limit 12.5
    // reaches the control as the whole number 12.
    EXPECT_EQ(control->calls, (QStringList{"setTimeLimit 12", "setCaptureFile /tmp/x.avi", "start 2"}));
    EXPECT_FALSE(window->cmbRecord->isEnabled());
    EXPECT_FALSE(window->cmdSnapshot->isEnabled());
    EXPECT_TRUE(window->cmdExit->isEnabled());
    // The elapsed time is driven by the control's notification, not by a clock in the window, so
    // the test needs no waiting.
    control->reportProgress(45500);
    EXPECT_EQ(window->lblElapsed->text(), "Elapsed: 00:00:46");
    window->cmdRecord_Click(); // pressing again while capturing stops
    EXPECT_EQ(control->calls.last(), "stop");
    EXPECT_TRUE(window->cmbRecord->isEnabled());
    EXPECT_EQ(window->lblElapsed->text(), "Elapsed: 00:00:00");
}

TEST_F(CaptureWindowTest, StartFailureAndAbortShowTheMessageAndLeaveTheWindowIdle)
{
    // The two ways to fail are tried in turn: first the start call itself is refused, then a
    // capture that did start is aborted by a notification. Both must end in the same message form
    // and an idle window.
    control->failing = "start";
    control->failNumber = 9;
    window->cmdRecord_Click();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], "Error 9 occurred. Capture aborted.");
    EXPECT_TRUE(window->cmbRecord->isEnabled());
    // Lets the next press succeed, so the abort below arrives during a running capture.
    control->failing.clear();
    window->cmdRecord_Click();
    control->reportAborted(4);
    EXPECT_EQ(boxes.texts.last(), "Error 4 occurred. Capture aborted.");
    EXPECT_TRUE(window->cmdChangeDevice->isEnabled());
}

TEST_F(CaptureWindowTest, TimeLimitBoxTakesSixteenBitWholeNumbersOnly)
{
    // 32767 is the largest signed 16-bit value, so 40000 is refused although it is a number.
    // Negative values and fractions pass.
    for (auto [text, ok] : {std::pair{"-5", true}, {"12.5", true}, {"32767", true}, {"40000", false}, {"abc", false}}) {
        window->txtTimeLimit->setText(QLatin1String(text));
        EXPECT_EQ(window->txtTimeLimit_Validate(), ok) << text;
    }
}

TEST_F(CaptureWindowTest, ChooserActsAtOnceRefillsLinesForVideoOnlyAndRefreshesTheWindow)
{
    // Runs while the chooser is open. Entry 0 is None, so entry 2 is the second camera, selection
    // 1 in the control. That choice takes effect before the dialog is closed.
    chooserScript = [this](frmChangeDevice& chooser) {
        EXPECT_EQ(chooser.cmbVideo->count(), 3);
        EXPECT_EQ(chooser.cmbVideo->itemText(0), "None");
        EXPECT_EQ(chooser.cmbVideo->currentIndex(), 1);
        EXPECT_EQ(chooser.cmbLine->count(), 2); // each line once
        EXPECT_TRUE(chooser.cmdConfigure->isEnabled());
        chooser.cmbVideo->setCurrentIndex(2);
        chooser.cmbVideo_Click();
        EXPECT_EQ(control->video.selection(), 1);
        // Cam B has a single line, so the two of Cam A must be gone and not merely added to.
        EXPECT_EQ(chooser.cmbLine->count(), 1);
        chooser.cmbAudio->setCurrentIndex(0);
        chooser.cmbAudio_Click();
        EXPECT_EQ(chooser.cmbLine->count(), 1); // not refilled by the audio choice
        chooser.cmdConfigure_Click();
        EXPECT_TRUE(control->calls.contains("showDialog 16"));
        return int(QDialog::Accepted);
    };
    // Set by the test itself, because the fake does not work out its modes from the chosen
    // devices. The window has to ask again after the chooser closes.
    control->capturable = {kCaptureVideoOnly, kCaptureStill};
    window->cmdChangeDevice_Click();
    EXPECT_EQ(window->lblVideoDeviceName->text(), "Cam B");
    EXPECT_EQ(window->lblAudioDeviceName->text(), "None");
    EXPECT_FALSE(window->cmdRecord->isEnabled()); // "Video and Audio" needs the microphone
}

TEST_F(CaptureWindowTest, SnapshotPutsTheLivePictureOnTheClipboard)
{
    // Must be set before the click, which copies the picture the control supplies at that moment.
    control->still = QImage(64, 48, QImage::Format_RGB32);
    control->still.fill(Qt::green);
    window->cmdSnapshot_Click();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(64, 48));
    // Both sides are opaque 32-bit values, so they can be compared directly without regard to the
    // image format.
    EXPECT_EQ(copied.pixel(10, 10), QColor(Qt::green).rgb());
}

TEST(CaptureWindowEmpty, NoDevicesShowsNoneAndDisablesRecording)
{
    // Without arguments the fake has no devices at all. The fixture is not used here, since its
    // SetUp always supplies two cameras and a microphone.
    auto fake = std::make_unique<FakeCaptureControl>();
    frmVideoCaptureII window(std::move(fake), [](QDialog&) { return 0; });
    window.Form_Load();
    EXPECT_EQ(window.lblVideoDeviceName->text(), "None");
    EXPECT_EQ(window.lblAudioDeviceName->text(), "None");
    EXPECT_FALSE(window.cmdRecord->isEnabled());
    EXPECT_FALSE(window.cmdSnapshot->isEnabled());
}

} // namespace
