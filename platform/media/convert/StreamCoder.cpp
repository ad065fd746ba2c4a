/*
 * Moves the packets of one media stream into a target container through one of two paths, fixed at
 * construction. A copied stream has no encoder, and its packets go straight to write(), which
 * rescales their times. A recompressed one runs decode(), then encodeVideo() or encodeAudio(),
 * then send(), which hands what the encoder gives back to the same write(). Audio passes through a
 * FIFO on the way, because decoded frames and encoder frames differ in size. Packets must come in
 * source order, and finish() once after the last one and before the container's trailer, or what
 * the codecs still hold is lost.
 */
#include "platform/media/convert/StreamCoder.h"

#include <algorithm>

#include "platform/media/common/MediaError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform::media {

namespace {

// The quantizer of re-encoded video: good quality at a moderate size.
constexpr int kVideoQuantizer = 4;
// In bits per second, for the encoders isLossyAudio() names; the others keep their own default.
constexpr int kLossyAudioBitRate = 128000;
// Samples per channel in one chunk for encoders that take frames of any size.
constexpr int kPcmChunk = 1024;
// Picture rows start on a boundary the widest vector instructions read at once.
constexpr int kRowAlign = 64;

QString libraryReason(int status)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, text, sizeof text);
    return QString::fromUtf8(text);
}

// Results of zero or more pass, so calls that return a size or a count can be checked here as well
// as plain status codes.
void check(int status, int code, const char* what)
{
    if (status < 0)
        throw TranscodeFailure(code, QStringLiteral("%1: %2").arg(QLatin1String(what), libraryReason(status)));
}

// The first of the rates that is known; 0/1 when none is.
AVRational firstKnownRate(std::initializer_list<AVRational> rates)
{
    // A rate of 1000 or more is passed over as a clock's ticks rather than pictures: of 90000/1
    // and 25/1, the second is taken.
    for (AVRational rate : rates)
        if (rate.num > 0 && rate.den > 0 && av_q2d(rate) < 1000)
            return av_inv_q(av_inv_q(rate));
    return AVRational{0, 1};
}

// The mean rate comes first here, the reverse of the copying constructor, and 25 stands in when
// neither is known, since the encoder's time base is the inverse of this rate and cannot be zero.
AVRational frameRateOf(const AVStream* stream)
{
    const AVRational rate = firstKnownRate({stream->avg_frame_rate, stream->r_frame_rate});
    return rate.num > 0 ? rate : AVRational{25, 1};
}

AVPixelFormat pixelFormatFor(const AVCodec* encoder, AVPixelFormat source)
{
    // Motion JPEG takes full-range YUV; the limited-range forms need a non-standard flag.
    if (encoder->id == AV_CODEC_ID_MJPEG)
        return AV_PIX_FMT_YUVJ420P;
    // An encoder without a list states no limits, so the source's format stays and no scaler is
    // needed.
    if (!encoder->pix_fmts)
        return source;
    return avcodec_find_best_pix_fmt_of_list(encoder->pix_fmts, source, 0, nullptr);
}

int sampleRateFor(const AVCodec* encoder, int source)
{
    if (!encoder->supported_samplerates)
        return source;
    // The nearest rate wins, and on a tie the one listed first, as the comparison is strict. From
    // a list of 44100, 48000 and 32000, a source of 22050 gets 32000. A zero ends the list.
    int best = encoder->supported_samplerates[0];
    for (const int* rate = encoder->supported_samplerates; *rate; ++rate)
        if (std::abs(*rate - source) < std::abs(best - source))
            best = *rate;
    return best;
}

AVSampleFormat sampleFormatFor(const AVCodec* encoder, AVSampleFormat source)
{
    if (!encoder->sample_fmts)
        return source;
    // Keeping the source's format spares a conversion; otherwise the encoder's first format is
    // used and the resampler converts to it.
    for (const AVSampleFormat* f = encoder->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == source)
            return source;
    return encoder->sample_fmts[0];
}

