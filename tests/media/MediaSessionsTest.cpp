// The media windows' logic classes, driven without their windows through the controls'
// fakes: what each hands the control, and which refusals reach the error report, worded
// how.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "media/capture/CaptureSession.h"
#include "media/capture/VideoCaptureSession.h"
#include "media/common/MediaErrors.h"
#include "media/dialogs/VideoSettingsEditor.h"
#include "media/player/PlayerSession.h"
#include "media/video/VideoWindowSession.h"
#include "platform/media/capture/FakeCaptureControl.h"
#include "platform/media/common/MediaError.h"
#include "platform/media/movie/FakeMovieControl.h"
#include "platform/media/play/FakePlayControl.h"
#include "platform/settings/SettingsStore.h"

using namespace media;
using namespace platform::media;

namespace {

// Collects what a session reports.
struct Reports
{
    // The sink captures the address of this object, so a Reports must outlive the session it is
    // given to and must not be moved meanwhile. The tests declare it before the session, which
    // makes it the later of the two to be destroyed.
    ErrorReport sink()
    {
        return [this](const QString& text) { texts << text; };
    }
    QStringList texts;
};

} // namespace

TEST(MediaErrors, ARefusalIsWordedOnceAndOnlyARefusal)
{
    Reports reports;
    EXPECT_TRUE(ReportErrors(reports.sink(), [] {}));
    EXPECT_FALSE(ReportErrors(reports.sink(), [] { throw MediaError(4, "cannot create"); }));
    // With a wording function the text comes from that function and the error's own message is
    // dropped: number 4 gives "Error 4", where the call before passed on "cannot create". The
    // return value is false either way.
    EXPECT_FALSE(ReportErrors(
        reports.sink(), [] { throw MediaError(4, "cannot create"); },
        [](const MediaError& e) { return QStringLiteral("Error %1").arg(e.number()); }));
    EXPECT_EQ(reports.texts, (QStringList{"cannot create", "Error 4"}));
    // Refusal hands the text back to the caller instead of a sink; an empty optional means the
    // action went through.
    EXPECT_FALSE(Refusal([] {}).has_value());
    EXPECT_EQ(Refusal([] { throw MediaError(2, "gone"); }), QString("gone"));
}

TEST(PlayerSession, OpensMediaFilesReportsRefusalsAndFollowsTheState)
{
    Reports reports;
    auto owned = std::make_unique<FakePlayControl>();
    // Taken before the move: the session owns the fake afterwards, and this pointer is good only
    // as long as the session lives.
    FakePlayControl* fake = owned.get();
    player::PlayerSession session(std::move(owned), reports.sink());
    fake->lengthSeconds = 90.2;
    fake->video = QSize(320, 240);

    // The picture is turned down without a report, for the list checked after the refused open
    // holds that refusal's text alone.
    EXPECT_FALSE(session.openCurrent("/photos/holiday.jpg"));
    EXPECT_TRUE(session.openCurrent("/films/clip.avi"));
    EXPECT_EQ(fake->calls.last(), "source /films/clip.avi");
    EXPECT_EQ(session.videoSize(), QSize(320, 240));
    // Naming a call here makes the fake refuse it until the name is cleared.
    fake->failing = "source";
    EXPECT_FALSE(session.open("/films/notes.avi"));
    EXPECT_EQ(reports.texts, QStringList{"The file is not a playable media file."});
    // An open the window's closing cancelled is no refusal: nothing is reported.
    fake->failNumber = errors::kCancelled;
    EXPECT_FALSE(session.open("/films/clip.avi"));
    EXPECT_EQ(reports.texts.size(), 1);
    fake->failing.clear();

    const player::PlayerSession::StateShown stopped = session.enterState(kStateStopped);
    // The 90.2 seconds set on the fake show as 1 minute 30; the fraction does not appear.
    EXPECT_EQ(stopped.length, QString("00:01:30"));
    EXPECT_TRUE(session.HasVideo());
    const player::PlayerSession::StateShown none = session.enterState(kStateNone);
    EXPECT_TRUE(none.view.clearPanels);
    // Without media there is no length text at all, which is not the same as a text of zeros.
    EXPECT_FALSE(none.length.has_value());

    session.playbackFailed("broke off");
    EXPECT_EQ(reports.texts.last(), "broke off");
}

