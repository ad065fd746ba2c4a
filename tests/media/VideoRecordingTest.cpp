/*
 * Records from test devices and edits generated movies through real capture and movie controls,
 * then probes the files on disk for codec, frame count and length. The fixture builds the window,
 * picks the test devices and answers its modal dialogs through a replaceable function. Saving runs
 * from the event loop after the menu handler has returned, so a test must keep processing events
 * until saving() turns false before it looks at the result. Settings, scripted dialogs and the
 * temporary folder are shared with the window and outlive it.
 */
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "MediaClips.h"
#include "media/capture/frmVideoCaptureII.h"
#include "media/dialogs/CapInfoForm.h"
#include "media/dialogs/SaveOpt.h"
#include "media/video/VideoWindowLogic.h"
#include "media/video/frmVideo.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/media/capture/GstCaptureControl.h"
#include "platform/media/movie/AvMovieControl.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

using namespace media;
using namespace platform::media;
using namespace mediaclips;

namespace {

// The capture/play window over the real controls, with the test devices.
class VideoRecordingTest : public ::testing::Test
{
protected:
    // The device is chosen twice: once on the control before the window owns it, and again after
    // Form_Load, which connects the first device of the list. Anything the window reads at load,
    // such as the stored capture file, has to be in settings before this call.
    void open(const QString& currentFile)
    {
        GstCaptureControl::Options options;
        options.testDevices = true;
        options.width = 320;
        options.height = 240;
        options.fps = 30;
        auto capture = std::make_unique<GstCaptureControl>(options);
        capture->videoDevices().setSelection(capture->videoDevices().count() - 1); // the test devices come last
        capture->audioDevices().setSelection(capture->audioDevices().count() - 1);
        VideoWindowServices services;
        services.currentFile = currentFile;
        services.currentFolder = dir.path();
        services.settings = &settings;
        services.imageDialogs = &imageDialogs;
        // modal is looked up when a dialog opens, not here, so a test can set or replace it after
        // open(). With none set, a dialog counts as rejected.
        services.showModal = [this](QDialog& dialog) { return modal ? modal(dialog) : int(QDialog::Rejected); };
        window = std::make_unique<frmVideo>(std::move(capture), std::make_unique<AvMovieControl>(), services);
        window->Form_Load();
        // The first device of the list is connected at start-up; the test picks its own.
        window->DriverCombo->setCurrentIndex(window->DriverCombo->count() - 1);
        // The handler is called by hand, since the test makes its choice in code and not by a
        // user's click.
        window->DriverCombo_Click();
        window->LEADCap1().audioDevices().setSelection(window->LEADCap1().audioDevices().count() - 1);
        // The audio choice above was made on the control directly and takes effect with this call.
        window->LEADCap1().applySelections();
    }