// Converts pixels in slices on every core, as a filter graph's scaler does: on one
// thread the conversion of a 720p frame (even a range change alone) takes about as long
// as the sliced encoder takes to compress it, and the two run one after the other.
SwsContext* slicedScaler(const AVCodecContext* from, const AVCodecContext* to)
{
    SwsContext* scaler = sws_alloc_context();
    if (!scaler)
        return nullptr;
    // The options must be in place before sws_init_context() reads them. A thread count of 0 lets
    // the library choose how many to run.
    const bool set = av_opt_set_int(scaler, "srcw", from->width, 0) >= 0
        && av_opt_set_int(scaler, "srch", from->height, 0) >= 0
        && av_opt_set_pixel_fmt(scaler, "src_format", from->pix_fmt, 0) >= 0
        && av_opt_set_int(scaler, "dstw", to->width, 0) >= 0 && av_opt_set_int(scaler, "dsth", to->height, 0) >= 0
        && av_opt_set_pixel_fmt(scaler, "dst_format", to->pix_fmt, 0) >= 0
        && av_opt_set_int(scaler, "sws_flags", SWS_BICUBIC, 0) >= 0 && av_opt_set_int(scaler, "threads", 0, 0) >= 0;
    if (!set || sws_init_context(scaler, nullptr, nullptr) < 0) {
        sws_freeContext(scaler);
        return nullptr;
    }
    return scaler;
}

bool isLossyAudio(AVCodecID id)
{
    return id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_MP3 || id == AV_CODEC_ID_WMAV1 || id == AV_CODEC_ID_WMAV2;
}

} // namespace

// Leaves m_encoder null, which is how push() and finish() know that the stream is copied.
StreamCoder::StreamCoder(AVStream* source, AVFormatContext* target)
    : m_source(source)
    , m_target(avformat_new_stream(target, nullptr))
    , m_output(target)
{
    if (!m_target)
        throw TranscodeFailure(errors::kCannotCreate, QStringLiteral("no target stream"));
    check(avcodec_parameters_copy(m_target->codecpar, source->codecpar), errors::kUnsupported, "copying stream");
    // The target container chooses its own tag for the codec.
    m_target->codecpar->codec_tag = 0;
    m_target->time_base = source->time_base;
    m_target->avg_frame_rate = source->avg_frame_rate;
    // Pictures keep the clock of their frame rate: an AVI writer rounds a finer clock (a
    // program stream's 90 kHz) to 600 ticks a second and fills every tick without a picture
    // with an empty chunk. The rate every picture's time falls on first (of a rate that
    // varies, a multiple of the mean), then the mean.
    const AVRational rate = firstKnownRate({source->r_frame_rate, source->avg_frame_rate});
    // At 25 pictures a second the clock becomes 1/25, so a time of 7200 on a 90 kHz clock is
    // written as 2.
    if (source->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && rate.num > 0)
        m_target->time_base = av_inv_q(rate);
}

