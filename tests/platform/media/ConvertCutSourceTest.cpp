#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

#include "ConvertRun.h"
#include "MediaClips.h"
#include "platform/media/common/MediaError.h"
#include "platform/media/convert/AvConvertControl.h"

using namespace platform::media;
using namespace mediaclips;

namespace {

// How a cut shows in a type.
enum class Shape
{
    Stated, ///< the header states the data's length or size: any cut shows
    // Packs or packets state their own lengths, not the whole's: a cut between two passes for
    // a shorter whole file.
    Packed,
    Raw, ///< frames back to back: a cut between two is a shorter whole stream
};

// A type the converter's file dialog lists, made by ffmpeg.
struct SourceType
{
    const char* extension;
    QStringList codecs; ///< ffmpeg's output options
    bool video;
    bool audio;
    Shape shape;
};

void PrintTo(const SourceType& type, std::ostream* os)
{
    *os << type.extension;
}

// MPEG-1 video takes no 15 frames a second, the test picture's rate.
const QStringList kMpeg1Rate{"-r", "25"};

const SourceType kTypes[] = {
    {"avi", {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}, true, true, Shape::Stated},
    {"mov", {"-c:v", "mjpeg", "-c:a", "pcm_s16le", "-movflags", "+faststart"}, true, true, Shape::Stated},
    {"qt", {"-f", "mov", "-c:v", "mpeg4", "-c:a", "aac", "-movflags", "+faststart"}, true, true, Shape::Stated},
    {"mpg", kMpeg1Rate + QStringList{"-f", "mpeg", "-c:v", "mpeg1video", "-c:a", "mp2"}, true, true, Shape::Packed},
    {"mpeg", {"-f", "mpeg", "-c:a", "mp2"}, false, true, Shape::Packed},
    {"wav", {"-c:a", "pcm_s16le"}, false, true, Shape::Stated},
    {"au", {"-c:a", "pcm_s16be"}, false, true, Shape::Stated},
    {"snd", {"-f", "au", "-c:a", "pcm_mulaw"}, false, true, Shape::Stated},
    {"aif", {"-c:a", "pcm_s16be"}, false, true, Shape::Stated},
    {"aiff", {"-c:a", "pcm_s24be"}, false, true, Shape::Stated},
    {"asf", {"-c:v", "msmpeg4", "-c:a", "wmav2"}, true, true, Shape::Stated},
    {"wma", {"-c:a", "wmav2"}, false, true, Shape::Stated},
    {"wmv", {"-c:v", "wmv2", "-c:a", "wmav1"}, true, true, Shape::Stated},
    {"mp3", {"-c:a", "libmp3lame"}, false, true, Shape::Raw},
    {"mp2", {"-f", "mp2", "-c:a", "mp2"}, false, true, Shape::Raw},
    {"mpa", {"-f", "mp3", "-c:a", "libmp3lame", "-b:a", "96k"}, false, true, Shape::Raw},
    {"m1v", kMpeg1Rate + QStringList{"-f", "mpeg1video"}, true, false, Shape::Raw},
};

// Every type's whole clip, 1 s long, made by one run of ffmpeg.
struct WholeClips
{
    static WholeClips& instance()
    {
        static WholeClips clips;
        return clips;
    }
    QString path(const SourceType& type) const { return dir.filePath(QStringLiteral("whole.%1").arg(type.extension)); }

    QTemporaryDir dir;
    bool ready = false;

private:
    WholeClips()
    {
        QStringList args{"-f", "lavfi", "-i", "testsrc=size=320x240:rate=15:duration=1",
                         "-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=44100:duration=1"};
        for (const SourceType& type : kTypes) {
            if (type.video)
                args << "-map"
                     << "0:v";
            if (type.audio)
                args << "-map"
                     << "1:a"
                     << "-ac"
                     << "2";
            args << type.codecs << path(type);
        }
        ready = dir.isValid() && ffmpeg(args);
    }
};

class ConvertCutSourceTest : public ::testing::TestWithParam<SourceType>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WholeClips::instance().ready) << "ffmpeg could not make the clips";
        ASSERT_TRUE(out.isValid());
    }

    // The conversion of `source` into a Wave file, or an AVI file where it has no sound.
    ConvertOutcome convert(const QString& source)
    {
        AvConvertControl control;
        control.setSourceFile(source);
        control.setTargetFile(target());
        control.setTargetFormat(GetParam().audio ? kTargetWave : kTargetAvi);
        return runConversion(control);
    }

    QString target() const { return out.filePath("target.out"); }

    QTemporaryDir out;
};

} // namespace

