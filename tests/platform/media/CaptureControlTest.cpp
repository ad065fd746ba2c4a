/*
 * Records from built-in test devices through a real capture control and checks the files it writes
 * with a media probe. The fixture selects one video and one audio test source and applies them; a
 * test then names a file and records, either to a time limit or until it is interrupted. Results
 * come back through Qt signals, so the waits run the event loop. Modal pages are answered by a
 * timer that has to be armed before the page is opened.
 */
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "MediaClips.h"
#include "platform/media/capture/GstCaptureControl.h"
#include "platform/media/common/MediaError.h"

using namespace platform::media;
using namespace mediaclips;

namespace {

GstCaptureControl::Options testOptions()
{
    GstCaptureControl::Options options;
    options.testDevices = true;
    options.width = 320;
    options.height = 240;
    options.fps = 30;
    return options;
}

// Answers the next modal dialog: its number boxes take `values` in order, then OK.
void answerNextDialog(QList<int> values)
{
    // The page blocks its caller in its own event loop, so the answer is queued first and runs
    // inside that loop. `values` is captured by copy because this function has returned by then.
    // The count must match the page's number boxes exactly, so a page that gains or loses a box
    // fails here.
    QTimer::singleShot(100, [values] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        const QList<QSpinBox*> boxes = dialog->findChildren<QSpinBox*>();
        ASSERT_EQ(boxes.size(), values.size());
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setValue(values[i]);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Returns -1 for a missing name. That is also the value tests pass to select no device, which is
// why SetUp() checks both selections afterwards.
int positionOf(CompressorList& list, const QString& name)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.name(i) == name)
            return i;
    return -1;
}

class CaptureControlTest : public ::testing::Test
{
protected:
    // Selecting a device and putting it to use are two steps: the choices are made first, then
    // applied together.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        control.videoDevices().setSelection(positionOf(control.videoDevices(), "Test Video Source"));
        control.audioDevices().setSelection(positionOf(control.audioDevices(), "Test Audio Source"));
        ASSERT_GE(control.videoDevices().selection(), 0);
        ASSERT_GE(control.audioDevices().selection(), 0);
        control.applySelections();
    }

    // Records with the time limit and waits for the control to end by itself.
    bool recordFor(int mode, double seconds)
    {
        // The spy is connected before start() so that it covers the whole recording. The wait
        // allows the recording's own length plus ten seconds, so a limit of 3 s gives 13000 ms;
        // false means the control did not end in that time.
        QSignalSpy ended(&control, &CaptureControl::ended);
        control.setTimeLimit(seconds);
        control.start(mode);
        EXPECT_EQ(control.state(), kCaptureRunning);
        return ended.wait(int(seconds * 1000) + 10000);
    }

    // Declared before the control and therefore destroyed after it: a control that still has a
    // file to finish in its destructor finds the folder there.
    QTemporaryDir dir;
    GstCaptureControl control{testOptions()};
};

TEST_F(CaptureControlTest, TestDevicesListTheirPatternsAsInputLines)
{
    ASSERT_EQ(control.inputLines().count(), 3);
    EXPECT_EQ(control.inputLines().name(0), "SMPTE Bars");
    EXPECT_EQ(control.inputLines().name(1), "Ball");
    EXPECT_TRUE(control.canCapture(kCaptureVideoAndAudio));
    EXPECT_EQ(control.capability(kDisplayDialog), 0);
    EXPECT_NE(control.capability(kSourceDialog), 0);
}

