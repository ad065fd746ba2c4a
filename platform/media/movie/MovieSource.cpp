/*
 * Opens a movie file with FFmpeg, lists the video's frames in presentation order and decodes any
 * of them on request. A frame number is a position in m_frames, and timestamps coming out of the
 * decoder are turned back into such positions. The constructor needs the decoder open before it
 * builds the index, because indexing looks at the decoder's B-frame state and uses the packet
 * allocated with it. Afterwards m_last records where the decoder stands, which lets frame() choose
 * between decoding onward and seeking, so even reading a frame changes shared state.
 */
#include "platform/media/movie/MovieSource.h"

#include <QFile>
#include <algorithm>

#include "platform/media/common/MediaError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace platform::media {

namespace {

QString avText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

long long timestampOf(const AVFrame* frame)
{
    // The best-effort timestamp is FFmpeg's estimate where the stream's own timestamps are missing
    // or irregular.
    return frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
}

} // namespace

MovieSource::MovieSource(const QString& path)
{
    av_log_set_level(AV_LOG_ERROR);
    const QByteArray name = QFile::encodeName(path);
    int code = avformat_open_input(&m_format, name.constData(), nullptr, nullptr);
    if (code < 0)
        throw MediaError(errors::kCannotOpen, QStringLiteral("%1: %2").arg(path, avText(code)));
    try {
        if ((code = avformat_find_stream_info(m_format, nullptr)) < 0)
            throw MediaError(errors::kCannotOpen, avText(code));
        m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (m_stream < 0)
            throw MediaError(errors::kNothingToWrite, QStringLiteral("%1 holds no video.").arg(path));
        openDecoder();
        buildIndex();
        if (m_frames.empty())
            throw MediaError(errors::kNothingToWrite, QStringLiteral("%1 holds no frames.").arg(path));
    } catch (...) {
        // A destructor does not run for an object whose constructor throws, so what was opened so
        // far is freed here.
        release();
        throw;
    }
}

MovieSource::~MovieSource()
{
    release();
}

void MovieSource::release()
{
    // The FFmpeg free functions accept null, so this works after a partly finished constructor
    // too. sws_freeContext() takes the pointer by value, which is why m_scaler is cleared by hand.
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    av_packet_free(&m_packet);
    av_frame_free(&m_decoded);
    avcodec_free_context(&m_decoder);
    avformat_close_input(&m_format);
}

void MovieSource::openDecoder()
{
    AVStream* stream = m_format->streams[m_stream];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        throw MediaError(errors::kCodecFailed, QStringLiteral("No decoder for the movie's video."));
    m_decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(m_decoder, stream->codecpar);
    // Zero lets libavcodec choose the number of threads.
    m_decoder->thread_count = 0;
    if (avcodec_open2(m_decoder, codec, nullptr) < 0)
        throw MediaError(errors::kCodecFailed, QStringLiteral("The movie's video decoder cannot start."));
    m_decoded = av_frame_alloc();
    m_packet = av_packet_alloc();
    m_timeBase = av_q2d(stream->time_base);
    // When neither rate is usable, m_fps keeps its initial 25.
    const AVRational rate = stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0)
        m_fps = av_q2d(rate);
}

int MovieSource::width() const
{
    return m_format->streams[m_stream]->codecpar->width;
}

int MovieSource::height() const
{
    return m_format->streams[m_stream]->codecpar->height;
}

void MovieSource::buildIndex()
{
    if (!indexFromContainer())
        indexFromPackets();
    // Packets are stored in decoding order, which differs from display order when there are
    // B-frames: timestamps read as 0, 2, 1 become frames 0, 1, 2. The binary search in
    // indexOfPts() depends on this order as well.
    std::sort(m_frames.begin(), m_frames.end(), [](const Entry& a, const Entry& b) { return a.pts < b.pts; });
    if (!m_frames.empty())
        m_frames.front().key = true; // decoding from the start always works
}

// AVI and MP4 carry an index the demuxer has read already: one entry per frame.
bool MovieSource::indexFromContainer()
{
    AVStream* stream = m_format->streams[m_stream];
    const int count = avformat_index_get_entries_count(stream);
    // The demuxer's name can be a comma-separated list of formats, so "mp4" is searched for within
    // it.
    const bool oneEntryPerFrame = m_format->iformat->name == std::string("avi")
        || std::string(m_format->iformat->name).find("mp4") != std::string::npos;
    // Container index entries carry decoding times, which match display times only without
    // B-frames; in the other cases the packets are read instead.
    if (count <= 0 || !oneEntryPerFrame || m_decoder->has_b_frames)
        return false;
    m_frames.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const AVIndexEntry* e = avformat_index_get_entry(stream, i);
        if (e->size > 0)
            m_frames.push_back({e->timestamp, (e->flags & AVINDEX_KEYFRAME) != 0});
    }
    return !m_frames.empty();
}

