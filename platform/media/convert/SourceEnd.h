#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/media/convert/RawStreamEnds.h"

struct AVFormatContext;
struct AVPacket;

namespace platform::media {

/// Tells a source that ends where its data ends from one whose data breaks off early (a
/// file cut short or damaged), from what the reading met and what the container states:
/// the reading fails with more than the end of the file; the last packet is cut in its
/// middle; a picture stream holds fewer pictures than its header counts (an AVI's empty
/// chunk, a picture repeated, counts as one); samples of its
/// index lie past the end of the file; a stream is shorter than the length the header
/// states; a pack or packet states more bytes than the file holds; the file is shorter
/// than its header states. A raw stream (frames back to back) states no length: cut
/// between frames it is a whole shorter stream, cut inside its last frame it is damaged.
class SourceEnd
{
public:
    explicit SourceEnd(AVFormatContext* input);
    ~SourceEnd();
    SourceEnd(const SourceEnd&) = delete;
    SourceEnd& operator=(const SourceEnd&) = delete;

    void saw(const AVPacket* packet);
    /// Why the source ended early after the read that gave `result`; empty when it did not.
    /// Reads the end of the source again where its structure tells.
    QString damage(int result);
    /// The packets of a stream seen so far (for an AVI picture stream, its chunks through
    /// the last one seen, the empty ones included); 0 for a stream it does not know.
    int64_t packetsOf(int stream) const;

    enum class Kind
    {
        Other,
        Avi,           ///< chunks numbered in order, the empty ones too
        ProgramStream, ///< packs and packets that state their lengths
        Asf,           ///< a header that states the file's size
        Wave,          ///< a header that states the size of the sound data
        StatedLength,  ///< a header that states each stream's length exactly
        RawAudio,      ///< frames whose headers state their lengths
        RawVideo,      ///< pictures that state no length
    };

private:
    void followStreams();
    int64_t countThrough(const AVPacket* packet, int64_t before) const;
    bool unsizedWaveEnd(const AVPacket* packet);
    QString packetDamage() const;
    QString samplesPastEnd() const;
    QString streamShortOfStatedLength() const;
    QString structureDamage();

    AVFormatContext* m_input;
    Kind m_kind;
    std::vector<int64_t> m_read;    ///< per stream; a program stream adds streams as it meets them
    std::vector<int64_t> m_reached; ///< the end of each stream's last packet, in its time base
    int64_t m_lastPosition = -1;
    bool m_lastCorrupt = false;
    AVPacket* m_last = nullptr; ///< of a raw stream
    LastPictures m_pictures;
};

} // namespace platform::media