TEST(PlayerSession, TogglesAndKeysAgreeWithTheControlAndErrorsStayQuiet)
{
    Reports reports;
    auto owned = std::make_unique<FakePlayControl>();
    FakePlayControl* fake = owned.get();
    player::PlayerSession session(std::move(owned), reports.sink());
    EXPECT_EQ(session.toggleRepeat(), true);
    EXPECT_EQ(fake->repeatSetting, 0);
    EXPECT_EQ(session.toggleMute(), true);
    EXPECT_TRUE(fake->muted);
    EXPECT_FALSE(session.takesKey(27)) << "Esc outside full screen goes on";
    fake->fullScreenShown = true;
    // Full screen alone does not make the session take a key: 13 still goes on, while 27 is taken
    // and ends full screen, so that a second Esc would go on again.
    EXPECT_FALSE(session.takesKey(13));
    EXPECT_TRUE(session.takesKey(27));
    EXPECT_FALSE(fake->fullScreenShown);

    fake->state = kStateRunning;
    session.playPause();
    EXPECT_EQ(fake->calls.last(), "pause");
    fake->failing = "run";
    session.playPause();
    // A command passed through transport meets the same refusal of run; it must neither throw out
    // of the session nor reach the report, unlike a file that cannot be opened.
    session.transport("cmdPlay", &PlayControl::run);
    EXPECT_TRUE(reports.texts.isEmpty()) << "only refused files and broken playback are reported";
}

TEST(CaptureSession, RecordsWithTheTypedLimitStopsARunningOneAndWordsAnAbort)
{
    Reports reports;
    auto owned = std::make_unique<FakeCaptureControl>(QStringList{"Camera"}, QStringList{"Microphone"});
    FakeCaptureControl* fake = owned.get();
    fake->videoCompressorList = CompressorList({"Motion JPEG"});
    CaptureSession session(std::move(owned), reports.sink());
    session.chooseFirstDevices();
    EXPECT_EQ(session.videoDeviceName(), "Camera");
    EXPECT_EQ(session.videoCompressorEntries(), (QStringList{"No Recompression", "Motion JPEG"}));
    // The entries shown have "No Recompression" in front, so entry 1 is the control's compressor
    // 0.
    session.chooseVideoCompressor(1);
    EXPECT_EQ(fake->videoCompressorList.selection(), 0);

    fake->calls.clear();
    // The limit and the file have to reach the control before start, and the typed 12.5 arrives as
    // 12.
    session.recordOrStop(kCaptureVideoOnly, true, "12.5", "/tmp/out.avi");
    EXPECT_EQ(fake->calls, (QStringList{"setTimeLimit 12", "setCaptureFile /tmp/out.avi", "start 2"}));
    // The fake is recording since the call before, so the same kind of request now means stop.
    session.recordOrStop(kCaptureVideoOnly, true, "12", "/tmp/out.avi");
    EXPECT_EQ(fake->calls.last(), "stop");
    // Cleared by hand so that the next call tries to start again and meets the refusal.
    fake->recording = false;
    fake->failing = "start";
    session.recordOrStop(kCaptureVideoOnly, false, "", "/tmp/out.avi");
    session.aborted(9);
    // A refused start and a later abort share one wording and differ in the number: 5 comes from
    // the fake's refusal, 9 is the one passed to aborted.
    EXPECT_EQ(reports.texts, (QStringList{"Error 5 occurred. Capture aborted.", "Error 9 occurred. Capture aborted."}));
}

TEST(VideoCaptureSession, RecordsWithSoundWhenItCanAndKeepsItsPlaceInTwips)
{
    Reports reports;
    auto owned = std::make_unique<FakeCaptureControl>();
    FakeCaptureControl* fake = owned.get();
    VideoCaptureSession session(std::move(owned), reports.sink());
    fake->capturable = {kCaptureVideoAndAudio};
    session.record();
    // The mode with sound goes out as 0, where video only went out as 2 in the test above.
    EXPECT_EQ(fake->calls.last(), "start 0");
    fake->failing = "stop";
    session.stop();
    session.finish();
    EXPECT_EQ(reports.texts, QStringList{"stop failed"}) << "closing finishes quietly";

    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("store.ini"));
    // Nothing is stored yet, so this is the default place.
    EXPECT_EQ(VideoCaptureSession::storedPlace(store, {}), QRect(12, 12, 488, 448));
    VideoCaptureSession::storePlace(store, QRect(20, 30, 400, 300));
    // Places are stored in twips, 15 to the pixel: a left edge of 20 becomes 300 and is turned
    // back into 20 on reading.
    EXPECT_EQ(store.get("VideoCapture", "Me.Left"), "300");
    EXPECT_EQ(VideoCaptureSession::storedPlace(store, {}), QRect(20, 30, 400, 300));
}

