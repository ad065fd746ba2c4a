#pragma once

#include <cstddef>
#include <vector>

struct AVCodecParameters;
struct AVPacket;

namespace platform::media {

/// Whether the last packet of a raw audio stream whose frame headers state their lengths
/// (MPEG audio) holds less than its header states: a frame cut inside. Frames cut off whole
/// leave a shorter stream that is whole.
bool AudioFrameCutShort(const AVCodecParameters* codec, const AVPacket* last);

/// The pictures of a raw video stream from its last but one key picture on. A picture of an
/// MPEG video stream states no length: only decoding tells a whole last picture from one
/// cut inside, and a picture decodes only after the pictures it refers to.
class LastPictures
{
public:
    LastPictures() = default;
    ~LastPictures();
    LastPictures(const LastPictures&) = delete;
    LastPictures& operator=(const LastPictures&) = delete;

    void keep(const AVPacket* packet);
    /// Whether the last picture decodes with parts missing; false when it cannot be told.
    bool lastCutShort(const AVCodecParameters* codec);

private:
    void clear();

    std::vector<AVPacket*> m_packets;
    size_t m_lastKey = 0; ///< where the last key picture lies in m_packets
    bool m_overflowed = false;
};

} // namespace platform::media