// At 30 fps, 3 s make 90 pictures. The sample statistic counts per channel: 3 * 22050 = 66150 is
// expected although the recording is stereo, with a tenth of a second, 2205 samples, of tolerance.
TEST_F(CaptureControlTest, RecordsVideoAndAudioToTheLimitThroughTheRealEncoders)
{
    const QString file = dir.filePath("capture.avi");
    control.setCaptureFile(file);
    control.setAudioFormat(128); // 22.05 kHz stereo 16 bits
    ASSERT_TRUE(recordFor(kCaptureVideoAndAudio, 3));
    EXPECT_EQ(control.state(), kCaptureIdle);
    // The temporary name beside the target must be gone by the time the control has ended.
    EXPECT_FALSE(QFile::exists(file + ".part"));

    const QJsonObject report = probe(file);
    const QJsonObject video = stream(report, "video");
    const QJsonObject audio = stream(report, "audio");
    EXPECT_EQ(video["codec_name"].toString(), "mjpeg");
    // The probe reports this count as JSON text, so it goes through toString(); toInt() on the
    // value itself would give 0.
    EXPECT_NEAR(video["nb_read_frames"].toString().toInt(), 90, 1);
    EXPECT_EQ(video["width"].toInt(), 320);
    EXPECT_EQ(audio["codec_name"].toString(), "pcm_s16le");
    EXPECT_EQ(audio["sample_rate"].toString(), "22050");
    EXPECT_EQ(audio["channels"].toInt(), 2);
    EXPECT_NEAR(duration(report), 3.0, 0.15);

    const CaptureStatistics stats = control.statistics();
    EXPECT_NEAR(stats.framesCaptured, 90, 1);
    EXPECT_EQ(stats.framesDropped, 0);
    EXPECT_NEAR(double(stats.waveSamples), 3 * 22050.0, 22050 * 0.1);
    EXPECT_NEAR(double(stats.timeCapturedMs), 3000, 100);
}

// Both cases run on the same control, so the second also shows that a control which has ended can
// record again with another mode and file.
TEST_F(CaptureControlTest, VideoOnlyAndAudioOnlyWriteOneStream)
{
    struct Case
    {
        int mode;
        const char* name;
        int videoStreams;
        int audioStreams;
    };
    for (const Case& c : {Case{kCaptureVideoOnly, "video.avi", 1, 0}, Case{kCaptureAudioOnly, "audio.wav", 0, 1}}) {
        const QString file = dir.filePath(c.name);
        control.setCaptureFile(file);
        ASSERT_TRUE(recordFor(c.mode, 1)) << c.name;
        const QJsonObject report = probe(file);
        EXPECT_EQ(streamCount(report, "video"), c.videoStreams) << c.name;
        EXPECT_EQ(streamCount(report, "audio"), c.audioStreams) << c.name;
        EXPECT_NEAR(duration(report), 1.0, 0.1) << c.name;
    }
}

TEST_F(CaptureControlTest, StoppingEarlyAndDestroyingMidRecordingFinishTheFile)
{
    const QString file = dir.filePath("stopped.avi");
    {
        // A second control, because the fixture's own cannot be destroyed within a test. It takes
        // over the video selection before the fixture's control gives it up.
        GstCaptureControl other(testOptions());
        other.videoDevices().setSelection(control.videoDevices().selection());
        other.audioDevices().setSelection(-1);
        control.videoDevices().setSelection(-1); // one test picture at a time is plenty
        control.applySelections();
        other.setCaptureFile(file);
        other.start(kCaptureVideoOnly);
        QSignalSpy progress(&other, &CaptureControl::progress);
        // Each round waits up to 3 s for a further signal, so a stalled recording fails instead of
        // looping. The loop ends once 1500 ms are reported, and the scope then destroys the
        // control without a stop.
        while (progress.isEmpty() || progress.last().first().toInt() < 1500)
            ASSERT_TRUE(progress.wait(3000));
    } // destroyed while recording
    const QJsonObject report = probe(file);
    ASSERT_EQ(streamCount(report, "video"), 1);
    const double seconds = duration(report);
    EXPECT_GE(seconds, 1.4);
    EXPECT_LE(seconds, 2.5);
    // The picture count is held against the measured length, not a fixed number, because the
    // moment of destruction varies: 1.6 s should hold about 48 pictures.
    EXPECT_NEAR(stream(report, "video")["nb_read_frames"].toString().toInt(), seconds * 30, 2);
}

TEST_F(CaptureControlTest, QuittingTheApplicationFinishesTheRecording)
{
    const QString file = dir.filePath("quit.avi");
    control.setCaptureFile(file);
    control.start(kCaptureVideoOnly);
    // Queued before exec(), which blocks until the exit. Nothing stops the recording explicitly
    // and no events are run afterwards, so the file has to be complete when exec() returns.
    QTimer::singleShot(1500, [] { QCoreApplication::exit(0); }); // as the main window's close does
    QCoreApplication::exec();
    EXPECT_EQ(control.state(), kCaptureIdle);
    const QJsonObject report = probe(file);
    ASSERT_EQ(streamCount(report, "video"), 1);
    EXPECT_NEAR(duration(report), 1.5, 0.5);
}

