#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace platform::media {

/// The sound of a movie as 16-bit interleaved samples, one or two channels.
struct SoundTrack
{
    int rate = 0;
    int channels = 0;
    double start = 0; ///< seconds, on the movie's clock
    std::vector<int16_t> samples;

    bool empty() const { return samples.empty() || channels == 0; }
    long long sampleFrames() const { return channels ? (long long)(samples.size()) / channels : 0; }
};

/// Decodes the first sound stream of a movie file; an empty track when it has none or it
/// cannot be decoded (the pictures are what a movie save cannot do without).
SoundTrack ReadSoundTrack(const QString& path);

/// The sound of an edited movie: under each frame the source's sound from that frame's
/// start time (in seconds on the movie's clock) for one frame's length, or silence where
/// the start is negative (a picture put in).
SoundTrack SoundForFrames(const SoundTrack& source, const std::vector<double>& frameStarts, double fps);

} // namespace platform::media