// The decoder opens first because the encoder takes its size, formats and rates from it.
StreamCoder::StreamCoder(AVStream* source, AVFormatContext* target, const AVCodec* encoder)
    : m_source(source)
    , m_target(avformat_new_stream(target, nullptr))
    , m_output(target)
{
    if (!m_target)
        throw TranscodeFailure(errors::kCannotCreate, QStringLiteral("no target stream"));
    m_decoded = av_frame_alloc();
    m_converted = av_frame_alloc();
    m_packet = av_packet_alloc();
    openDecoder();
    if (source->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
        openVideoEncoder(encoder);
    else
        openAudioEncoder(encoder);
    // Has to follow the opening of the encoder, which is when the codec's header data is filled in
    // for the container to store.
    check(avcodec_parameters_from_context(m_target->codecpar, m_encoder), errors::kCodecFailed, "encoder parameters");
    m_target->time_base = m_encoder->time_base;
}

// Frees only what the coder allocated; both streams belong to their format contexts. In copy mode
// these pointers are still null.
StreamCoder::~StreamCoder()
{
    avcodec_free_context(&m_decoder);
    avcodec_free_context(&m_encoder);
    sws_freeContext(m_scaler);
    // The pool's memory lasts until its final buffer is released, so m_converted may still hold
    // one here and be freed later.
    av_buffer_pool_uninit(&m_pictures);
    swr_free(&m_resampler);
    if (m_fifo)
        av_audio_fifo_free(m_fifo);
    av_frame_free(&m_decoded);
    av_frame_free(&m_converted);
    av_packet_free(&m_packet);
}

int StreamCoder::sourceIndex() const
{
    return m_source->index;
}

void StreamCoder::openDecoder()
{
    const AVCodec* codec = avcodec_find_decoder(m_source->codecpar->codec_id);
    if (!codec)
        throw TranscodeFailure(errors::kCodecFailed, QStringLiteral("no decoder for the source"));
    m_decoder = avcodec_alloc_context3(codec);
    check(avcodec_parameters_to_context(m_decoder, m_source->codecpar), errors::kCodecFailed, "decoder parameters");
    // Lets the decoder interpret packet times in the units the source uses.
    m_decoder->pkt_timebase = m_source->time_base;
    m_decoder->thread_count = 0;
    check(avcodec_open2(m_decoder, codec, nullptr), errors::kCodecFailed, "opening the decoder");
    // A source may state a channel count without saying which speakers they are. The resampler is
    // set up from this layout, so the usual one for that count is filled in.
    if (m_decoder->codec_type == AVMEDIA_TYPE_AUDIO && m_decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&m_decoder->ch_layout, m_decoder->ch_layout.nb_channels);
}

void StreamCoder::openVideoEncoder(const AVCodec* encoder)
{
    m_encoder = avcodec_alloc_context3(encoder);
    m_encoder->width = m_decoder->width;
    m_encoder->height = m_decoder->height;
    m_encoder->sample_aspect_ratio = m_decoder->sample_aspect_ratio;
    m_encoder->pix_fmt = pixelFormatFor(encoder, m_decoder->pix_fmt);
    m_encoder->framerate = frameRateOf(m_source);
    // One tick is one picture, which is what lets encodeVideo() step by 1 to the next free time.
    m_encoder->time_base = av_inv_q(m_encoder->framerate);
    m_encoder->thread_count = 0;
    // The flag selects a constant quantizer instead of a bit rate. The quality is in lambda units,
    // hence the factor.
    m_encoder->flags |= AV_CODEC_FLAG_QSCALE;
    m_encoder->global_quality = FF_QP2LAMBDA * kVideoQuantizer;
    // Such containers keep the codec's headers once in the file header, not in the packets; the
    // flag works only if set before the encoder opens.
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(m_encoder, encoder, nullptr), errors::kCodecFailed, "opening the video encoder");
    m_target->avg_frame_rate = m_encoder->framerate;
    // Width and height are equal on both sides, so only a difference in pixel format calls for a
    // scaler and a picture pool.
    if (m_encoder->pix_fmt != m_decoder->pix_fmt) {
        m_scaler = slicedScaler(m_decoder, m_encoder);
        if (!m_scaler)
            throw TranscodeFailure(errors::kCodecFailed, QStringLiteral("no pixel conversion"));
        // Returns the byte count or a negative error, so it is checked before the pool is sized
        // from it.
        const int size = av_image_get_buffer_size(m_encoder->pix_fmt, m_encoder->width, m_encoder->height, kRowAlign);
        check(size, errors::kCodecFailed, "frame buffer");
        m_pictures = av_buffer_pool_init(size + AV_INPUT_BUFFER_PADDING_SIZE, nullptr);
    }
}

void StreamCoder::openAudioEncoder(const AVCodec* encoder)
{
    m_encoder = avcodec_alloc_context3(encoder);
    m_encoder->sample_rate = sampleRateFor(encoder, m_decoder->sample_rate);
    m_encoder->sample_fmt = sampleFormatFor(encoder, m_decoder->sample_fmt);
    // Mono stays mono, and anything above two channels is mixed down to stereo by the resampler.
    av_channel_layout_default(&m_encoder->ch_layout, std::min(m_decoder->ch_layout.nb_channels, 2));
    // Times count samples, which is why drainAudio() advances m_nextPts by the number of samples
    // sent.
    m_encoder->time_base = AVRational{1, m_encoder->sample_rate};
    m_encoder->thread_count = 0;
    if (isLossyAudio(encoder->id))
        m_encoder->bit_rate = kLossyAudioBitRate;
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(m_encoder, encoder, nullptr), errors::kCodecFailed, "opening the audio encoder");
    check(swr_alloc_set_opts2(&m_resampler, &m_encoder->ch_layout, m_encoder->sample_fmt, m_encoder->sample_rate,
                              &m_decoder->ch_layout, m_decoder->sample_fmt, m_decoder->sample_rate, 0, nullptr),
          errors::kCodecFailed, "audio conversion");
    check(swr_init(m_resampler), errors::kCodecFailed, "audio conversion");
    // 4096 samples is only the starting size; the FIFO grows when a write needs more room.
    m_fifo = av_audio_fifo_alloc(m_encoder->sample_fmt, m_encoder->ch_layout.nb_channels, 4096);
}

