#pragma once

#include <QString>
#include <QVector>

#include "platform/media/movie/SoundTrack.h"

typedef struct _GstElement GstElement;

namespace platform::media {

/// Plays a movie's sound from a point on through GStreamer (an app source, volume,
/// balance and the audio output), for the movie control's playback at the normal rate.
/// A system without an audio output plays nothing and says so in the log.
class MovieSound
{
public:
    /// `sink`: a pipeline description for the output; empty takes LUMORA_MEDIA_AUDIO_SINK
    /// or the desktop's output.
    explicit MovieSound(QString sink = {});
    ~MovieSound();
    MovieSound(const MovieSound&) = delete;
    MovieSound& operator=(const MovieSound&) = delete;

    /// Plays `track` from `fromSeconds` (on the track's clock) to its end.
    void play(const SoundTrack& track, double fromSeconds);
    void stop();
    bool isPlaying() const { return m_pipeline != nullptr; }

    /// 0..100.
    void setVolume(int percent);
    /// -100 (left only) .. 100 (right only).
    void setBalance(int balance);

    /// Per-channel loudness (dB RMS) last reported by a "level" element of the output.
    QVector<double> channelLevels();

private:
    void apply();

    QString m_sink;
    GstElement* m_pipeline = nullptr;
    int m_volume = 100;
    int m_balance = 0;
    QVector<double> m_levels;
};

} // namespace platform::media