TEST(VideoSettingsEditor, AppliesCaptureSettingsAndKeepsTheChosenCompressors)
{
    Reports reports;
    FakeCaptureControl capture;
    FakeMovieControl lister;
    lister.dialogs = {"Cinepak Codec by Radius/0/2"};
    QString tempFile = "/tmp/Capture.avi";
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("store.ini"));
    // The editor works on the caller's own string through its address, which is why tempFile
    // itself has changed after storeCaptureFile. What is pointed to must outlive the editor.
    VideoSettingsEditor editor({&capture, &lister, &tempFile, &store, {}}, reports.sink());

    const VideoSettingsEditor::CodecDialogs dialogs = editor.chooseVideoCompressor("Cinepak Codec by Radius");
    EXPECT_EQ(editor.gVidComp, "Cinepak Codec by Radius");
    EXPECT_TRUE(dialogs.about);
    EXPECT_FALSE(dialogs.configure);
    editor.setTimeLimit(true, "7.5");
    // With the limit switched off the text is ignored and 0 is sent. Switched on, 7.5 goes out as
    // 8, a half rounded to its even neighbour.
    editor.setTimeLimit(false, "7.5");
    // More than a signed 32-bit number holds, so the value is held at 2147483647 instead of
    // wrapping round.
    editor.setCaptureFileSize("99999999999");
    EXPECT_EQ(capture.calls, (QStringList{"setTimeLimit 8", "setTimeLimit 0", "setCaptureFileSize 2147483647"}));
    capture.failing = "setAudioFormat";
    editor.setAudioFormat(3);
    EXPECT_EQ(reports.texts, QStringList{"setAudioFormat failed"});
    // An empty choice keeps the path in force and returns it.
    EXPECT_EQ(editor.chooseCaptureFile(""), "/tmp/Capture.avi");
    editor.storeCaptureFile("/tmp/other.avi");
    EXPECT_EQ(tempFile, "/tmp/other.avi");
    EXPECT_EQ(store.get("VideoSettings", "gTempVideoFile"), "/tmp/other.avi");
}

TEST(VideoWindowSession, LoadsPlaysEditsAndSavesWithTheWindowsWording)
{
    Reports reports;
    auto capture = std::make_unique<FakeCaptureControl>();
    auto ownedMovie = std::make_unique<FakeMovieControl>();
    FakeMovieControl* movie = ownedMovie.get();
    QObject window;
    VideoWindowSession session(std::move(capture), std::move(ownedMovie), reports.sink(), &window);

    movie->failing = "load";
    // The flag picks the wording of a failed load: true gives the text with the path, false the
    // short one "during load!". Neither marks the movie as loaded.
    session.loadMovie("/films/a.avi", true);
    session.loadMovie("/films/a.avi", false);
    EXPECT_FALSE(session.gbLoaded);
    movie->failing.clear();
    session.loadMovie("/films/a.avi", false);
    EXPECT_TRUE(session.gbLoaded);
    EXPECT_EQ(session.lastFrame(), 99);
    EXPECT_EQ(session.playback(Pause), "Paused");
    EXPECT_EQ(session.playback(Next), "");
    EXPECT_EQ(movie->current, 2);

    movie->failing = "setRate";
    session.setSpeed(3);
    // Two speeds are set while setRate refuses, yet the list at the end has room for a single
    // "setRate failed".
    session.setSpeed(0);
    movie->failing = "deleteFrames";
    session.edit(Delete, {});
    // A save ends on the window's thread: in place and whole, or with the window's wording.
    QTemporaryDir dir;
    // Gives the outcome as one text. A save that cannot begin returns its refusal at once;
    // otherwise the callback fills ended later, with "saved" where no failure is handed over. The
    // callback refers to the local variable, so the lambda must not return before it has run.
    const auto save = [&](const QString& target) {
        std::optional<QString> ended;
        if (auto refused = session.startSave(target, kMovieAvi, {},
                                             [&](std::optional<QString> failed) { ended = failed.value_or("saved"); }))
            return *refused;
        // The end is delivered through this thread's event loop, so waiting without processing
        // events would never finish.
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return *ended;
    };
    session.gVidComp = "Motion JPEG";
    EXPECT_EQ(save(dir.filePath("a.avi")), "saved");
    EXPECT_EQ(movie->calls.last(), QStringLiteral("prepareSave %1 Motion JPEG ").arg(kMovieAvi));
    QFile saved(dir.filePath("a.avi"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), movie->savedBytes);
    movie->failing = "save";
    EXPECT_EQ(save(dir.filePath("b.avi")), "Error: 7 saving " + dir.filePath("b.avi"));
    EXPECT_FALSE(QFile::exists(dir.filePath("b.avi")));
    // Hidden files are listed too, so a partial file left by the failed save would show up beside
    // the a.avi of the first save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.avi"});
    // The fake still refuses with 7, so the 4 shows that the missing folder is met before the
    // fake's save.
    EXPECT_EQ(save("/no such folder/b.avi"), "Error: 4 saving /no such folder/b.avi");
    // The failed saves are missing here on purpose: their texts go back to whoever started the
    // save, not to the report.
    EXPECT_EQ(reports.texts,
              (QStringList{"Error: 7Error Loading: /films/a.avi", "Error: 7 during load!", "setRate failed",
                           "deleteFrames failed"}));
}