// The packet is used up in copy mode: its times are rescaled in place and the writer takes over
// its data. The caller must read what it needs beforehand.
void StreamCoder::push(AVPacket* packet)
{
    if (!m_encoder) {
        write(packet, m_source);
        return;
    }
    decode(packet);
}

void StreamCoder::finish()
{
    if (!m_encoder)
        return;
    // The order matters: the null packet brings out the frames the decoder still holds, the FIFO's
    // remainder follows, and the null frame comes last because an encoder accepts no more frames
    // after it.
    decode(nullptr);
    if (m_fifo)
        drainAudio(true);
    send(nullptr);
}

void StreamCoder::decode(AVPacket* packet)
{
    const int sent = avcodec_send_packet(m_decoder, packet);
    // A damaged packet costs its frame, not the conversion.
    if (sent < 0 && sent != AVERROR_EOF && packet)
        return;
    // One packet may give no frame or several. A negative result ends the loop, whether the
    // decoder wants more input, has reached its end or failed on the data.
    while (avcodec_receive_frame(m_decoder, m_decoded) >= 0) {
        if (m_decoder->codec_type == AVMEDIA_TYPE_VIDEO)
            encodeVideo(m_decoded);
        else
            encodeAudio(m_decoded);
        av_frame_unref(m_decoded);
    }
}

void StreamCoder::encodeVideo(AVFrame* frame)
{
    // Source times become picture ticks, and a frame without a time takes the tick after the last
    // one.
    long long pts = frame->best_effort_timestamp == AV_NOPTS_VALUE
        ? m_lastVideoPts + 1
        : av_rescale_q(frame->best_effort_timestamp, m_source->time_base, m_encoder->time_base);
    // Encoder times must rise strictly. When two frames both round to tick 2, the second gets 3;
    // m_lastVideoPts starts at -1, so the lowest time given out is 0.
    if (pts <= m_lastVideoPts)
        pts = m_lastVideoPts + 1;
    m_lastVideoPts = pts;
    AVFrame* out = frame;
    if (m_scaler) {
        takePooledPicture();
        // Only the frame interface spreads the slices over the scaler's threads.
        check(sws_scale_frame(m_scaler, m_converted, frame), errors::kCodecFailed, "pixel conversion");
        out = m_converted;
    }
    out->pts = pts;
    // The decoder leaves the source's picture type on the frame, and the encoder would take it as
    // an order to code the same type.
    out->pict_type = AV_PICTURE_TYPE_NONE;
    send(out);
}

// The encoder keeps a reference to the picture it was last given, so one reused frame
// would be copied to a new buffer every time; pooled buffers come back once released.
void StreamCoder::takePooledPicture()
{
    // Gives up this coder's hold on the previous picture; its buffer returns to the pool once the
    // encoder lets go as well.
    av_frame_unref(m_converted);
    m_converted->format = m_encoder->pix_fmt;
    m_converted->width = m_encoder->width;
    m_converted->height = m_encoder->height;
    m_converted->buf[0] = av_buffer_pool_get(m_pictures);
    if (!m_converted->buf[0])
        throw TranscodeFailure(errors::kCodecFailed, QStringLiteral("no memory for a picture"));
    // Points the planes into the single pooled buffer. The alignment must match the one used to
    // size the pool, or the rows could run past its end.
    check(av_image_fill_arrays(m_converted->data, m_converted->linesize, m_converted->buf[0]->data, m_encoder->pix_fmt,
                               m_encoder->width, m_encoder->height, kRowAlign),
          errors::kCodecFailed, "frame buffer");
}