    // The probe reports the count as a string, hence toString() before toInt(). A missing stream
    // or field gives 0, which fails the comparison in the test.
    int frames(const QString& path) { return stream(probe(path), "video")["nb_read_frames"].toString().toInt(); }
    void waitForSave()
    {
        // WaitForMoreEvents sleeps until something happens, so the loop does not spin. It has no
        // time limit of its own: a save that did not end would hang the test here.
        while (window->saving())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // A 30-frame movie opened, Cinepak chosen for AVI saves as Video Settings leaves it.
    void openSmallMovie()
    {
        const QString movie = dir.filePath("clip.avi");
        ASSERT_TRUE(
            ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=15", "-frames:v", "30", "-c:v", "mjpeg", movie}));
        open(movie);
        // A failed ASSERT leaves just this helper, not the test that called it. The caller then
        // goes on and stops at its own checks.
        ASSERT_TRUE(window->gbLoaded);
        window->gVidComp = QStringLiteral("Cinepak Codec by Radius");
    }

    // The order matters. settings takes its path from dir, so dir comes first; window comes last
    // and is destroyed first, while the settings and dialogs it points to still exist and before
    // the folder is removed.
    QTemporaryDir dir;
    platform::SettingsStore settings{dir.filePath("store.ini")};
    platform::imaging::ScriptedImageDialogs imageDialogs;
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    std::function<int(QDialog&)> modal;
    std::unique_ptr<frmVideo> window;
};

TEST_F(VideoRecordingTest, RecordsTenSecondsToTheCaptureFileWithTheChosenSettings)
{
    // Stored before open(), because the window takes the capture file's name from the settings
    // while it loads.
    settings.set("VideoSettings", "gTempVideoFile", dir.filePath("Capture.avi"));
    open(QString());
    // Stands in for the user in the settings dialog. It leaves through close() and returns
    // Rejected, yet the choices must count, as the length and sound format checked below show.
    modal = [](QDialog& dialog) {
        auto& options = dynamic_cast<SaveOpt&>(dialog);
        options.chkTimeCheck->setChecked(true);
        options.chkTimeCheck_Click();
        options.txtTimeLimit->setText("10");
        options.AudioFormat->setCurrentIndex(7); // FILE_WAV_2S16
        options.AudioFormat_Click();
        dialog.close();
        return int(QDialog::Rejected);
    };
    window->cmdVideoSettings_Click();
    // The spy is attached before recording starts, so that ended cannot slip past. The recording
    // lasts ten seconds and the wait allows twenty.
    QSignalSpy ended(&window->LEADCap1(), &CaptureControl::ended);
    window->cmdRecordVideo_Click();
    ASSERT_TRUE(ended.wait(20000)) << boxes.texts.join('\n').toStdString();
    QString shownFrames;
    // Stopping opens the information dialog, so the answer is exchanged before the stop. The text
    // is copied out because the dialog is gone by the time it is compared.
    modal = [&](QDialog& dialog) {
        shownFrames = dynamic_cast<CapInfoForm&>(dialog).NumFrames->text();
        return int(QDialog::Accepted);
    };
    window->cmdStopVideo_Click();
    // 10 seconds at 30 frames a second make 300, give or take one at the edge.
    EXPECT_NEAR(shownFrames.toInt(), 300, 1);

    const QJsonObject report = probe(dir.filePath("Capture.avi"));
    EXPECT_NEAR(stream(report, "video")["nb_read_frames"].toString().toInt(), 300, 1);
    const QJsonObject audio = stream(report, "audio");
    EXPECT_EQ(audio["codec_name"].toString(), "pcm_s16le");
    EXPECT_EQ(audio["sample_rate"].toString(), "22050");
    EXPECT_EQ(audio["channels"].toInt(), 2);
    EXPECT_NEAR(duration(report), 10.0, 0.2);

    window->cmdCaptureFrame_Click(); // a still picture of the live video
    EXPECT_EQ(window->LEAD1().pixels().size(), QSize(320, 240));

    QCloseEvent close;
    // The event is sent directly, which runs the window's close handling at once without a user or
    // window manager.
    QCoreApplication::sendEvent(window.get(), &close);
    // Read again from the store, so the checks do not rest on values held since before the close.
    // The position depends on the desktop, so it merely has to be there.
    settings.reload();
    EXPECT_EQ(settings.get("VideoSettings", "gTempVideoFile"), dir.filePath("Capture.avi"));
    EXPECT_FALSE(settings.get("VideoSettings", "Me.Left").isEmpty());
}

TEST_F(VideoRecordingTest, ClosingMidRecordingLeavesAWholeFile)
{
    settings.set("VideoSettings", "gTempVideoFile", dir.filePath("Closed.avi"));
    open(QString());
    QSignalSpy progress(&window->LEADCap1(), &CaptureControl::progress);
    window->cmdRecordVideo_Click();
    // isEmpty() is tested first because last() needs an element. Each wait fails after five
    // seconds without progress, so a stalled recording ends the test instead of looping for ever.
    // Stopping at 1500 leaves a margin over the 1.4 seconds asked for below.
    while (progress.isEmpty() || progress.last().first().toInt() < 1500)
        ASSERT_TRUE(progress.wait(5000));
    window->close();
    const QJsonObject report = probe(dir.filePath("Closed.avi"));
    ASSERT_EQ(streamCount(report, "video"), 1);
    EXPECT_GE(duration(report), 1.4);
    // The count is held against the file's own length, since the moment of closing varies: a file
    // of 1.6 seconds should hold about 48 frames. A file cut off without its index or last frames
    // would miss this.
    EXPECT_NEAR(stream(report, "video")["nb_read_frames"].toString().toInt(), duration(report) * 30, 2);
}

TEST_F(VideoRecordingTest, TheCaptureWindowExitedMidRecordingLeavesAWholeFile)
{
    // The frame rate is left at its default here, so the checks below cover the streams and the
    // length but not the number of frames.
    GstCaptureControl::Options options;
    options.testDevices = true;
    options.width = 320;
    options.height = 240;
    auto control = std::make_unique<GstCaptureControl>(options);
    // Kept because control is empty after the move. The reference is good until the window is
    // destroyed.
    GstCaptureControl& capture = *control;
    auto window = std::make_unique<frmVideoCaptureII>(std::move(control), [](QDialog&) { return 0; });
    window->Form_Load();
    capture.videoDevices().setSelection(capture.videoDevices().count() - 1);
    capture.audioDevices().setSelection(capture.audioDevices().count() - 1);
    capture.applySelections();
    // The first entry records picture and sound together, as the two stream counts at the end
    // confirm.
    window->cmbRecord->setCurrentIndex(0);
    window->cmbRecord_Click();
    const QString file = dir.filePath("exit.avi");
    window->Text1->setText(file);
    QSignalSpy progress(&capture, &CaptureControl::progress);
    window->cmdRecord_Click();
    ASSERT_EQ(capture.state(), kCaptureRunning) << boxes.texts.join('\n').toStdString();
    while (progress.isEmpty() || progress.last().first().toInt() < 1500)
        ASSERT_TRUE(progress.wait(5000));
    EXPECT_EQ(window->lblElapsed->text().left(9), "Elapsed: ");
    // The window owns the control, so both are gone after this line and capture must not be used
    // again. The file has to be finished before the destructor returns, because it is probed right
    // away.
    window.reset(); // "Exit" while capturing: the window goes, the file is finished
    const QJsonObject report = probe(file);
    EXPECT_EQ(streamCount(report, "video"), 1);
    EXPECT_EQ(streamCount(report, "audio"), 1);
    EXPECT_GE(duration(report), 1.4);
}

TEST_F(VideoRecordingTest, EditsAMovieAndSavesItAsAviAndMpegAndOneFrameAsJpeg)
{
    const QString movie = dir.filePath("clip.avi");
    ASSERT_TRUE(
        ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=15", "-frames:v", "60", "-c:v", "mjpeg", movie}));
    const QString picture = dir.filePath("insert.png");
    QImage red(100, 80, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));

    open(movie);
    ASSERT_TRUE(window->gbLoaded);
    // The label shows the last frame's number, not the count: 60 frames are numbered 0 to 59.
    EXPECT_EQ(window->lblFrames->text(), "59");
    window->playbackButton(6);
    window->playbackButton(6); // frame 3
    // Deleting twice leaves 60 - 2 = 58 frames and the insertion makes 59. The new picture takes
    // number 3, the place of the current frame.
    window->mnuEdit_Click(2);  // Delete
    window->mnuEdit_Click(2);
    // Queued before the click, as the handler asks for its picture while it runs.
    imageDialogs.openAnswers.push_back(picture);
    window->mnuEdit_Click(3); // Insert Frame
    EXPECT_EQ(window->LEADVid1().frameCount(), 59);
    EXPECT_EQ(window->LEADVid1().grabFrame(3).pixel(5, 5), QColor(Qt::red).rgb());

    files.answers.push_back(dir.filePath("edited.avi"));
    window->mnuSaveAs_Click(kMovieAvi);
    waitForSave();
    files.answers.push_back(dir.filePath("edited.mpg"));
    window->mnuSaveAs_Click(kMovieMpeg);
    waitForSave();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('\n').toStdString();
    EXPECT_EQ(frames(dir.filePath("edited.avi")), 59);
    // MPEG-1 allows a fixed set of frame rates and 15 is not among them, so frames are repeated:
    // 59 / 15 = 3.93 seconds, times 23.976 gives 94.3, hence 94 frames.
    EXPECT_EQ(stream(probe(dir.filePath("edited.mpg")), "video")["codec_name"].toString(), "mpeg1video");
    EXPECT_EQ(frames(dir.filePath("edited.mpg")), 94); // 59 frames at 15 fps keep their length at 23.976

    // The name now exists, so the window asks before writing. After No no save starts, which is
    // why there is no wait before the hashes are compared.
    files.answers.push_back(dir.filePath("edited.avi"));
    boxes.answers.push_back(QMessageBox::No); // not replaced
    const QByteArray before = sha256Of(dir.filePath("edited.avi"));
    window->mnuSaveAs_Click(kMovieAvi);
    EXPECT_EQ(sha256Of(dir.filePath("edited.avi")), before);

    window->cmdCaptureFrame_Click();
    platform::imaging::SaveImageChoice jpeg;
    jpeg.fileName = dir.filePath("frame.jpg");
    jpeg.formatCode = 10;
    jpeg.qualityFactor = 2;
    imageDialogs.saveAnswers.push_back(jpeg);
    window->cmdSaveFrame_Click();
    // The probe sees a JPEG picture as a video stream with the codec mjpeg.
    const QJsonObject still = stream(probe(dir.filePath("frame.jpg")), "video");
    EXPECT_EQ(still["codec_name"].toString(), "mjpeg");
    EXPECT_EQ(still["width"].toInt(), 320);
}

// The window's own loop runs while the movie is written: its timers fire, the frame count
// moves in the mode line, and a second Save As is refused without asking for a name. The
// file is the one the control's own save writes: Cinepak, every frame, the movie's size.
TEST_F(VideoRecordingTest, SaveAsRunsBesideTheWindowAndWritesWhatTheControlWrites)
{
    openSmallMovie();
    // Written by a direct call that finishes before it returns, with the same compressor as the
    // save below, so that the two files can be compared byte for byte.
    const QString reference = dir.filePath("reference.avi");
    window->LEADVid1().save(reference, kMovieAvi, window->gVidComp, QString());

    const QString target = dir.filePath("saved.avi");
    files.answers.push_back(target);
    window->mnuSaveAs_Click(kMovieAvi);
    ASSERT_TRUE(window->saving());
    int turnsWhileSaving = 0;
    QStringList shown;
    QTimer turn;
    // A zero timer fires whenever the loop comes round, so it runs between the steps of the save.
    // The counter goes up before the second Save As, so the attempt is made once.
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!window->saving())
            return;
        if (turnsWhileSaving++ == 0)
            window->mnuSaveAs_Click(kMovieAvi); // refused: no name is asked for
        shown << window->lblMode->text();
    });
    turn.start(0);
    waitForSave();
    EXPECT_GT(turnsWhileSaving, 0);
    EXPECT_TRUE(shown.contains("Saving frame 1 of 30 (Esc stops)")) << shown.join('\n').toStdString();
    EXPECT_EQ(boxes.texts, QStringList{SaveRunningText()});
    // The single name was used up by the first save. The refused one shows as exactly one box,
    // with the text for a save already running.
    EXPECT_EQ(files.answers.size(), 0);
    EXPECT_EQ(window->lblMode->text(), "Stopped");

