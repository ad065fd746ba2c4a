// AVIs whose index holds empty chunks: a picture repeated (a frame a capture program
// dropped, or a gap an AVI writer fills). They are whole and convert; cut short they are
// still damaged.
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "ConvertRun.h"
#include "MediaClips.h"
#include "platform/media/common/MediaError.h"
#include "platform/media/convert/AvConvertControl.h"

using namespace platform::media;
using namespace mediaclips;

namespace {

// Without recompression: the copy keeps the source's chunks as they are.
ConvertOutcome convertToAvi(const QString& source, const QString& target)
{
    AvConvertControl control;
    control.setSourceFile(source);
    control.setTargetFile(target);
    control.setTargetFormat(kTargetAvi);
    return runConversion(control);
}

// The chunks an AVI's header counts for its picture stream, and the pictures it holds.
struct PictureCounts
{
    int counted = -1;
    int held = -1;
};

PictureCounts picturesOf(const QString& avi)
{
    const QJsonObject video = stream(probe(avi), "video");
    return {video.value("nb_frames").toString().toInt(), video.value("nb_read_frames").toString().toInt()};
}

// A 1 s program stream of MPEG-1 pictures and MPEG audio: 25 pictures.
const QStringList kMpeg{"-f",   "lavfi",      "-i",   "testsrc=size=160x120:rate=25:duration=1",
                        "-f",   "lavfi",      "-i",   "sine=frequency=440:sample_rate=44100:duration=1",
                        "-c:v", "mpeg1video", "-c:a", "mp2",
                        "-f",   "mpeg"};

struct Source
{
    const char* name;
    std::function<bool(const QString& dir, const QString& avi)> make;
};

const Source kSources[] = {
    // The player check's clip: MPEG-4 pictures and MP3 sound; its writer leaves the second
    // picture chunk empty.
    {"mpeg4 and mp3",
     [](const QString&, const QString& avi) {
         return ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-f", "lavfi", "-i",
                        "sine=frequency=440:sample_rate=48000", "-t", "1", "-c:v", "mpeg4", "-c:a", "libmp3lame", avi});
     }},
    // The eleventh of 30 pictures dropped, its time kept: an empty chunk in its place.
    {"a dropped picture",
     [](const QString&, const QString& avi) {
         return ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=15:duration=2", "-vf",
                        "select='not(eq(n\\,10))'", "-fps_mode", "passthrough", "-c:v", "mjpeg", avi});
     }},
    // The converter's own copy of an MPEG program stream.
    {"converted from MPEG",
     [](const QString& dir, const QString& avi) {
         const QString mpeg = dir + "/source.mpg";
         return ffmpeg(kMpeg + QStringList{mpeg}) && convertToAvi(mpeg, avi).finished;
     }},
};

class ConvertEmptyChunkTest : public ::testing::TestWithParam<Source>
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

void PrintTo(const Source& source, std::ostream* os)
{
    *os << source.name;
}

} // namespace

// The whole AVI converts; cut between two pictures after its empty chunk, it is damaged.
TEST_P(ConvertEmptyChunkTest, AWholeAviWithEmptyChunksConvertsACutOneIsDamaged)
{
    const QString source = path("source.avi");
    ASSERT_TRUE(GetParam().make(dir.path(), source)) << "the source could not be made";
    const PictureCounts counts = picturesOf(source);
    ASSERT_GT(counts.held, 4);
    ASSERT_GE(counts.counted, counts.held);

    const ConvertOutcome whole = convertToAvi(source, path("whole.avi"));
    EXPECT_TRUE(whole.finished) << "error " << whole.error;
    EXPECT_EQ(whole.error, 0);
    EXPECT_EQ(picturesOf(path("whole.avi")).held, counts.held);

    const QList<PacketSpan> pictures = packetSpans(source, "v");
    ASSERT_EQ(pictures.size(), counts.held);
    ASSERT_TRUE(cutCopy(source, aviPictureEnd(source, counts.held - 3), path("cut.avi")));
    const ConvertOutcome cut = convertToAvi(path("cut.avi"), path("never.avi"));
    EXPECT_FALSE(cut.finished);
    EXPECT_EQ(cut.error, errors::kSourceDamaged);
    EXPECT_FALSE(QFile::exists(path("never.avi")));
    EXPECT_TRUE(convertLeftovers(dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EmptyChunks, ConvertEmptyChunkTest, ::testing::ValuesIn(kSources),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// A copied picture stream keeps the clock of its frame rate, not the source's (90 kHz in a
// program stream, 12.8 kHz here in a QuickTime file), whose ticks without a picture an AVI
// writer fills with empty chunks; of a rate that varies, the rate every picture's time falls
// on. The time before the source's first picture is no gap either.
TEST(ConvertCopyToAvi, ACopiedPictureStreamKeepsItsFrameRatesClock)
{
    QTemporaryDir dir;
    const struct
    {
        const char* name;
        QStringList made;
        int pictures;
        int chunks;
        double seconds;
    } cases[] = {
        {"source.mpg", kMpeg, 25, 25, 1.0},
        // 20 pictures 10 ms apart, then 20 pictures 100 ms apart: 211 ticks of 10 ms.
        {"varying.mov",
         {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=100", "-frames:v", "40", "-vf",
          "setpts='if(lt(N,20),N*0.01,0.2+(N-20)*0.1)/TB'", "-fps_mode", "passthrough", "-c:v", "mjpeg"},
         40,
         211,
         2.11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = dir.filePath(c.name), avi = dir.filePath("copy.avi");
        ASSERT_TRUE(ffmpeg(c.made + QStringList{source}));
        const ConvertOutcome outcome = convertToAvi(source, avi);
        ASSERT_TRUE(outcome.finished) << "error " << outcome.error;
        const PictureCounts counts = picturesOf(avi);
        EXPECT_EQ(counts.held, c.pictures);
        EXPECT_EQ(counts.counted, c.chunks);
        EXPECT_NEAR(duration(probe(avi)), c.seconds, 0.1);
        QFile::remove(avi);
    }
}
