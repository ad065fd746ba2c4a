/*
 * Decodes the sound of a media file into 16-bit interleaved samples, and rebuilds such a track to
 * follow an edited sequence of frames. Reading goes packet by packet: the decoder turns packets of
 * the chosen stream into frames, and a resampler turns those into samples at the end of the track.
 * Sound that cannot be opened gives an empty track and a debug line, not an error. Rebuilding
 * works on samples in memory alone and copies one frame's length from the source for each start
 * time.
 */
#include "platform/media/movie/SoundTrack.h"

#include <QFile>
#include <algorithm>
#include <cmath>

#include "platform/media/common/Guarded.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace platform::media {

namespace {

// The open sound stream of a file, decoded into 16-bit interleaved samples.
struct SoundReader
{
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    AVChannelLayout layout{};

    // Also runs after an open that stopped halfway: the FFmpeg release calls accept members that
    // are still null.
    ~SoundReader()
    {
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
        av_channel_layout_uninit(&layout);
    }

    bool open(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0
            || avformat_find_stream_info(format, nullptr) < 0)
            return false;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (stream < 0)
            return false;
        const AVCodec* codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
        decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!decoder || avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar) < 0
            || avcodec_open2(decoder, codec, nullptr) < 0)
            return false;
        // Some streams give only a channel count; the resampler needs a real layout, so the usual
        // one for that count is taken.
        if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&decoder->ch_layout, decoder->ch_layout.nb_channels);
        // More than two channels are mixed down: 6 gives min(6, 2) = 2, while 1 stays 1.
        av_channel_layout_default(&layout, std::min(decoder->ch_layout.nb_channels, 2));
        // The rate is the same on both sides, so only the sample format and the channels change.
        if (swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, decoder->sample_rate, &decoder->ch_layout,
                                decoder->sample_fmt, decoder->sample_rate, 0, nullptr)
                < 0
            || swr_init(resampler) < 0)
            return false;
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        return true;
    }

    void append(SoundTrack& track)
    {
        // This is an upper bound, so the vector grows by it first and is cut back to what was
        // really converted.
        const int room = swr_get_out_samples(resampler, frame->nb_samples);
        const size_t at = track.samples.size();
        track.samples.resize(at + size_t(room) * size_t(track.channels));
        // Taken after the resize, which may move the storage.
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(track.samples.data() + at)};
        const int got
            = swr_convert(resampler, out, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        track.samples.resize(at + size_t(std::max(got, 0)) * size_t(track.channels));
    }

    void drain(SoundTrack& track)
    {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            // Only the first decoded sound sets the start: a pts of 4410 in a time base of 1/44100
            // gives 0.1 seconds.
            if (track.empty() && frame->pts != AV_NOPTS_VALUE)
                track.start = frame->pts * av_q2d(format->streams[stream]->time_base);
            append(track);
        }
    }
};

} // namespace

SoundTrack ReadSoundTrack(const QString& path)
{
    SoundReader reader;
    SoundTrack track;
    if (!reader.open(path)) {
        qCDebug(lcMedia) << "no sound taken from" << path;
        return track;
    }
    // Both must be set before the first drain, since append() sizes its room by the channel count.
    track.rate = reader.decoder->sample_rate;
    track.channels = reader.layout.nb_channels;
    while (av_read_frame(reader.format, reader.packet) >= 0) {
        if (reader.packet->stream_index == reader.stream && avcodec_send_packet(reader.decoder, reader.packet) >= 0)
            reader.drain(track);
        av_packet_unref(reader.packet);
    }
    // A null packet tells the decoder that the input has ended, so it gives out the frames it
    // still holds.
    avcodec_send_packet(reader.decoder, nullptr);
    reader.drain(track);
    return track;
}

SoundTrack SoundForFrames(const SoundTrack& source, const std::vector<double>& frameStarts, double fps)
{
    SoundTrack out;
    if (source.empty() || fps <= 0)
        return out;
    out.rate = source.rate;
    out.channels = source.channels;
    out.start = 0;
    const double perFrame = source.rate / fps;
    const size_t channels = size_t(source.channels);
    long long written = 0;
    for (size_t i = 0; i < frameStarts.size(); ++i) {
        // Whole samples up to the end of frame i, so rounding never drifts over a long movie.
        const long long end = std::llround(double(i + 1) * perFrame);
        const long long count = end - written;
        // The start moves from the movie's clock to the source's samples: 2.0 s with a source
        // start of 0.5 at 44100 gives sample 66150.
        const long long from = std::llround((frameStarts[i] - source.start) * source.rate);
        for (long long s = 0; s < count; ++s) {
            const long long at = from + s;
            // Samples before the source's first or past its last become silence, so each frame
            // still gets its full count.
            const bool inside = frameStarts[i] >= 0 && at >= 0 && at < source.sampleFrames();
            for (size_t c = 0; c < channels; ++c)
                out.samples.push_back(inside ? source.samples[size_t(at) * channels + c] : int16_t(0));
        }
        written = end;
    }
    return out;
}

} // namespace platform::media