    const QJsonObject video = stream(probe(target), "video");
    EXPECT_EQ(video["codec_name"].toString(), "cinepak");
    EXPECT_EQ(video["codec_tag_string"].toString(), "cvid");
    EXPECT_EQ(video["nb_read_frames"].toString().toInt(), 30);
    EXPECT_EQ(video["width"].toInt(), 160);
    EXPECT_EQ(video["height"].toInt(), 120);
    EXPECT_EQ(sha256Of(target), sha256Of(reference));
}

// Esc (pressed on a button, which passes it on) or closing the window while frames are
// being written: the target is as it was, absent or whole, and nothing is left beside it.
TEST_F(VideoRecordingTest, SaveAsStoppedMidWayLeavesTheTargetAsItWas)
{
    // The closing case stands last, since one window serves the whole table.
    struct Case
    {
        const char* name;
        bool existing;
        bool close;
    } cases[] = {{"new.avi", false, false}, {"kept.avi", true, false}, {"closed.avi", true, true}};
    openSmallMovie();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = dir.filePath(c.name);
        QByteArray before;
        if (c.existing) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The old content is no movie, so a target that was even partly overwritten shows up
            // in the hash.
            file.write("what was there");
            file.close();
            before = sha256Of(target);
            boxes.answers.push_back(QMessageBox::Yes); // replace it
        }
        const QStringList movies{"*.avi", ".*"}; // the targets and any hidden temporary file
        // Taken before the save starts and compared after it. Hidden files are included, so a
        // temporary file left behind would make the lists differ.
        const QStringList filesBefore = QDir(dir.path()).entryList(movies, QDir::Files | QDir::Hidden);
        files.answers.push_back(target);
        window->mnuSaveAs_Click(kMovieAvi);
        ASSERT_TRUE(window->saving());
        bool stopped = false;
        QTimer turn;
        QObject::connect(&turn, &QTimer::timeout, [&] {
            // The stop waits until the mode line shows frame 1, so that writing has really begun.
            // The flag keeps later turns from stopping again.
            if (stopped || !window->saving() || !window->lblMode->text().startsWith("Saving frame 1 "))
                return;
            stopped = true;
            if (c.close)
                window->close();
            else
                QTest::keyClick(window->cmdPlay, Qt::Key_Escape);
        });
        turn.start(0);
        while (window->saving())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Guards the checks below: had the save finished first, they would be looking at a normal
        // result.
        ASSERT_TRUE(stopped) << "the save ended before it could be stopped";
        EXPECT_EQ(QFile::exists(target), c.existing);
        if (c.existing) {
            EXPECT_EQ(sha256Of(target), before);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(movies, QDir::Files | QDir::Hidden), filesBefore);
        // The window object survives close() because the fixture owns it, so its menu can still be
        // read. Save As must be on again after a stop, or the next case could not begin.
        EXPECT_TRUE(window->actionNamed("mnuSaveAVI")->isEnabled());
    }
}

} // namespace
