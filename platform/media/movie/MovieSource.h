#pragma once

#include <QImage>
#include <QString>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform::media {

/// The video of one movie file for random access: an index of its frames (from the
/// container's own index where it keeps one, else from one pass over the packets), and a
/// decoder that reaches any frame by seeking to the key frame before it and decoding
/// forward, going on without a seek when the frame lies ahead in the same group.
/// Raises MediaError when the file holds no decodable video.
class MovieSource
{
public:
    explicit MovieSource(const QString& path);
    ~MovieSource();
    MovieSource(const MovieSource&) = delete;
    MovieSource& operator=(const MovieSource&) = delete;

    int frameCount() const { return int(m_frames.size()); }
    int width() const;
    int height() const;
    /// Frames per second (the stream's average rate, else its base rate).
    double fps() const { return m_fps; }
    /// When frame n starts, in seconds on the file's clock.
    double frameStart(int n) const { return double(m_frames[size_t(n)].pts) * m_timeBase; }
    /// Frame n (0-based) as 32-bit RGB; raises MediaError when it cannot be decoded.
    QImage frame(int n);

private:
    struct Entry
    {
        long long pts;
        bool key;
    };
    void release();
    void buildIndex();
    bool indexFromContainer();
    void indexFromPackets();
    void openDecoder();
    void seekBefore(int n);
    bool decodeUntil(int n);
    int indexOfPts(long long pts) const;
    QImage toImage(const AVFrame* frame);

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_decoder = nullptr;
    AVFrame* m_decoded = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    int m_stream = -1;
    double m_fps = 25;
    double m_timeBase = 0;
    std::vector<Entry> m_frames; // in presentation order
    int m_last = -1;             // the frame the decoder gave last
    QImage m_lastImage;
};

} // namespace platform::media
