/*
 * Converts short generated clips with a real convert control and inspects the results with
 * ffmpeg's tools. A test sets source, target, format and compressors, then either runs the
 * conversion to its outcome or starts it and interferes while it runs. Output goes to a temporary
 * file beside the target, so besides the target itself the tests look for leftovers in the folder.
 * Source clips are shared by the whole program and only read; what a test writes goes to a folder
 * of its own.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ClipFolder.h"
#include "ConvertRun.h"
#include "platform/media/common/Compressors.h"
#include "platform/media/common/MediaError.h"
#include "platform/media/convert/AvConvertControl.h"

using namespace platform::media;
using namespace mediaclips;

namespace {

// A missing name gives -2, which keeps it apart from -1, the selection that stands for no
// recompression.
int positionOf(const CompressorList& list, const QString& name)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.name(i) == name)
            return i;
    return -2;
}

// The output folder is new for each test, so a leftover found in it comes from that test alone.
// The shared clips are checked first, since without them the failures would say nothing about the
// converter.
class ConvertControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(clips.ready) << "ffmpeg could not make the test clips";
        ASSERT_TRUE(out.isValid());
    }
    ClipFolder& clips = ClipFolder::instance();
    QTemporaryDir out;
};

// A null compressor name becomes selection -1. The expected codecs are the names the probe
// reports, not the display names.
struct Case
{
    int format;
    const char* audio; ///< display name, nullptr for no recompression
    const char* video;
    const char* container;
    const char* audioCodec;
    const char* videoCodec; ///< nullptr: no video stream expected
};

// Where no compressor is named, the AVI, ASF and WAV rows expect the source's own codec, PCM or
// Motion JPEG. The MPEG audio row differs: it expects mp3 from a PCM source although nothing was
// selected. The two audio-only formats expect the picture stream to be dropped.
const Case kCases[] = {
    {kTargetAvi, nullptr, nullptr, "avi", "pcm_s16le", "mjpeg"},
    {kTargetAvi, "MPEG Layer-3", "MPEG-4 Part 2", "avi", "mp3", "mpeg4"},
    {kTargetAvi, "PCM", "Motion JPEG", "avi", "pcm_s16le", "mjpeg"},
    {kTargetAvi, "Microsoft ADPCM", "Cinepak Codec by Radius", "avi", "adpcm_ms", "cinepak"},
    {kTargetAvi, "IMA ADPCM", "Microsoft Video 1", "avi", "adpcm_ima_wav", "msvideo1"},
    {kTargetAvi, "MPEG Layer-2", "Huffyuv", "avi", "mp2", "huffyuv"},
    {kTargetAvi, "CCITT A-Law", "Windows Media Video 8", "avi", "pcm_alaw", "wmv2"},
    {kTargetAsf, nullptr, "Windows Media Video 8", "asf", "pcm_s16le", "wmv2"},
    {kTargetAsf, "Windows Media Audio 2", nullptr, "asf", "wmav2", "mjpeg"},
    {kTargetWave, nullptr, nullptr, "wav", "pcm_s16le", nullptr},
    {kTargetWave, "CCITT u-Law", nullptr, "wav", "pcm_mulaw", nullptr},
    {kTargetMpeg1Audio, nullptr, nullptr, "mp3", "mp3", nullptr},
};

} // namespace

TEST_F(ConvertControlTest, EveryFormatAndCompressorGivesAValidFileOfTheSourceLength)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.container, c.audio ? c.audio : "-", c.video ? c.video : "-")
                         .toStdString());
        // A new control for each row, so no selection carries over from the row before.
        AvConvertControl control;
        const QString target = out.filePath(QStringLiteral("out.%1").arg(c.container));
        // Several rows share a target name. Removing the old file makes sure the probe reads what
        // this row wrote.
        QFile::remove(target);
        control.setSourceFile(clips.avi);
        control.setTargetFile(target);
        control.setTargetFormat(c.format);
        control.audioCompressors().setSelection(c.audio ? positionOf(control.audioCompressors(), c.audio) : -1);
        control.videoCompressors().setSelection(c.video ? positionOf(control.videoCompressors(), c.video) : -1);
        const ConvertOutcome outcome = runConversion(control);
        // Asserted before the progress list is read, because last() needs at least one entry.
        ASSERT_TRUE(outcome.finished) << "error " << outcome.error;
        EXPECT_EQ(outcome.progress.last(), 100);
        // Progress may repeat a value but must not go back.
        EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
        const QJsonObject report = probe(target);
        EXPECT_TRUE(report.value("format").toObject().value("format_name").toString().contains(c.container));
        EXPECT_EQ(stream(report, "audio").value("codec_name").toString(), c.audioCodec);
        EXPECT_NEAR(duration(report), 2.0, 0.1);
        if (c.videoCodec) {
            const QJsonObject video = stream(report, "video");
            EXPECT_EQ(video.value("codec_name").toString(), c.videoCodec);
            // The source has 2 s at 15 fps, so 30 pictures: none lost or doubled on the way.
            EXPECT_EQ(video.value("nb_read_frames").toString().toInt(), 30);
        } else {
            EXPECT_EQ(streamCount(report, "video"), 0);
        }
        EXPECT_TRUE(convertLeftovers(out.path()).isEmpty());
    }
}

TEST_F(ConvertControlTest, CompressorListsOfferEveryListedEncoder)
{
    AvConvertControl control;
    EXPECT_EQ(control.audioCompressors().count(), int(AudioCompressorTable().size()));
    EXPECT_EQ(control.videoCompressors().count(), 6);
    EXPECT_EQ(control.audioCompressors().selection(), -1);
    // An index past the end is not clamped to the last compressor; the list still has no
    // selection.
    control.audioCompressors().setSelection(99);
    EXPECT_EQ(control.audioCompressors().selection(), -1);
}

TEST_F(ConvertControlTest, ConvertingAFileOntoItselfIsRefusedAndTheSourceKept)
{
    const QString source = out.filePath("own.avi");
    ASSERT_TRUE(QFile::copy(clips.avi, source));
    ASSERT_TRUE(QFile::link(source, out.filePath("link.avi")));
    const QByteArray before = sha256Of(source);
    // The same file under three spellings: its plain path, a link to it and a path with a
    // redundant "./". Comparing the path strings would catch only the first.
    for (const QString& target : {source, out.filePath("link.avi"), out.path() + "/./own.avi"}) {
        AvConvertControl control;
        control.setSourceFile(source);
        control.setTargetFile(target);
        try {
            control.start();
            FAIL() << "converting onto " << target.toStdString() << " started";
        } catch (const MediaError& e) {
            // The refusal comes as an exception out of start() itself, not as a later signal, so
            // no event loop is needed here.
            EXPECT_EQ(e.number(), errors::kSameFile);
        }
    }
    EXPECT_EQ(sha256Of(source), before);
    EXPECT_TRUE(convertLeftovers(out.path()).isEmpty());
}

TEST_F(ConvertControlTest, AFailedConversionLeavesTheOldTargetWholeAndNoHalfFile)
{
    const QString target = out.filePath("keep.wav");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's earlier file");
    old.close();
    // Two ways to fail: a source that is no media file at all, and a readable source whose chosen
    // compressor does not fit the target format.
    struct Bad
    {
        QString source;
        int format;
        int audio;
    } cases[] = {
        {clips.textAvi, kTargetWave, -1}, {clips.avi, kTargetMpeg1Audio, 0}, // PCM cannot go into an MPEG audio file
    };
    for (const Bad& bad : cases) {
        AvConvertControl control;
        control.setSourceFile(bad.source);
        control.setTargetFile(target);
        control.setTargetFormat(bad.format);
        control.audioCompressors().setSelection(bad.audio);
        const ConvertOutcome outcome = runConversion(control);
        EXPECT_FALSE(outcome.finished);
        EXPECT_NE(outcome.error, 0);
        // The old target is read back after each case, and closed again so that the next
        // conversion does not meet it open.
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "the user's earlier file");
        old.close();
        EXPECT_TRUE(convertLeftovers(out.path()).isEmpty());
    }
}

// A source cut short holds only its start; the conversion reports it instead of passing
// that start off as the whole file, wherever the cut lies: inside a picture (40 KB, a
// third) or exactly between two pictures.
TEST_F(ConvertControlTest, ASourceCutShortIsReportedAsDamagedAndWritesNoTarget)
{
    // The cut between pictures is the hardest to notice, as the last picture in the file is whole.
    // A result of zero or less would mean the place was not found, and the case would test
    // nothing.
    const qint64 tenPictures = aviPictureEnd(clips.avi, 10);
    ASSERT_GT(tenPictures, 0);
    const struct
    {
        const char* name;
        qint64 bytes;
    } cuts[]
        = {{"cut-40k.avi", 40000}, {"cut-third.avi", QFileInfo(clips.avi).size() / 3}, {"cut-10.avi", tenPictures}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const QString source = out.filePath(cut.name);
        ASSERT_TRUE(cutCopy(clips.avi, cut.bytes, source));
        // The audio-only format is tried too: a cut has to be noticed even when no picture is
        // written. The format is set explicitly, so the neutral ending of the target's name does
        // not matter.
        for (int format : {kTargetAvi, kTargetWave}) {
            AvConvertControl control;
            control.setSourceFile(source);
            control.setTargetFile(out.filePath("target.out"));
            control.setTargetFormat(format);
            const ConvertOutcome outcome = runConversion(control);
            EXPECT_FALSE(outcome.finished) << format;
            EXPECT_EQ(outcome.error, errors::kSourceDamaged) << format;
            EXPECT_FALSE(QFile::exists(out.filePath("target.out")));
            EXPECT_TRUE(convertLeftovers(out.path()).isEmpty());
        }
    }
}

TEST_F(ConvertControlTest, StoppingOrDestroyingMidwayRemovesTheTemporaryFileAndWritesNoTarget)
{
    const QString longClip = out.filePath("long.avi");
    // A minute of source keeps the conversion busy well past its first progress signal, so the
    // interruption lands in the middle.
    ASSERT_TRUE(makeClip(longClip, 60, {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}));
    for (bool destroy : {false, true}) {
        auto control = std::make_unique<AvConvertControl>();
        control->setSourceFile(longClip);
        control->setTargetFile(out.filePath("never.avi"));
        control->videoCompressors().setSelection(positionOf(control->videoCompressors(), "Huffyuv"));
        QSignalSpy progress(control.get(), &ConvertControl::progress);
        control->start();
        ASSERT_TRUE(progress.wait(20000));
        // Seeing the temporary file now gives the later check its meaning: the file was there and
        // has been removed.
        EXPECT_FALSE(control->temporaryFile().isEmpty());
        EXPECT_TRUE(QFile::exists(control->temporaryFile()));
        // No events run between this step and the checks below, so both stop() and the destructor
        // must have removed the file by the time they return.
        if (destroy)
            control.reset();
        else
            control->stop();
        EXPECT_FALSE(QFile::exists(out.filePath("never.avi")));
        EXPECT_TRUE(convertLeftovers(out.path()).isEmpty());
    }
}

// A conversion that was killed left its temporary file beside the target for good; the next
// conversion to that target removes it, and nothing else: not what a running conversion
// writes, not another target's, not a file of the user's or another writer's.
TEST_F(ConvertControlTest, AConversionRemovesTheTemporaryFilesKilledOnesLeftOfItsTarget)
{
    const QString target = out.filePath("clip.avi");
    // A leftover's name is a dot, the target's name, six characters and ".part". Each name in the
    // list below breaks that pattern in one place: another target, something after ".part", no
    // leading dot, another ending.
    const QString killed = out.filePath(".clip.avi.Ab12Cd.part");
    const QStringList others{".other.avi.Ab12Cd.part", ".clip.avi.Ab12Cd.part.keep", "clip.avi.Ab12Cd.part",
                             ".clip.avi.Ab12Cd.tmp"};
    for (const QString& name : others + QStringList{QFileInfo(killed).fileName()}) {
        QFile file(out.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("RIFF") == 4);
    }
    // Two conversions to one target at once. The killed one's file exists before either starts,
    // and what matters is that it is gone after both starts while the running one's file is not.
    AvConvertControl running;
    running.setSourceFile(clips.avi);
    running.setTargetFile(target);
    running.start();
    const QString runningTemporary = running.temporaryFile();
    AvConvertControl next;
    next.setSourceFile(clips.avi);
    next.setTargetFile(target);
    QSignalSpy finished(&next, &ConvertControl::finished);
    next.start();
    // No event has run since the first start: the running conversion still holds its file.
    EXPECT_TRUE(QFile::exists(runningTemporary));
    EXPECT_FALSE(QFile::exists(killed));
    // Stopping the first must not disturb the second, which still has to finish and put the target
    // in place.
    running.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 60000));
    // Stopping a conversion that has already finished must leave its target alone.
    next.stop();
    EXPECT_TRUE(QFile::exists(target));
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(out.filePath(name))) << name.toStdString();
}

namespace {

// The lowest per-frame PSNR (dB) of `converted` against `source`, frame by frame in order;
// -1 when ffmpeg could not compare them.
double lowestPsnr(const QString& converted, const QString& source, const QString& statsFile)
{
    // The filter writes one line per compared picture to the statistics file, with fields parted
    // by spaces.
    if (!ffmpeg({"-i", converted, "-i", source, "-lavfi", "[0:v][1:v]psnr=stats_file=" + statsFile, "-f", "null", "-"}))
        return -1;
    QFile stats(statsFile);
    if (!stats.open(QIODevice::ReadOnly))
        return -1;
    // Starts above the scores expected of lossy pictures, so the first one replaces it. For
    // example, 41.2, 38.7 and 40.1 give 38.7.
    double lowest = 1000;
    int frames = 0;
    for (const QByteArray& line : stats.readAll().split('\n'))
        for (const QByteArray& field : line.split(' '))
            if (field.startsWith("psnr_avg:")) {
                // Skips the nine characters of "psnr_avg:" and reads the number after them.
                lowest = std::min(lowest, field.mid(9).toDouble());
                ++frames;
            }
    // A file without scores counts as a failed comparison; the -1 then falls below the limit the
    // caller sets.
    return frames > 0 ? lowest : -1;
}

} // namespace

// Converted pictures come from a pool while the encoder still holds earlier ones: each
// output frame must still show its own source frame (a neighbour scores about 20 dB on a
// moving test picture, its own above 40).
TEST_F(ConvertControlTest, EveryConvertedPictureShowsItsOwnSourcePicture)
{
    const QString moving = out.filePath("moving.avi");
    // Each picture of this pattern differs from its neighbours, so a swapped or repeated one shows
    // up in the score. The high quality setting keeps the source's own losses small.
    ASSERT_TRUE(ffmpeg(
        {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=15:duration=2", "-c:v", "mpeg4", "-q:v", "2", moving}));
    const struct
    {
        QString source;
        const char* video;
    } cases[] = {{moving, "Motion JPEG"}, {clips.avi, "MPEG-4 Part 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.video);
        AvConvertControl control;
        const QString target = out.filePath("pictures.avi");
        QFile::remove(target);
        control.setSourceFile(c.source);
        control.setTargetFile(target);
        control.videoCompressors().setSelection(positionOf(control.videoCompressors(), c.video));
        ASSERT_TRUE(runConversion(control).finished);
        // The limit lies between the two scores named above, 20 and 40. The lowest score is tested
        // because an average over 30 pictures could hide a single wrong one.
        EXPECT_GT(lowestPsnr(target, c.source, out.filePath("psnr.log")), 35.0);
    }
}
