// The end check over a source whose streams the reader meets only as it goes.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "MediaClips.h"
#include "platform/media/convert/SourceEnd.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using namespace platform::media;
using namespace mediaclips;

namespace {

// An MPEG program stream of MPEG audio alone, or with MPEG-1 pictures too.
bool makeProgramStream(const QString& path, int seconds, bool pictures)
{
    const QString length = QString::number(seconds);
    QStringList args;
    if (pictures)
        args << "-f"
             << "lavfi"
             << "-i"
             << "testsrc=size=160x120:rate=25:duration=" + length << "-c:v"
             << "mpeg1video";
    args << "-f"
         << "lavfi"
         << "-i"
         << "sine=frequency=440:sample_rate=44100:duration=" + length << "-ac"
         << "1"
         << "-c:a"
         << "mp2"
         << "-b:a"
         << "224k"
         << "-f"
         << "mpeg" << path;
    return ffmpeg(args);
}

// 8 s of sound, 1 s of sound and pictures, 10 s of sound, one file after the other: the
// reader looks at the first 7 s and the last 250 KB before it starts, and finds the sound
// alone there; the pictures come later.
bool makeJoined(const QTemporaryDir& dir, const QString& joined)
{
    QFile out(joined);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const struct
    {
        const char* name;
        int seconds;
        bool pictures;
    } parts[] = {{"a8.mpg", 8, false}, {"av1.mpg", 1, true}, {"a10.mpg", 10, false}};
    for (const auto& part : parts) {
        QFile in(dir.filePath(part.name));
        if (!makeProgramStream(in.fileName(), part.seconds, part.pictures) || !in.open(QIODevice::ReadOnly)
            || out.write(in.readAll()) != in.size())
            return false;
    }
    return true;
}

struct InputCloser
{
    void operator()(AVFormatContext* input) const { avformat_close_input(&input); }
};

} // namespace

// Each stream the reader adds is counted from its first packet on, and its end judged.
TEST(SourceEnd, FollowsTheStreamsAProgramStreamAddsAsItGoes)
{
    QTemporaryDir dir;
    const QString joined = dir.filePath("joined.mpg");
    ASSERT_TRUE(makeJoined(dir, joined));
    AVFormatContext* opened = nullptr;
    ASSERT_GE(avformat_open_input(&opened, joined.toUtf8().constData(), nullptr, nullptr), 0);
    const std::unique_ptr<AVFormatContext, InputCloser> input(opened);
    ASSERT_GE(avformat_find_stream_info(input.get(), nullptr), 0);
    ASSERT_EQ(input->nb_streams, 1u) << "the pictures were found at the start";

    SourceEnd end(input.get());
    std::map<int, int64_t> read;
    AVPacket* packet = av_packet_alloc();
    int result = 0;
    while ((result = av_read_frame(input.get(), packet)) >= 0) {
        end.saw(packet);
        ++read[packet->stream_index];
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    ASSERT_EQ(input->nb_streams, 2u);
    EXPECT_EQ(read[1], 25);
    for (const auto& [stream, count] : read)
        EXPECT_EQ(end.packetsOf(stream), count) << "stream " << stream;
    EXPECT_EQ(end.damage(result), QString());
}
