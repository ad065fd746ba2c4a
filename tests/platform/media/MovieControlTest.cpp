/*
 * Checks loading, editing, saving and playback of movies against clips that ffmpeg makes once for
 * the suite. Each test loads a clip into a control of its own, edits or plays it, and judges the
 * result by grabbed pictures, signals, measured sound levels or an ffprobe report of the saved
 * file. The folder and its clips are shared, so a test that writes a file uses another name and
 * leaves the common clips as they were.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "MediaClips.h"
#include "platform/media/common/MediaError.h"
#include "platform/media/movie/AvMovieControl.h"

using namespace platform::media;
using namespace mediaclips;

namespace {

// Mean difference per channel between two pictures of one size (0 = the same).
double meanDifference(const QImage& a, const QImage& b)
{
    // 255 is the largest mean possible, so pictures of different sizes fail every "less than"
    // check, and the loops below can index both pictures alike.
    if (a.size() != b.size())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // The sum covers three channels: a single pixel that differs by 10, 20 and 30 gives 60 / 3 =
    // 20.
    return sum / (3.0 * x.width() * x.height());
}

// The level element measures every 100 ms (its interval is in nanoseconds). The fakesink needs no
// sound device, and sync=true holds it to the clock so that playback takes real time.
const QString kLevelSink = QStringLiteral("level post-messages=true interval=100000000 ! fakesink sync=true");

// The loudness of each channel after the sound played a moment.
QVector<double> levelsAfterAMoment(AvMovieControl& control)
{
    // Long enough for several 100 ms measurements, so the levels read are those of the volume and
    // balance just set. qWait() keeps the event loop running meanwhile.
    QTest::qWait(400);
    return control.channelLevels();
}

class MovieControlTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The reference picture is taken from gop.avi itself, not from the test source, so it
        // carries the same compression losses as the frame the control decodes. It has to come
        // after gop.avi is made. Frame 37 is not a key frame: reaching it means decoding onwards
        // from an earlier one.
        dir = new QTemporaryDir;
        // 100 frames with a key frame every 25, and the same as MJPEG in AVI.
        ok = ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=15", "-frames:v", "100", "-c:v", "mpeg4", "-g",
                     "25", "-q:v", "3", dir->filePath("gop.avi")})
            && ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=15", "-frames:v", "100", "-c:v", "mjpeg", "-q:v",
                       "3", dir->filePath("clip.avi")})
            && ffmpeg({"-i", dir->filePath("gop.avi"), "-vf", "select=eq(n\\,37)", "-frames:v", "1",
                       dir->filePath("frame37.png")});
    }
    static void TearDownTestSuite() { delete dir; }
    void SetUp() override { ASSERT_TRUE(ok) << "ffmpeg could not make the test movies"; }

    // nb_read_frames comes from the -count_frames of probe(): the frames ffprobe decoded, not the
    // number a header claims.
    int savedFrames(const QString& path) { return stream(probe(path), "video")["nb_read_frames"].toString().toInt(); }

    static inline QTemporaryDir* dir = nullptr;
    static inline bool ok = false;
    // The fixture is built anew for each test, so edits, volume and rate do not carry over to the
    // next one.
    AvMovieControl control{kLevelSink};
};

TEST_F(MovieControlTest, LoadIndexesEveryFrame)
{
    for (const char* name : {"clip.avi", "gop.avi"}) {
        control.load(dir->filePath(name));
        EXPECT_EQ(control.frameCount(), 100) << name;
        EXPECT_EQ(control.naturalWidth(), 320);
        EXPECT_EQ(control.currentFrame(), 0);
    }
}

TEST_F(MovieControlTest, RandomAccessGivesTheSameFrameAsFfmpegFromAnyDirection)
{
    control.load(dir->filePath("gop.avi"));
    const QImage expected(dir->filePath("frame37.png"));
    ASSERT_FALSE(expected.isNull());
    for (int from : {0, 36, 99, 30, 60}) { // before, just before, after, same group, later group
        control.setCurrentFrame(from);
        EXPECT_LT(meanDifference(control.grabFrame(37), expected), 2.0) << "from frame " << from;
    }
    // The counter-check: another frame must exceed the same limit, or the limit would prove
    // nothing about which frame was grabbed.
    EXPECT_GT(meanDifference(control.grabFrame(80), expected), 2.0);
}

TEST_F(MovieControlTest, StepsStayInsideTheMovie)
{
    control.load(dir->filePath("clip.avi"));
    QSignalSpy changed(&control, &MovieControl::frameChanged);
    // Positions outside 0 to 99 are clamped to the nearest end. The movie already stands at 0
    // after loading, yet the two signals expected below include one for this call.
    control.setCurrentFrame(-1);
    EXPECT_EQ(control.currentFrame(), 0);
    control.setCurrentFrame(500);
    EXPECT_EQ(control.currentFrame(), 99);
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(MovieControlTest, EditsThenSavesAviAndMpegWithTheExpectedFrameCounts)
{
    control.load(dir->filePath("clip.avi"));
    const QImage first = control.grabFrame(0);
    // Later frames move up after a deletion, so the same call twice removes the original frames 10
    // and 11.
    control.deleteFrames(10, 1);
    control.deleteFrames(10, 1);
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    control.insertFrame(0, red);
    // The red picture now holds place 0, so the original first frame is at 1. It is copied from
    // there and pasted at 5, where it is compared with `first`.
    control.copyFrames(1, 1);
    control.pasteFrames(5, 1);
    control.replaceFrame(97, red);
    ASSERT_EQ(control.frameCount(), 100 - 2 + 1 + 1);
    // The inserted picture was 64x48; in the movie it takes the movie's size.
    EXPECT_EQ(control.grabFrame(0).size(), QSize(320, 240));
    EXPECT_LT(meanDifference(control.grabFrame(5), first), 1.0);

    const QString avi = dir->filePath("edited.avi");
    control.save(avi, kMovieAvi, "Cinepak Codec by Radius", "");
    const QJsonObject report = probe(avi);
    EXPECT_EQ(stream(report, "video")["codec_name"].toString(), "cinepak");
    EXPECT_EQ(savedFrames(avi), 100);

    const QString mpeg = dir->filePath("edited.mpg");
    control.setMpegOptions({});
    control.save(mpeg, kMovieMpeg, "", "");
    const QJsonObject video = stream(probe(mpeg), "video");
    EXPECT_EQ(video["codec_name"].toString(), "mpeg1video");
    EXPECT_EQ(video["r_frame_rate"].toString(), "24000/1001");
    // 100 / 15 s at 24000/1001 frames a second is 159.84 frames, so 160.
    EXPECT_EQ(savedFrames(mpeg), 160); // 100 frames at 15 fps keep their length at 23.976
    EXPECT_FALSE(QFile::exists(mpeg + ".part"));
}

TEST_F(MovieControlTest, SoundFollowsTheEditedFramesInBothFormats)
{
    const QString clip = dir->filePath("sound.avi");
    ASSERT_TRUE(makeClip(clip, 4, {"-c:v", "mjpeg", "-c:a", "pcm_s16le"})); // 60 frames, 1 kHz tone
    control.load(clip);
    control.deleteFrames(0, 15); // one second out
    QImage black(320, 240, QImage::Format_RGB32);
    black.fill(Qt::black);
    control.insertFrame(0, black); // one frame of silence in
    struct Case
    {
        const char* name;
        int format;
        const char* audio;
        const char* codec;
    };
    // With no sound codec named, AVI is expected to get PCM and MPEG to get MP2.
    for (const Case& c : {Case{"sound_pcm.avi", kMovieAvi, "", "pcm_s16le"},
                          Case{"sound_adpcm.avi", kMovieAvi, "Microsoft ADPCM", "adpcm_ms"},
                          Case{"sound.mpg", kMovieMpeg, "", "mp2"}}) {
        const QString out = dir->filePath(c.name);
        control.save(out, c.format, "", c.audio);
        const QJsonObject report = probe(out);
        const QJsonObject audio = stream(report, "audio");
        EXPECT_EQ(audio["codec_name"].toString(), c.codec) << c.name;
        EXPECT_EQ(audio["sample_rate"].toString(), "44100") << c.name;
        // 60 - 15 + 1 = 46 frames. Sound left at its full 4 s would lengthen the file well beyond
        // the tolerance.
        EXPECT_NEAR(duration(report), 46 / 15.0, 0.1) << c.name;
    }
}

TEST_F(MovieControlTest, PlaybackPlaysTheSoundAtTheVolumeAndBalanceSet)
{
    const QString clip = dir->filePath("tone.avi");
    ASSERT_TRUE(makeClip(clip, 4, {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}));
    control.load(clip);
    control.play();
    EXPECT_TRUE(control.soundPlaying());
    const QVector<double> full = levelsAfterAMoment(control);
    ASSERT_EQ(full.size(), 2);
    EXPECT_GT(full[0], -40);
    control.setVolume(50); // half the amplitude: 6 dB down
    const QVector<double> half = levelsAfterAMoment(control);
    EXPECT_NEAR(half[0], full[0] - 6.0, 1.0);
    control.setBalance(-100); // left only
    const QVector<double> left = levelsAfterAMoment(control);
    // The volume is still at 50, which accounts for 6 dB of the drop; the balance has to bring the
    // rest.
    EXPECT_LT(left[1], full[1] - 40);
    control.stop();
    EXPECT_FALSE(control.soundPlaying());
    control.setRate(2.0);
    control.play();
    EXPECT_FALSE(control.soundPlaying()); // a faster movie plays silent
    control.stop();
}

TEST_F(MovieControlTest, SavingOverItsOwnSourceKeepsTheMovieWhole)
{
    const QString path = dir->filePath("own.avi");
    // A copy, because this test overwrites the file it loads and the other tests still need
    // clip.avi.
    ASSERT_TRUE(QFile::copy(dir->filePath("clip.avi"), path));
    control.load(path);
    control.deleteFrames(0, 50);
    control.save(path, kMovieAvi, "Motion JPEG", "");
    EXPECT_EQ(savedFrames(path), 50);
    // The last frame must still be readable after the file it was loaded from has been replaced.
    EXPECT_EQ(control.grabFrame(49).size(), QSize(320, 240));
}

TEST_F(MovieControlTest, PlaybackRunsToTheEndAtTheRate)
{
    control.load(dir->filePath("clip.avi"));
    control.setCurrentFrame(90);
    control.setRate(4.0);
    // Nine frames at four times 15 a second last about 0.15 s, so the spy is set up before play()
    // to catch the end.
    QSignalSpy ended(&control, &MovieControl::playEnded);
    control.play();
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(control.currentFrame(), 99);
    EXPECT_FALSE(control.isPlaying());
}

TEST_F(MovieControlTest, RefusesBadFilesAndBadFrames)
{
    const QString text = dir->filePath("text.avi");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a movie\n");
    file.close();
    EXPECT_THROW(control.load(text), MediaError);
    EXPECT_FALSE(control.isLoaded());
    EXPECT_THROW(control.grabFrame(0), MediaError);
    control.load(dir->filePath("clip.avi"));
    // The frames run from 0 to 99, so 100 is the first number past the end.
    EXPECT_THROW(control.deleteFrames(100, 1), MediaError);
    EXPECT_THROW(control.pasteFrames(0, 1), MediaError); // nothing copied
    EXPECT_THROW(control.save(dir->filePath("x.avi"), 7, "", ""), MediaError);
    EXPECT_FALSE(QFile::exists(dir->filePath("x.avi")));
}

} // namespace
