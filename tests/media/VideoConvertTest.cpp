/*
 * Checks the converter's texts and rules by themselves, then its window, first over a fake control
 * and then over the real one with clips on disk. Starting a conversion blocks in the progress
 * window until the control reports an end, so tests that act during it queue a timer before the
 * click. Failures end in one message with an error number, whether the start was refused or the
 * conversion broke off. The tests with real files look at the folder afterwards, since an
 * unfinished target must not remain.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "ClipFolder.h"
#include "Mnemonics.h"
#include "media/common/NameFilters.h"
#include "media/convert/ConvertLogic.h"
#include "media/convert/frmConvert.h"
#include "media/convert/frmVideoConvert.h"
#include "platform/media/common/MediaError.h"
#include "platform/media/convert/AvConvertControl.h"
#include "platform/media/convert/FakeConvertControl.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

using namespace media;
using namespace platform::media;

TEST(ConvertLogic, TextsAndRules)
{
    // A single space counts as text: the fields are tested for being empty, not for holding a
    // usable path.
    EXPECT_TRUE(convert::ConvertEnabled("a", " "));
    EXPECT_FALSE(convert::ConvertEnabled("a", ""));
    EXPECT_EQ(convert::ErrorText(8), "Error 8. Conversion Aborted.");
    EXPECT_EQ(convert::ProgressText(42), "42% complete");
    EXPECT_EQ(convert::DescriptionText("/a.avi", "/b.wav"),
              "Converting '/a.avi' to '/b.wav'. Press 'Cancel' to abort conversion.");
    EXPECT_EQ(NameFilters(convert::FileFilter()).last(), "All Files (*.*) (*.*)");
    EXPECT_EQ(NameFilters(convert::FileFilter()).first(),
              "Video Files (*.avi; *.qt; *.mov; *.mpg; *.mpeg; *.m1v) (*.avi *.qt *.mov *.mpg *.mpeg *.m1v)");
}

// The scripted boxes and file dialogs are declared before the window, so they are in place when it
// loads and are destroyed after it.
class VideoConvertWindow : public ::testing::Test
{
protected:
    void make(std::unique_ptr<ConvertControl> control)
    {
        window = std::make_unique<frmVideoConvert>(std::move(control));
        // The unique_ptr owns the window; if closing deleted it as well, it would be destroyed
        // twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->Form_Load();
    }
    // Returns the fake that the window now owns, so the pointer lasts until the window is replaced
    // or the fixture ends.
    FakeConvertControl* makeFake(QStringList audio = {}, QStringList video = {})
    {
        auto owned = std::make_unique<FakeConvertControl>(audio, video);
        FakeConvertControl* fake = owned.get();
        make(std::move(owned));
        return fake;
    }

    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    std::unique_ptr<frmVideoConvert> window;
};

TEST_F(VideoConvertWindow, LoadFillsTheListsAndEnablesByTextAndDialogs)
{
    FakeConvertControl* fake = makeFake({"PCM", "MPEG Layer-3"}, {});
    EXPECT_EQ(window->windowTitle(), "Kestrane Software             Audio/Video Converter");
    EXPECT_EQ(fake->calls.first(), "format 0");
    EXPECT_EQ(fake->calls.last(), "target ");
    // Two compressors and "No Recompression" in front make 3 entries; the video list has no
    // compressors and keeps that one entry.
    EXPECT_EQ(window->cmbAudioCompressor()->count(), 3);
    EXPECT_EQ(window->cmbVideoCompressor()->count(), 1);
    EXPECT_EQ(window->cmbVideoCompressor()->itemText(0), "No Recompression");
    EXPECT_EQ(fake->audio.selection(), -1);
    EXPECT_FALSE(window->buttonNamed("cmdConvert")->isEnabled());
    window->txtSource()->setText("/a.avi");
    window->txtTarget()->setText(" ");
    EXPECT_TRUE(window->buttonNamed("cmdConvert")->isEnabled());
    EXPECT_FALSE(window->buttonNamed("cmdAudioCompressorProps")->isEnabled());
    window->cmbAudioCompressor()->setCurrentIndex(2);
    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so the signal is sent by hand. Entry 2 is compressor 1, because entry 0 stands for none.
    emit window->cmbAudioCompressor()->activated(2);
    EXPECT_EQ(fake->audio.selection(), 1);
}

TEST_F(VideoConvertWindow, CaptionsNameTheirFieldsAndTheirMnemonicsReachThem)
{
    makeFake({"PCM"}, {"Motion JPEG"});
    // Audio and Video are also the letters of two buttons: the presses take turns.
    mediatests::ExpectCaptionsReachTheirFields(*window, window->buttonNamed("cmdExit"),
                                               {{"&Source File:", window->txtSource()},
                                                {"&Target File:", window->txtTarget()},
                                                {"Target &Format:", window->findChild<QComboBox*>("cmbTargetFormat")},
                                                {"&Audio Compressor:", window->cmbAudioCompressor(), 2},
                                                {"&Video Compressor:", window->cmbVideoCompressor(), 2}});
}

TEST_F(VideoConvertWindow, AsfReadBackBringsTheMessageAndTheChoiceStays)
{
    FakeConvertControl* fake = makeFake();
    EXPECT_TRUE(boxes.texts.isEmpty());
    // The other formats pass without a message, which ties the one below to format 1.
    for (int format : {2, 3, 0})
        emit window->cmbTargetFormat()->activated(format);
    EXPECT_TRUE(boxes.texts.isEmpty());
    window->cmbTargetFormat()->setCurrentIndex(1);
    emit window->cmbTargetFormat()->activated(1);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.first(), convert::AsfUnavailableMessage());
    EXPECT_EQ(window->cmbTargetFormat()->currentIndex(), 1);
    EXPECT_EQ(fake->format, 1);
}

TEST_F(VideoConvertWindow, ConvertRunsTheProgressWindowAndClearsTheTarget)
{
    FakeConvertControl* fake = makeFake();
    window->txtSource()->setText("/a.avi");
    window->txtTarget()->setText("/b.wav");
    QString status;
    // Queued before the click because cmdConvert_Click does not return until the conversion ends;
    // the timer fires in the event loop that runs meanwhile, when the progress window exists and
    // can be found.
    QTimer::singleShot(0, [&] {
        fake->reportProgress(100);
        auto* progress = window->findChild<frmConvert*>();
        status
            = progress->statusText() + "|" + QString::number(progress->progressValue()) + "|" + progress->description();
        // Lets the waiting click return; without it the test would hang.
        fake->reportFinished();
    });
    // Drops the calls made while loading, so that the list below holds one conversion from start
    // to end.
    fake->calls.clear();
    window->cmdConvert_Click();
    EXPECT_EQ(status, "100% complete|100|Converting '/a.avi' to '/b.wav'. Press 'Cancel' to abort conversion.");
    // The control is stopped after a normal end too, and its target is then emptied. The text
    // field keeps the path, as the next check shows.
    EXPECT_EQ(fake->calls, (QStringList{"source /a.avi", "target /b.wav", "start", "stop", "target "}));
    EXPECT_EQ(window->txtTarget()->text(), "/b.wav");
}

TEST_F(VideoConvertWindow, AStartRefusalOrAnErrorEventShowsTheErrorNumber)
{
    FakeConvertControl* fake = makeFake();
    window->txtSource()->setText("/a.avi");
    window->txtTarget()->setText("/a.avi");
    fake->failing = "start";
    window->cmdConvert_Click();
    fake->failing.clear();
    // With start allowed again, the error arrives during the conversion and not from the start
    // itself: 8 is the refused start, 5 the number reported here.
    QTimer::singleShot(0, [&] { fake->reportError(5); });
    window->cmdConvert_Click();
    EXPECT_EQ(boxes.texts, (QStringList{"Error 8. Conversion Aborted.", "Error 5. Conversion Aborted."}));
    // Both ways of failing stop the control, the refused start included.
    EXPECT_EQ(fake->calls.filter("stop").size(), 2);
}

TEST_F(VideoConvertWindow, RealConversionOntoItselfIsRefusedAndCancelLeavesNoFile)
{
    ClipFolder& clips = ClipFolder::instance();
    ASSERT_TRUE(clips.ready);
    make(std::make_unique<AvConvertControl>());
    // The hash is taken before the attempt, since a conversion that opened its target first would
    // already have damaged the source.
    const QByteArray before = mediaclips::sha256Of(clips.avi);
    window->txtSource()->setText(clips.avi);
    window->txtTarget()->setText(clips.avi);
    window->cmdConvert_Click();
    EXPECT_EQ(boxes.texts, QStringList{"Error 8. Conversion Aborted."});
    EXPECT_EQ(mediaclips::sha256Of(clips.avi), before);

    QTemporaryDir out;
    const QString longClip = out.filePath("long.avi");
    // The clip has to be long enough for the conversion to be still running when Cancel is
    // pressed.
    ASSERT_TRUE(mediaclips::makeClip(longClip, 60, {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}));
    window->txtSource()->setText(longClip);
    window->txtTarget()->setText(out.filePath("never.avi"));
    QSignalSpy progress(&window->ltmmConvert(), &ConvertControl::progress);
    QTimer::singleShot(0, [&] {
        // Waits up to 20 seconds for the first progress signal, so that Cancel meets a conversion
        // under way and not one about to start.
        progress.wait(20000);
        window->findChild<QPushButton*>("CancelButton")->click();
    });
    window->cmdConvert_Click();
    // Without a progress signal the empty folder below would prove nothing about cancelling.
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"long.avi"});
}

// A damaged source is not converted to a stub without a word: the window says the
// conversion was aborted, and no target appears.
TEST_F(VideoConvertWindow, ASourceCutShortEndsInTheAbortMessageAndNoTarget)
{
    ClipFolder& clips = ClipFolder::instance();
    ASSERT_TRUE(clips.ready);
    make(std::make_unique<AvConvertControl>());
    QTemporaryDir out;
    const QString cut = out.filePath("cut.avi");
    ASSERT_TRUE(mediaclips::cutCopy(clips.avi, 40000, cut));
    window->txtSource()->setText(cut);
    window->txtTarget()->setText(out.filePath("whole.avi"));
    // No timer is needed here: the damaged source ends the conversion by itself and the call
    // returns.
    window->cmdConvert_Click();
    EXPECT_EQ(boxes.texts, QStringList{convert::ErrorText(errors::kSourceDamaged)});
    // Hidden files are included, so a temporary target left behind would be seen as well.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cut.avi"});
}
