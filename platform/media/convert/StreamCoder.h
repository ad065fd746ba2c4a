#pragma once

#include <QString>
#include <limits>
#include <stdexcept>

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct AVAudioFifo;
struct AVBufferPool;
struct SwrContext;
struct SwsContext;

namespace platform::media {

/// A conversion step that failed: the error number the control reports, and the
/// library's reason for the log.
struct TranscodeFailure : std::runtime_error
{
    TranscodeFailure(int code, const QString& reason)
        : std::runtime_error(reason.toStdString())
        , code(code)
    {
    }
    int code;
};

/// Carries one source stream into one target stream: packets copied as they are, or
/// decoded, converted (pixel format, sample format, rate, channels) and encoded anew.
/// Single-threaded; lives on the conversion's worker.
class StreamCoder
{
public:
    /// A stream copied without recompression.
    StreamCoder(AVStream* source, AVFormatContext* target);
    /// A stream recompressed with `encoder`.
    StreamCoder(AVStream* source, AVFormatContext* target, const AVCodec* encoder);
    ~StreamCoder();
    StreamCoder(const StreamCoder&) = delete;
    StreamCoder& operator=(const StreamCoder&) = delete;

    int sourceIndex() const;

    /// Takes one packet of the source stream.
    void push(AVPacket* packet);
    /// Drains the decoder and encoder at the end of the source.
    void finish();

private:
    void openDecoder();
    void openVideoEncoder(const AVCodec* encoder);
    void openAudioEncoder(const AVCodec* encoder);
    void decode(AVPacket* packet);
    void encodeVideo(AVFrame* frame);
    void takePooledPicture();
    void encodeAudio(AVFrame* frame);
    void drainAudio(bool all);
    void send(AVFrame* frame);
    void write(AVPacket* packet, const AVStream* from);
    void keepPicturesApart(AVPacket* packet);

    AVStream* m_source;
    AVStream* m_target;
    AVFormatContext* m_output;
    AVCodecContext* m_decoder = nullptr;
    AVCodecContext* m_encoder = nullptr;
    SwsContext* m_scaler = nullptr;
    AVBufferPool* m_pictures = nullptr;
    SwrContext* m_resampler = nullptr;
    AVAudioFifo* m_fifo = nullptr;
    AVFrame* m_decoded = nullptr;
    AVFrame* m_converted = nullptr;
    AVPacket* m_packet = nullptr;
    long long m_nextPts = 0;
    long long m_lastVideoPts = -1;
    long long m_lastCopiedDts = std::numeric_limits<long long>::min();
};

} // namespace platform::media
