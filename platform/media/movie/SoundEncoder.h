#pragma once

#include "platform/media/movie/SoundTrack.h"

struct AVAudioFifo;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;

namespace platform::media {

/// Encodes a sound track into one stream of a container being written, a piece at a
/// time so that it interleaves with the pictures. Made before the container's header is
/// written; raises MediaError.
class SoundEncoder
{
public:
    SoundEncoder(AVFormatContext* format, const SoundTrack& track, const char* encoderName);
    ~SoundEncoder();
    SoundEncoder(const SoundEncoder&) = delete;
    SoundEncoder& operator=(const SoundEncoder&) = delete;

    /// Encodes the track up to `sampleFrames` of its samples.
    void writeUntil(long long sampleFrames);
    /// Encodes what is left of the track and drains the encoder.
    void finish();

private:
    void open(const char* encoderName);
    void release();
    void convert(const int16_t* samples, int count);
    void feed(long long to);
    void encode(bool all);
    void send(AVFrame* frame);

    AVFormatContext* m_format;
    const SoundTrack& m_track;
    AVCodecContext* m_encoder = nullptr;
    AVStream* m_stream = nullptr;
    SwrContext* m_resampler = nullptr;
    AVAudioFifo* m_fifo = nullptr;
    AVPacket* m_packet = nullptr;
    int m_frameSize = 1024;
    long long m_fed = 0;
    long long m_pts = 0;
};

} // namespace platform::media