// No recording is started here: the picture comes from the live preview. Each half-second wait
// lets pictures of the current line arrive, about 15 at 30 fps, before one is read.
TEST_F(CaptureControlTest, StillFrameIsTheLivePictureAndFollowsTheLine)
{
    QTest::qWait(500);
    const QImage bars = control.stillFrame();
    ASSERT_FALSE(bars.isNull());
    EXPECT_EQ(bars.size(), QSize(320, 240));
    EXPECT_GT(qGray(bars.pixel(5, 5)), 150); // the bars start with light grey
    control.inputLines().setSelection(1);    // the ball on black
    control.applySelections();
    QTest::qWait(500);
    EXPECT_LT(qGray(control.stillFrame().pixel(5, 5)), 30);
}

TEST_F(CaptureControlTest, CompressorPagesAndProcessingFiltersChangeWhatIsRecorded)
{
    EXPECT_NE(control.capability(kVideoCompressorPage), 0); // Motion JPEG has its quality
    EXPECT_EQ(control.capability(kAudioCompressorPage), 0); // PCM has nothing to set
    EXPECT_NE(control.capability(kAudioProcessorsPage), 0);

    // The same test picture is recorded for 1 s at each quality. The file at 10 must be less than
    // half the size of the one at 90, which shows that the page's value reaches the encoder.
    QList<qint64> sizes;
    for (int quality : {90, 10}) {
        answerNextDialog({quality});
        control.showDialog(kVideoCompressorPage, nullptr);
        const QString clip = dir.filePath(QStringLiteral("q%1.avi").arg(quality));
        control.setCaptureFile(clip);
        ASSERT_TRUE(recordFor(kCaptureVideoOnly, 1));
        sizes << QFileInfo(clip).size();
    }
    EXPECT_LT(sizes[1] * 2, sizes[0]);

    // The recording that follows is audio only, so the darkened picture does not affect it.
    answerNextDialog({-100, 100, 100}); // brightness all the way down
    control.showDialog(kVideoProcessorsPage, nullptr);
    QTest::qWait(500);
    EXPECT_LT(qGray(control.stillFrame().pixel(5, 5)), 30);

    answerNextDialog({50}); // half the volume: 6 dB down from the tone's -12 dB
    control.showDialog(kAudioProcessorsPage, nullptr);
    const QString file = dir.filePath("quiet.wav");
    control.setCaptureFile(file);
    ASSERT_TRUE(recordFor(kCaptureAudioOnly, 1));
    EXPECT_NEAR(maxVolumeDb(file), -18.0, 1.0);
}

TEST_F(CaptureControlTest, RefusesWhatItCannotDo)
{
    control.setCaptureFile({});
    EXPECT_THROW(control.start(kCaptureVideoOnly), MediaError);
    // The selection counts without applySelections(): canCapture() already has to answer false on
    // the next lines.
    control.audioDevices().setSelection(-1);
    control.setCaptureFile(dir.filePath("x.avi"));
    EXPECT_FALSE(control.canCapture(kCaptureAudioOnly));
    EXPECT_THROW(control.start(kCaptureAudioOnly), MediaError);
    // 3 combines the flags 1 and 2, so it names no single format.
    EXPECT_THROW(control.setAudioFormat(3), MediaError);
    // A refused start must not leave even an empty file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.avi")));
}

// The rows follow the flag's bit number: each group of four bits doubles the rate from 11025, an
// odd bit means stereo, and the upper two of a group mean 16 bits. 128 is bit 7, the last of the
// second group: 22050 Hz, stereo, 16 bits.
TEST(WaveFormatTest, FlagsGiveRateChannelsAndBits)
{
    struct Case
    {
        int flag, rate, channels, bits;
    };
    for (const Case& c : {Case{1, 11025, 1, 8},
                          {2, 11025, 2, 8},
                          {4, 11025, 1, 16},
                          {128, 22050, 2, 16},
                          {256, 44100, 1, 8},
                          {2048, 44100, 2, 16}}) {
        const WaveFormat w = WaveFormatOf(c.flag);
        EXPECT_EQ(w.rate, c.rate) << c.flag;
        EXPECT_EQ(w.channels, c.channels) << c.flag;
        EXPECT_EQ(w.bits, c.bits) << c.flag;
    }
}

} // namespace
