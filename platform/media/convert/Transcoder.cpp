/*
 * Converts one media file into another container, copying streams where the target allows it and
 * recompressing them otherwise. It picks at most one video and one audio stream, gives each its
 * own coder, and passes every packet read first to the end-of-source check and then to the coder
 * for its stream. Once reading stops, the source is checked for damage before the coders are
 * drained and the trailer is written. Cancelling yields false, while failures leave as
 * TranscodeFailure.
 */
#include "platform/media/convert/Transcoder.h"

#include <QByteArray>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/media/common/Compressors.h"
#include "platform/media/common/MediaError.h"
#include "platform/media/convert/ConvertControl.h"
#include "platform/media/convert/SourceEnd.h"
#include "platform/media/convert/StreamCoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace platform::media {

namespace {

// Owns both contexts, so that a return or a throw at any step closes them.
struct Formats
{
    AVFormatContext* input = nullptr;
    AVFormatContext* output = nullptr;

    ~Formats()
    {
        avformat_close_input(&input);
        // On success the file is already closed and `pb` null; it is still open here only after a
        // failure or a cancel.
        if (output) {
            if (output->pb)
                avio_closep(&output->pb);
            avformat_free_context(output);
        }
    }
};

// The encoder a target format uses when a stream cannot be copied into it.
const char* defaultEncoder(int format, bool video)
{
    switch (format) {
    case kTargetAvi:
        return video ? "mpeg4" : "pcm_s16le";
    case kTargetAsf:
        return video ? "wmv2" : "wmav2";
    // A null name means the target has no encoder for that kind of stream, which coderFor()
    // reports as unsupported.
    case kTargetWave:
        return video ? nullptr : "pcm_s16le";
    default:
        return video ? nullptr : "libmp3lame";
    }
}

bool takes(const AVOutputFormat* format, AVCodecID codec)
{
    // Containers without a codec table answer only for their own default codecs.
    return avformat_query_codec(format, codec, FF_COMPLIANCE_NORMAL) == 1 || codec == format->audio_codec
        || codec == format->video_codec;
}

// Without recompression a stream is copied when the container takes its codec; a Wave
// file holds plain PCM and an MPEG audio file MPEG Layer-3, anything else is re-encoded.
bool copyable(const AVStream* stream, const AVOutputFormat* format, int target)
{
    // The prefix test is strict: "adpcm_ms" does not begin with "pcm_", so such a stream is
    // decoded and written as plain PCM.
    const AVCodecID id = stream->codecpar->codec_id;
    if (target == kTargetWave && !QByteArray(avcodec_get_name(id)).startsWith("pcm_"))
        return false;
    if (target == kTargetMpeg1Audio && id != AV_CODEC_ID_MP3)
        return false;
    return takes(format, id);
}

std::unique_ptr<StreamCoder> coderFor(AVStream* stream, AVFormatContext* output, int target, const char* chosen)
{
    const bool video = stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    // An encoder chosen by the job forces recompression even where a copy would do.
    if (!chosen && copyable(stream, output->oformat, target))
        return std::make_unique<StreamCoder>(stream, output);
    const char* name = chosen ? chosen : defaultEncoder(target, video);
    const AVCodec* encoder = name ? avcodec_find_encoder_by_name(name) : nullptr;
    // Fails when the name is null, when the library was built without that encoder, or when the
    // container refuses its codec.
    if (!encoder || !takes(output->oformat, encoder->id))
        throw TranscodeFailure(
            errors::kUnsupported,
            QStringLiteral("%1 cannot hold %2")
                .arg(QLatin1String(output->oformat->name), QLatin1String(name ? name : "this stream")));
    return std::make_unique<StreamCoder>(stream, output, encoder);
}

void openInput(Formats& f, const QString& path)
{
    if (avformat_open_input(&f.input, path.toUtf8().constData(), nullptr, nullptr) < 0
        || avformat_find_stream_info(f.input, nullptr) < 0)
        throw TranscodeFailure(errors::kCannotOpen, QStringLiteral("cannot read %1 as media").arg(path));
}

std::vector<std::unique_ptr<StreamCoder>> mapStreams(Formats& f, const TranscodeJob& job)
{
    std::vector<std::unique_ptr<StreamCoder>> coders;
    const bool takesVideo = job.targetFormat == kTargetAvi || job.targetFormat == kTargetAsf;
    // A negative index means no such stream. Audio-only targets skip the search, so the pictures
    // of a film are simply left out.
    const int video = takesVideo ? av_find_best_stream(f.input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
    // An attached picture is cover art, a still image that the container lists as a video stream.
    if (video >= 0 && !(f.input->streams[video]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        coders.push_back(coderFor(f.input->streams[video], f.output, job.targetFormat, job.videoEncoder));
    const int audio = av_find_best_stream(f.input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audio >= 0)
        coders.push_back(coderFor(f.input->streams[audio], f.output, job.targetFormat, job.audioEncoder));
    if (coders.empty())
        throw TranscodeFailure(errors::kNothingToWrite, QStringLiteral("no stream the target format takes"));
    return coders;
}

// Null marks a stream that was not mapped; its packets are dropped after the end check has seen
// them.
StreamCoder* coderOf(const std::vector<std::unique_ptr<StreamCoder>>& coders, int sourceIndex)
{
    for (const auto& coder : coders)
        if (coder->sourceIndex() == sourceIndex)
            return coder.get();
    return nullptr;
}

// Times counted from the source's start. An MPEG program stream's times are its clock's
// reading (half a second into the file, or hours), and an AVI writer puts each stream's first
// packet first and fills the time up to the next one with empty chunks.
void fromSourceStart(AVPacket* packet, const AVFormatContext* input)
{
    if (input->start_time == AV_NOPTS_VALUE || input->start_time == 0)
        return;
    // The start is in microseconds and is converted to the stream's units: 500000 is 45000 ticks
    // at 90 kHz, so a time of 48600 becomes 3600. Every stream loses the same span, which keeps
    // sound and picture together.
    const int64_t start
        = av_rescale_q(input->start_time, AV_TIME_BASE_Q, input->streams[packet->stream_index]->time_base);
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts -= start;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts -= start;
}

class ProgressMeter
{
public:
    // Keeps a reference to the callback, which must therefore outlive the meter.
    ProgressMeter(const AVFormatContext* input, const std::function<void(int)>& report)
        : m_seconds(input->duration > 0 ? double(input->duration) / AV_TIME_BASE : 0)
        , m_report(report)
    {
    }

    void at(const AVPacket* packet, const AVStream* stream)
    {
        const int64_t when = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        // With no known duration there is nothing to measure against, and only the final 100 is
        // reported.
        if (m_seconds <= 0 || when == AV_NOPTS_VALUE)
            return;
        report(int(std::clamp(when * av_q2d(stream->time_base) / m_seconds * 100, 0.0, 100.0)));
    }

    void report(int percent)
    {
        // Times step back between interleaved streams and reordered pictures, so only a higher
        // percentage is passed on. Starting from -1 lets 0 through.
        if (percent > m_last) {
            m_last = percent;
            m_report(percent);
        }
    }

private:
    double m_seconds;
    const std::function<void(int)>& m_report;
    int m_last = -1;
};

} // namespace

bool Transcode(const TranscodeJob& job, const std::atomic<bool>& cancel, const std::function<void(int)>& progress)
{
    // The libraries' own chatter goes to the log only when it is an error.
    static const bool quiet = (av_log_set_level(AV_LOG_ERROR), true);
    Q_UNUSED(quiet);
    // Declared before the coders and so destroyed after them, as they point into its streams.
    Formats f;
    openInput(f, job.source);
    const char* muxer = MuxerOf(job.targetFormat);
    const QByteArray target = job.target.toUtf8();
    if (!muxer || avformat_alloc_output_context2(&f.output, nullptr, muxer, target.constData()) < 0)
        throw TranscodeFailure(errors::kCannotCreate,
                               QStringLiteral("no writer for target format %1").arg(job.targetFormat));
    // Comes before avio_open(), which empties an existing file: a job whose streams do not fit
    // fails with the target untouched. The header in turn needs all the streams to be there.
    auto coders = mapStreams(f, job);
    if (avio_open(&f.output->pb, target.constData(), AVIO_FLAG_WRITE) < 0)
        throw TranscodeFailure(errors::kCannotCreate, QStringLiteral("cannot create %1").arg(job.target));
    if (avformat_write_header(f.output, nullptr) < 0)
        throw TranscodeFailure(errors::kWriteFailed, QStringLiteral("cannot write the header"));

    ProgressMeter meter(f.input, progress);
    SourceEnd end(f.input);
    AVPacket* packet = av_packet_alloc();
    // Frees the packet on every way out, including a throw from a coder.
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> owned(packet, [](AVPacket* p) { av_packet_free(&p); });
    int read = 0;
    while ((read = av_read_frame(f.input, packet)) >= 0) {
        if (cancel.load())
            return false;
        // Must come before the steps below: it relies on the source's own times and position, and
        // fromSourceStart() and push() change the packet.
        end.saw(packet);
        if (StreamCoder* coder = coderOf(coders, packet->stream_index)) {
            meter.at(packet, f.input->streams[packet->stream_index]);
            fromSourceStart(packet, f.input);
            coder->push(packet);
        }
        av_packet_unref(packet);
    }
    if (cancel.load())
        return false;
    // A target that silently holds only the start of its source would pass for a whole one.
    if (const QString damage = end.damage(read); !damage.isEmpty())
        throw TranscodeFailure(errors::kSourceDamaged, damage);
    // Runs before the trailer, since draining the codecs still writes packets.
    for (const auto& coder : coders)
        coder->finish();
    // Closing writes out what is still buffered, so a full disk may show only now. It is done here
    // because the destructor of Formats ignores the result.
    if (av_write_trailer(f.output) < 0 || avio_closep(&f.output->pb) < 0)
        throw TranscodeFailure(errors::kWriteFailed, QStringLiteral("cannot finish %1").arg(job.target));
    meter.report(100);
    return true;
}

} // namespace platform::media