void StreamCoder::encodeAudio(AVFrame* frame)
{
    // An upper bound that counts samples the resampler is still holding, so `made` can be smaller,
    // even 0.
    const int room = swr_get_out_samples(m_resampler, frame->nb_samples);
    uint8_t** buffer = nullptr;
    check(av_samples_alloc_array_and_samples(&buffer, nullptr, m_encoder->ch_layout.nb_channels, room,
                                             m_encoder->sample_fmt, 0),
          errors::kCodecFailed, "sample buffer");
    const int made
        = swr_convert(m_resampler, buffer, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (made > 0)
        av_audio_fifo_write(m_fifo, reinterpret_cast<void**>(buffer), made);
    // The first pointer owns the block shared by all channels, the second the array of pointers.
    // Both go before `made` is checked, because that check can throw.
    av_freep(&buffer[0]);
    av_freep(&buffer);
    check(made, errors::kCodecFailed, "converting samples");
    drainAudio(false);
}

void StreamCoder::drainAudio(bool all)
{
    // A frame size of 0 also means the encoder sets none, as with PCM.
    const bool anySize = !m_encoder->frame_size || (m_encoder->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    const int frameSize = anySize ? kPcmChunk : m_encoder->frame_size;
    const bool smallLast = anySize || (m_encoder->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME);
    // Without `all` only full frames leave. With a frame size of 1152 and 3000 samples waiting,
    // two frames go out and 696 samples stay for the next call.
    while (av_audio_fifo_size(m_fifo) >= frameSize || (all && av_audio_fifo_size(m_fifo) > 0)) {
        const int take = std::min(av_audio_fifo_size(m_fifo), frameSize);
        AVFrame* chunk = av_frame_alloc();
        // Those last 696 samples make a short frame where the encoder allows one, and otherwise
        // fill the front of a full frame of 1152.
        chunk->nb_samples = smallLast ? take : frameSize;
        chunk->format = m_encoder->sample_fmt;
        chunk->sample_rate = m_encoder->sample_rate;
        av_channel_layout_copy(&chunk->ch_layout, &m_encoder->ch_layout);
        const int status = av_frame_get_buffer(chunk, 0);
        if (status >= 0) {
            // A fixed-size encoder gets its last frame padded with silence.
            av_samples_set_silence(chunk->extended_data, 0, chunk->nb_samples, chunk->ch_layout.nb_channels,
                                   m_encoder->sample_fmt);
            // Overwrites the silence from the front, so only the part past `take` remains silent.
            av_audio_fifo_read(m_fifo, reinterpret_cast<void**>(chunk->extended_data), take);
            chunk->pts = m_nextPts;
            m_nextPts += chunk->nb_samples;
            send(chunk);
        }
        av_frame_free(&chunk);
        check(status, errors::kCodecFailed, "sample buffer");
    }
}

void StreamCoder::send(AVFrame* frame)
{
    // A null frame tells the encoder to give out what it has held back.
    const int sent = avcodec_send_frame(m_encoder, frame);
    if (sent < 0 && sent != AVERROR_EOF)
        check(sent, errors::kCodecFailed, "encoding");
    // Packets and frames do not pair up one to one, so everything ready is taken until the encoder
    // asks for more input or reports its end.
    while (true) {
        const int got = avcodec_receive_packet(m_encoder, m_packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return;
        check(got, errors::kCodecFailed, "encoding");
        m_packet->time_base = m_encoder->time_base;
        write(m_packet, nullptr);
    }
}

void StreamCoder::write(AVPacket* packet, const AVStream* from)
{
    const AVRational base = from ? from->time_base : m_encoder->time_base;
    packet->stream_index = m_target->index;
    // The byte position refers to the source file and means nothing in the target.
    packet->pos = -1;
    // The target's time base is read anew for each packet, since the container's writer may
    // replace the requested one when it writes the header.
    av_packet_rescale_ts(packet, base, m_target->time_base);
    // Encoded pictures were already set apart in encodeVideo(), so only copied ones need it.
    if (from && from->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
        keepPicturesApart(packet);
    // Holds packets back as needed to interleave the streams by time, and takes over the packet's
    // data, leaving it blank for reuse.
    check(av_interleaved_write_frame(m_output, packet), errors::kWriteFailed, "writing the target");
}

// Copied pictures of a rate that varies can round to one tick of the frame rate's clock: the
// later one takes the next tick.
void StreamCoder::keepPicturesApart(AVPacket* packet)
{
    if (packet->dts == AV_NOPTS_VALUE)
        return;
    // Times 5, 5, 6 become 5, 6, 7: a shifted picture can push the next one along. The
    // presentation time is raised where needed, as it may not lie before the decoding time.
    if (packet->dts <= m_lastCopiedDts) {
        packet->dts = m_lastCopiedDts + 1;
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts = std::max<int64_t>(packet->pts, packet->dts);
    }
    m_lastCopiedDts = packet->dts;
}

} // namespace platform::media