// The whole file converts. A container cut short (at a third, at half, inside its last
// packet, and where the header states the length also between two packets) ends in the
// damage error and no target. A raw stream cut on a frame boundary is a shorter whole
// stream and converts; cut inside a frame it is damaged.
TEST_P(ConvertCutSourceTest, ACutContainerOrAFrameCutInsideIsDamagedAWholeFileOrFrameConverts)
{
    const SourceType& type = GetParam();
    const QString whole = WholeClips::instance().path(type);
    const ConvertOutcome converted = convert(whole);
    EXPECT_TRUE(converted.finished) << "error " << converted.error;
    EXPECT_NEAR(duration(probe(target())), 1.0, 0.15);
    QFile::remove(target());

    const QList<PacketSpan> packets = packetSpans(whole);
    ASSERT_GE(packets.size(), 4);
    const qint64 size = QFileInfo(whole).size();
    const PacketSpan last
        = *std::max_element(packets.begin(), packets.end(), [](auto a, auto b) { return a.pos < b.pos; });
    const PacketSpan middle = packets[packets.size() / 2];
    struct Cut
    {
        const char* where;
        qint64 bytes;
        bool damaged;
    };
    // Inside the packet that lies there: a program stream cut exactly between two packs is a
    // shorter whole stream, and where its packs fall changes with the cores ffmpeg encodes
    // the clip on (a third of 48 packs is a boundary).
    const auto insidePacketAt = [&packets](qint64 at) {
        const PacketSpan* before = &packets.front(); // the last to start at or before `at`
        for (const PacketSpan& packet : packets)
            if (packet.pos <= at && packet.pos > before->pos)
                before = &packet;
        return before->pos + before->size / 2;
    };
    QList<Cut> cuts{{"at a third", insidePacketAt(size / 3), true},
                    {"at half", insidePacketAt(size / 2), true},
                    {"inside the last packet", last.pos + last.size / 2, true}};
    if (type.shape == Shape::Stated)
        cuts.append({"between two packets", middle.pos, true});
    if (type.shape == Shape::Raw)
        cuts = {{"inside a frame", middle.pos + middle.size / 2, true}, {"on a frame boundary", middle.pos, false}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.where);
        const QString source = out.filePath(QStringLiteral("cut.%1").arg(type.extension));
        ASSERT_TRUE(cutCopy(whole, cut.bytes, source));
        const ConvertOutcome outcome = convert(source);
        EXPECT_EQ(outcome.finished, !cut.damaged);
        EXPECT_EQ(outcome.error, cut.damaged ? errors::kSourceDamaged : 0);
        EXPECT_EQ(QFile::exists(target()), !cut.damaged);
        EXPECT_TRUE(convertLeftovers(out.path()).isEmpty());
        QFile::remove(target());
    }
}

// A Wave file written to a pipe states no sizes (its writer could not go back to fill them
// in): nothing says more should follow, so it converts as far as it goes, whole or cut
// between two packets.
TEST(ConvertUnsizedWave, ConvertsWholeOrCutBetweenTwoPackets)
{
    QTemporaryDir dir;
    const QString sized = dir.filePath("sized.wav"), unsized = dir.filePath("unsized.wav");
    ASSERT_TRUE(makeClip(sized, 1.0, {"-c:a", "pcm_s16le"}, false, true));
    QFile file(sized);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    ASSERT_GT(data, 0);
    bytes.replace(4, 4, QByteArray(4, '\xFF')).replace(data + 4, 4, QByteArray(4, '\xFF'));
    QFile out(unsized);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    const QList<PacketSpan> packets = packetSpans(unsized);
    ASSERT_GE(packets.size(), 4);
    const QString cut = dir.filePath("cut.wav");
    ASSERT_TRUE(cutCopy(unsized, packets[packets.size() / 2].pos, cut));
    for (const QString& source : {unsized, cut}) {
        SCOPED_TRACE(source.toStdString());
        AvConvertControl control;
        control.setSourceFile(source);
        control.setTargetFile(dir.filePath("target.wav"));
        control.setTargetFormat(kTargetWave);
        const ConvertOutcome outcome = runConversion(control);
        EXPECT_TRUE(outcome.finished) << "error " << outcome.error;
        EXPECT_EQ(outcome.error, 0);
        EXPECT_TRUE(QFile::exists(dir.filePath("target.wav")));
        QFile::remove(dir.filePath("target.wav"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryListedType, ConvertCutSourceTest, ::testing::ValuesIn(kTypes),
                         [](const ::testing::TestParamInfo<SourceType>& info) {
                             return std::string(info.param.extension);
                         });
