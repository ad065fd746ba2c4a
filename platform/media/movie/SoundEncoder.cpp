/*
 * Turns a 16-bit track into encoded packets in an already allocated container, in step with the
 * pictures. Samples go through the resampler into a queue, and from there to the encoder in pieces
 * of m_frameSize. Construction adds the stream, so it has to happen before the container's header
 * is written, while writeUntil() and finish() belong after it. m_fed counts track samples taken in
 * and m_pts counts encoder samples sent out; the two differ when the rate is converted.
 */
#include "platform/media/movie/SoundEncoder.h"

#include <algorithm>

#include "platform/media/common/MediaError.h"
#include "platform/media/movie/MovieWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
}

namespace platform::media {

namespace {

constexpr int kPreferredRate = 44100;

// An encoder without a list of rates gets the wanted one. Otherwise an exact match wins, then
// 44100, then the first listed: wanting 11025 from a list of 48000 and 32000 gives 48000.
int rateFor(const AVCodec* codec, int wanted)
{
    if (!codec->supported_samplerates)
        return wanted;
    bool preferred = false;
    for (const int* r = codec->supported_samplerates; *r; ++r) {
        if (*r == wanted)
            return wanted;
        preferred = preferred || *r == kPreferredRate;
    }
    return preferred ? kPreferredRate : codec->supported_samplerates[0];
}

} // namespace

SoundEncoder::SoundEncoder(AVFormatContext* format, const SoundTrack& track, const char* encoderName)
    : m_format(format)
    , m_track(track)
{
    try {
        open(encoderName);
    } catch (...) {
        // The destructor does not run when the constructor throws, so a half-opened encoder is
        // freed here.
        release();
        throw;
    }
}

SoundEncoder::~SoundEncoder()
{
    release();
}

void SoundEncoder::release()
{
    av_packet_free(&m_packet);
    if (m_fifo)
        av_audio_fifo_free(m_fifo);
    m_fifo = nullptr;
    swr_free(&m_resampler);
    avcodec_free_context(&m_encoder);
}

void SoundEncoder::open(const char* encoderName)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec)
        throw MediaError(errors::kUnsupported, QStringLiteral("No encoder %1.").arg(QLatin1String(encoderName)));
    m_encoder = avcodec_alloc_context3(codec);
    m_encoder->sample_rate = rateFor(codec, m_track.rate);
    // Takes the first sample format the encoder lists; the resampler set up below converts the
    // track's 16-bit samples to it.
    m_encoder->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&m_encoder->ch_layout, m_track.channels);
    m_encoder->time_base = AVRational{1, m_encoder->sample_rate};
    m_encoder->bit_rate = 128000;
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ThrowOnAvError(avcodec_open2(m_encoder, codec, nullptr), "opening the sound encoder");
    // Encoders that take pieces of any length, such as PCM, report 0 here, and m_frameSize then
    // keeps its initial value.
    if (m_encoder->frame_size > 0)
        m_frameSize = m_encoder->frame_size;
    m_stream = avformat_new_stream(m_format, nullptr);
    ThrowOnAvError(avcodec_parameters_from_context(m_stream->codecpar, m_encoder), "describing the sound");
    m_stream->time_base = m_encoder->time_base;
    AVChannelLayout source{};
    av_channel_layout_default(&source, m_track.channels);
    ThrowOnAvError(swr_alloc_set_opts2(&m_resampler, &m_encoder->ch_layout, m_encoder->sample_fmt,
                                       m_encoder->sample_rate, &source, AV_SAMPLE_FMT_S16, m_track.rate, 0, nullptr),
                   "converting the sound");
    ThrowOnAvError(swr_init(m_resampler), "converting the sound");
    // The size is only a starting capacity, as the queue grows when more is written.
    m_fifo = av_audio_fifo_alloc(m_encoder->sample_fmt, m_encoder->ch_layout.nb_channels, m_frameSize * 4);
    m_packet = av_packet_alloc();
}

