/*
 * Encodes a job's frames one after another and muxes them, with the sound encoded by SoundEncoder,
 * into an AVI or MPEG file. The container is set up in a fixed order: the video stream and then
 * the sound stream are added, the file is opened, the header is written, packets follow, and the
 * trailer comes last. writeFrames() alternates a picture with the sound lying under it, which
 * keeps the two streams close together in the file. Errors leave as exceptions, and Output's
 * destructor then frees what was opened.
 */
#include "platform/media/movie/MovieWriter.h"

#include <QFile>
#include <cmath>
#include <memory>

#include "platform/media/common/MediaError.h"
#include "platform/media/movie/SoundEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace platform::media {

namespace {

// MpegFrameRate() looks up codes 1 to 5 by position, so the order matters; the last three rates
// are reached only by its search for the nearest.
constexpr FrameRate kMpegRates[]
    = {{24000, 1001}, {24, 1}, {25, 1}, {30000, 1001}, {30, 1}, {50, 1}, {60000, 1001}, {60, 1}};

// A zero `den` tells sampleAspect() to use the pixel aspect pair instead of the display aspect.
struct AspectCode
{
    int code;
    int num;
    int den; ///< display aspect; 0/0 for the line standards' pixel aspects below
    int pixelNum;
    int pixelDen;
};
constexpr AspectCode kAspects[]
    = {{1, 0, 0, 1, 1}, {2, 4, 3, 0, 0}, {3, 16, 9, 0, 0}, {4, 221, 100, 0, 0}, {8, 0, 0, 59, 54}, {9, 0, 0, 10, 11}};

// Turns a display aspect into the shape of one pixel. Code 2 (4:3) at 352 x 288 gives 4/3 *
// 288/352 = 12/11, and at 320 x 240 it gives 1/1. A code outside the table means square pixels.
AVRational sampleAspect(int code, QSize size)
{
    for (const AspectCode& a : kAspects)
        if (a.code == code)
            return a.den ? av_d2q(double(a.num) / a.den * size.height() / size.width(), 255)
                         : AVRational{a.pixelNum, a.pixelDen};
    return {1, 1};
}

AVPixelFormat pixelFormatFor(const AVCodec* codec)
{
    if (!codec->pix_fmts)
        return AV_PIX_FMT_YUV420P;
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
        if (*f == AV_PIX_FMT_YUV420P)
            return *f;
    return codec->pix_fmts[0];
}

// The open output: container, encoder, and the converter from QImage pixels.
struct Output
{
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Also runs when opening failed halfway, so pointers may still be null. The file is closed
    // first because its handle is held by the container context.
    ~Output()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        if (format && format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends the current frame and writes the packets that are ready, which may be none or several.
    // With `flush` a null frame ends the input, after which the encoder accepts no more frames, so
    // that call must be the last.
    void drain(bool flush)
    {
        ThrowOnAvError(avcodec_send_frame(encoder, flush ? nullptr : frame), "encoding");
        for (;;) {
            const int code = avcodec_receive_packet(encoder, packet);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
                return;
            ThrowOnAvError(code, "encoding");
            // The encoder counts in frames, but writing the header may have given the stream
            // another time base. At 25 fps, frame 1 becomes 3600 in units of 1/90000 s.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            ThrowOnAvError(av_interleaved_write_frame(format, packet), "writing");
        }
    }
};

void openEncoder(Output& out, const MovieWriteJob& job)
{
    const bool mpeg = job.format == kMovieMpeg;
    const char* name = mpeg ? "mpeg1video" : (job.videoEncoder ? job.videoEncoder : "mjpeg");
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec)
        throw MediaError(errors::kUnsupported, QStringLiteral("No encoder %1.").arg(QLatin1String(name)));
    out.encoder = avcodec_alloc_context3(codec);
    AVCodecContext* c = out.encoder;
    // Rounded down to even, as 4:2:0 pictures store colour at half the width and height: 321
    // becomes 320. WriteMovie() has refused sizes below 2, so the result is not zero.
    c->width = job.size.width() & ~1;
    c->height = job.size.height() & ~1;
    c->pix_fmt = pixelFormatFor(codec);
    // AVI keeps the movie's rate to a thousandth: 29.97 becomes 29970/1000.
    const FrameRate rate
        = mpeg ? MpegFrameRate(job.mpeg.frameRate, job.fps) : FrameRate{int(std::lround(job.fps * 1000)), 1000};
    c->time_base = AVRational{rate.den, rate.num};
    c->framerate = AVRational{rate.num, rate.den};
    c->sample_aspect_ratio = mpeg ? sampleAspect(job.mpeg.aspect, job.size) : AVRational{1, 1};
    c->gop_size = 12;
    c->max_b_frames = 0;
    // Asks for a constant quantizer of 3 rather than a constant data rate; FF_QP2LAMBDA converts
    // it to the encoder's units.
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * 3;
    if (mpeg)
        c->bit_rate = 4'000'000; // the program stream paces its packets by the streams' rates
    c->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
    // Must be set before the encoder is opened, since that is when it puts its headers into the
    // stream description rather than into the packets.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ThrowOnAvError(avcodec_open2(c, codec, nullptr), "opening the encoder");
    out.stream = avformat_new_stream(out.format, nullptr);
    ThrowOnAvError(avcodec_parameters_from_context(out.stream->codecpar, c), "describing the stream");
    out.stream->time_base = c->time_base;
    out.stream->sample_aspect_ratio = c->sample_aspect_ratio;
    out.frame = av_frame_alloc();
    out.frame->format = c->pix_fmt;
    out.frame->width = c->width;
    out.frame->height = c->height;
    ThrowOnAvError(av_frame_get_buffer(out.frame, 0), "making a frame");
    out.packet = av_packet_alloc();
    out.scaler = sws_getContext(c->width, c->height, AV_PIX_FMT_BGRA, c->width, c->height, c->pix_fmt, SWS_BICUBIC,
                                nullptr, nullptr, nullptr);
}

// An MPEG movie runs at the rate MPEG allows: frames repeat or drop so that its length
// (and the sound under it) stays that of the edited movie.
void writeFrames(Output& out, const MovieWriteJob& job, SoundEncoder* sound)
{
    const QSize size(out.encoder->width, out.encoder->height);
    const double outFps = av_q2d(out.encoder->framerate);
    // For example, 100 frames at 15 fps saved at 25 fps become round(100 * 25 / 15) = 167 frames.
    const long long outCount
        = job.format == kMovieMpeg ? std::max(1LL, std::llround(job.count * outFps / job.fps)) : job.count;
    int shown = -1;
    QImage image;
    for (long long j = 0; j < outCount; ++j) {
        if (job.watch.stopped && job.watch.stopped())
            throw MediaError(errors::kCancelled, QStringLiteral("The save was stopped."));
        // Picks the source frame showing at output time j. From 15 to 25 fps, outputs 0 to 5 take
        // sources 0, 0, 1, 1, 2, 3. The 1e-9 keeps a product such as 2.9999999999 from being cut
        // to 2, and the minimum keeps rounding from running past the last frame.
        const int source = int(std::min<long long>(job.count - 1, (long long)(double(j) * job.fps / outFps + 1e-9)));
        // Repeated frames reuse the image, so frameAt() is called once for a run of equal numbers
        // and in rising order.
        if (source != shown) {
            image = job.frameAt(source).convertToFormat(QImage::Format_RGB32);
            if (image.size() != size)
                image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            shown = source;
        }
        // The encoder may still hold the buffer of the previous picture; this gives the frame a
        // new one in that case instead of overwriting it.
        ThrowOnAvError(av_frame_make_writable(out.frame), "making a frame");
        const uint8_t* planes[1] = {image.constBits()};
        const int strides[1] = {int(image.bytesPerLine())};
        sws_scale(out.scaler, planes, strides, 0, size.height(), out.frame->data, out.frame->linesize);
        out.frame->pts = j;
        out.drain(false);
        // Sound is written up to the end of this frame: at 25 fps and 44100 Hz, frame 0 brings it
        // to sample 1764.
        if (sound)
            sound->writeUntil(std::llround(double(j + 1) * job.sound->rate / outFps));
        if (job.watch.written)
            job.watch.written(int(j + 1), int(outCount));
    }
}

} // namespace