void MovieSource::indexFromPackets()
{
    m_frames.clear();
    while (av_read_frame(m_format, m_packet) >= 0) {
        if (m_packet->stream_index == m_stream) {
            // A packet without a presentation time is listed under its decoding time, and one with
            // neither is left out of the index.
            const long long ts = m_packet->pts != AV_NOPTS_VALUE ? m_packet->pts : m_packet->dts;
            if (ts != AV_NOPTS_VALUE)
                m_frames.push_back({ts, (m_packet->flags & AV_PKT_FLAG_KEY) != 0});
        }
        av_packet_unref(m_packet);
    }
    m_last = -1; // the reader is at the end: the next frame needs a seek
}

int MovieSource::indexOfPts(long long pts) const
{
    // Finds the first frame at or after pts. With frames at 0, 40 and 80, a pts of 40 gives 1, 41
    // gives 2, and 100 lies past the end and also gives the last frame, 2.
    auto at = std::lower_bound(m_frames.begin(), m_frames.end(), pts,
                               [](const Entry& e, long long v) { return e.pts < v; });
    if (at == m_frames.end())
        return frameCount() - 1;
    return int(at - m_frames.begin());
}

void MovieSource::seekBefore(int n)
{
    int key = n;
    while (key > 0 && !m_frames[size_t(key)].key)
        --key;
    // Flushing drops frames of the old position and also ends the draining state decodeUntil()
    // enters at the end of the file; without it the decoder would take no new packets.
    avcodec_flush_buffers(m_decoder);
    const long long target = m_frames[size_t(key)].pts;
    if (av_seek_frame(m_format, m_stream, target, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(m_format, m_stream, m_frames.front().pts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    // Marks the position as unknown. A decoded frame that has no timestamp is then numbered 0, and
    // the following ones count up from there.
    m_last = -1;
}

// Decodes forward until frame n came out; false at the end of the file.
bool MovieSource::decodeUntil(int n)
{
    for (;;) {
        int code = avcodec_receive_frame(m_decoder, m_decoded);
        if (code == 0) {
            const long long ts = timestampOf(m_decoded);
            m_last = ts == AV_NOPTS_VALUE ? m_last + 1 : indexOfPts(ts);
            // Stops at n or at the first frame beyond it, so the caller must compare m_last with n
            // to know whether it got the right one. Earlier frames are decoded but not converted
            // to images.
            if (m_last >= n) {
                m_lastImage = toImage(m_decoded);
                return true;
            }
            continue;
        }
        // EAGAIN means the decoder wants another packet; another code is the end of the stream or
        // an error.
        if (code != AVERROR(EAGAIN))
            return false;
        code = av_read_frame(m_format, m_packet);
        if (code < 0) {
            // A null packet starts draining, so that frames the decoder still holds come out
            // before it reports the end.
            avcodec_send_packet(m_decoder, nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream)
            avcodec_send_packet(m_decoder, m_packet);
        av_packet_unref(m_packet);
    }
}

QImage MovieSource::frame(int n)
{
    if (n < 0 || n >= frameCount())
        throw MediaError(errors::kNotAvailable, QStringLiteral("Frame %1 is outside the movie.").arg(n));
    if (n == m_last && !m_lastImage.isNull())
        return m_lastImage;
    int key = n;
    while (key > 0 && !m_frames[size_t(key)].key)
        --key;
    // Decoding can go on only if no key frame after m_last starts n's group. With key frames 0 and
    // 12 and m_last at 5, frame 9 is reached by decoding 6 to 9, while frames 14 and 3 need a
    // seek.
    const bool ahead = m_last >= 0 && m_last < n && key <= m_last;
    if (!ahead)
        seekBefore(n);
    if (decodeUntil(n) && m_last == n)
        return m_lastImage;
    // The seek landed after the frame (a container without exact seeking): from the start.
    seekBefore(0);
    if (decodeUntil(n) && m_last == n)
        return m_lastImage;
    throw MediaError(errors::kCodecFailed, QStringLiteral("Frame %1 cannot be decoded.").arg(n));
}

QImage MovieSource::toImage(const AVFrame* frame)
{
    // The converter is reused while size and pixel format stay the same and is rebuilt when the
    // stream changes them.
    m_scaler = sws_getCachedContext(m_scaler, frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                    frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler)
        throw MediaError(errors::kCodecFailed, QStringLiteral("The frame's pixels cannot be converted."));
    // Format_RGB32 lies in memory as B, G, R, A bytes on little-endian machines, which matches the
    // BGRA output. Rows are addressed by bytesPerLine(), as the scaler needs the image's real
    // stride.
    QImage image(frame->width, frame->height, QImage::Format_RGB32);
    uint8_t* planes[1] = {image.bits()};
    const int strides[1] = {int(image.bytesPerLine())};
    sws_scale(m_scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    return image;
}

} // namespace platform::media