// Converts `count` samples of the track (none: the converter's tail) into the queue of
// encoder samples.
void SoundEncoder::convert(const int16_t* samples, int count)
{
    // One pointer is enough because the track's channels are interleaved in a single plane.
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(samples)};
    // An upper bound that includes samples the resampler still holds, so a call with count 0 can
    // have output too.
    const int room = swr_get_out_samples(m_resampler, count);
    if (room <= 0)
        return;
    uint8_t** out = nullptr;
    ThrowOnAvError(av_samples_alloc_array_and_samples(&out, nullptr, m_encoder->ch_layout.nb_channels, room,
                                                      m_encoder->sample_fmt, 0),
                   "converting the sound");
    // Null input tells the resampler to give out its remaining samples.
    const int got = swr_convert(m_resampler, out, room, samples ? in : nullptr, count);
    if (got > 0)
        av_audio_fifo_write(m_fifo, reinterpret_cast<void**>(out), got);
    // One block holds the samples of all planes and starts at out[0]; the array of plane pointers
    // is a separate allocation and must be freed after it.
    av_freep(&out[0]);
    av_freep(&out);
}

void SoundEncoder::feed(long long to)
{
    // The target is an absolute position in the track, so one at or before m_fed adds nothing, and
    // one past the end stops at the end.
    to = std::min(to, m_track.sampleFrames());
    while (m_fed < to) {
        // Large steps are split to keep the conversion buffer small: 10000 samples go in as 4096,
        // 4096 and 1808.
        const int count = int(std::min<long long>(to - m_fed, 4096));
        convert(m_track.samples.data() + m_fed * m_track.channels, count);
        m_fed += count;
    }
}

void SoundEncoder::encode(bool all)
{
    // Only whole pieces are sent unless `all` is set. With a piece of 1152 and 1764 samples
    // queued, one piece goes out and 612 wait for the next call.
    while (av_audio_fifo_size(m_fifo) >= m_frameSize || (all && av_audio_fifo_size(m_fifo) > 0)) {
        AVFrame* frame = av_frame_alloc();
        frame->nb_samples = m_frameSize;
        frame->format = m_encoder->sample_fmt;
        frame->sample_rate = m_encoder->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &m_encoder->ch_layout);
        ThrowOnAvError(av_frame_get_buffer(frame, 0), "making a sound frame");
        const int got = av_audio_fifo_read(m_fifo, reinterpret_cast<void**>(frame->data), m_frameSize);
        if (got < m_frameSize) // the last piece, padded with silence
            av_samples_set_silence(frame->extended_data, got, m_frameSize - got, frame->ch_layout.nb_channels,
                                   AVSampleFormat(frame->format));
        // The time base is one sample, so pieces of 1152 are stamped 0, 1152, 2304 and so on.
        frame->pts = m_pts;
        m_pts += m_frameSize;
        send(frame);
        av_frame_free(&frame);
    }
}

void SoundEncoder::send(AVFrame* frame)
{
    // A null frame ends the input, and the loop below then collects the packets the encoder had
    // kept back until it reports the end.
    ThrowOnAvError(avcodec_send_frame(m_encoder, frame), "encoding the sound");
    for (;;) {
        const int code = avcodec_receive_packet(m_encoder, m_packet);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return;
        ThrowOnAvError(code, "encoding the sound");
        av_packet_rescale_ts(m_packet, m_encoder->time_base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        ThrowOnAvError(av_interleaved_write_frame(m_format, m_packet), "writing the sound");
    }
}

void SoundEncoder::writeUntil(long long sampleFrames)
{
    feed(sampleFrames);
    encode(false);
}

void SoundEncoder::finish()
{
    // The order follows the path of the samples: the rest of the track, the resampler's tail, the
    // queue with its short last piece, then the encoder's own delay. Ending a later stage first
    // would lose what the earlier ones still hold.
    feed(m_track.sampleFrames());
    convert(nullptr, 0);
    encode(true);
    send(nullptr);
}

} // namespace platform::media