void ThrowOnAvError(int code, const char* what)
{
    if (code < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        throw MediaError(errors::kWriteFailed, QStringLiteral("%1: %2").arg(QLatin1String(what), QLatin1String(text)));
    }
}

FrameRate MpegFrameRate(int code, double sourceFps)
{
    if (code >= 1 && code <= 5)
        return kMpegRates[code - 1];
    // The search starts from 25 and needs a strictly smaller distance to switch, so a source at
    // 24.5 fps stays at 25 although 24 is just as near. A 15 fps source gets 23.976.
    FrameRate best = kMpegRates[2];
    for (const FrameRate& r : kMpegRates)
        if (std::abs(double(r.num) / r.den - sourceFps) < std::abs(double(best.num) / best.den - sourceFps))
            best = r;
    return best;
}

void WriteMovie(const MovieWriteJob& job)
{
    if (job.count <= 0 || job.size.width() < 2 || job.size.height() < 2)
        throw MediaError(errors::kNothingToWrite, QStringLiteral("The movie has no frames to save."));
    // Declared before `sound`, so it is destroyed after it and the container outlives the encoder
    // that writes into it.
    Output out;
    const QByteArray path = QFile::encodeName(job.path);
    ThrowOnAvError(avformat_alloc_output_context2(&out.format, nullptr, job.format == kMovieMpeg ? "mpeg" : "avi",
                                                  path.constData()),
                   "making the container");
    out.format->max_delay = int(0.7 * AV_TIME_BASE); // the room a program stream's timing needs
    openEncoder(out, job);
    std::unique_ptr<SoundEncoder> sound;
    if (job.sound && !job.sound->empty())
        sound = std::make_unique<SoundEncoder>(out.format, *job.sound,
                                               job.audioEncoder               ? job.audioEncoder
                                                   : job.format == kMovieMpeg ? "mp2"
                                                                              : "pcm_s16le");
    ThrowOnAvError(avio_open(&out.format->pb, path.constData(), AVIO_FLAG_WRITE), "creating the file");
    ThrowOnAvError(avformat_write_header(out.format, nullptr), "writing the header");
    writeFrames(out, job, sound.get());
    // Both encoders hand over their delayed packets before the trailer, which closes the stream
    // data.
    out.drain(true);
    if (sound)
        sound->finish();
    ThrowOnAvError(av_write_trailer(out.format), "finishing the file");
}

} // namespace platform::media
