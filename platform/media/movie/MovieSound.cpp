/*
 * Plays a track by building one GStreamer pipeline for each playback, queueing the rest of the
 * sound into it as timed 16-bit buffers, and leaving the pipeline to run by itself. play() first
 * takes down the pipeline of an earlier playback, and a non-null m_pipeline is what the other
 * methods take as playing, so it stays set after the sound has ended until stop() clears it.
 * Volume and balance are kept in members, so they can be set at any time and carry over to the
 * next pipeline.
 */
#include "platform/media/movie/MovieSound.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include "platform/media/common/GstHelpers.h"
#include "platform/media/common/Guarded.h"

namespace platform::media {

namespace {

constexpr const char* kDesktopOutput = "autoaudiosink";

constexpr long long kChunkMs = 50;

// The sound from sample `first` on, in short timed buffers, then the end of the stream.
void pushFrom(GstAppSrc* source, const SoundTrack& track, long long first)
{
    // In sample frames, one sample for each channel: at 44100 Hz a chunk is 44100 * 50 / 1000 =
    // 2205 frames.
    const long long chunk = track.rate * kChunkMs / 1000;
    for (long long at = first; at < track.sampleFrames(); at += chunk) {
        const long long count = std::min(chunk, track.sampleFrames() - at);
        GstBuffer* buffer = gst_buffer_new_memdup(track.samples.data() + at * track.channels,
                                                  size_t(count) * size_t(track.channels) * sizeof(int16_t));
        // Time counts from `first`, not from the track's start, so the pipeline begins at zero
        // wherever playback starts; the second 50 ms chunk is stamped 50 ms.
        GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(guint64(at - first), GST_SECOND, guint64(track.rate));
        GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(guint64(count), GST_SECOND, guint64(track.rate));
        gst_app_src_push_buffer(source, buffer);
    }
    gst_app_src_end_of_stream(source);
}

} // namespace

MovieSound::MovieSound(QString sink)
    : m_sink(std::move(sink))
{
    if (m_sink.isEmpty())
        m_sink = qEnvironmentVariable("LUMORA_MEDIA_AUDIO_SINK", QLatin1String(kDesktopOutput));
}

MovieSound::~MovieSound()
{
    stop();
}

void MovieSound::play(const SoundTrack& track, double fromSeconds)
{
    stop();
    // With a track starting at 0.5 s and 44100 Hz, playing from 2.0 s gives (2.0 - 0.5) * 44100 =
    // 66150; a point before the track gives 0.
    const long long first = std::max(0LL, (long long)((fromSeconds - track.start) * track.rate));
    if (track.empty() || first >= track.sampleFrames())
        return;
    EnsureGstreamer();
    const QString description = QStringLiteral("appsrc name=source format=time ! audioconvert ! volume name=volume ! "
                                               "audiopanorama name=panorama method=simple ! audioconvert ! %1")
                                    .arg(m_sink);
    GError* error = nullptr;
    m_pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (!m_pipeline) {
        qCDebug(lcMedia) << "no sound output:" << (error ? error->message : "");
        g_clear_error(&error);
        return;
    }
    g_clear_error(&error);
    GstElement* source = gst_bin_get_by_name(GST_BIN(m_pipeline), "source");
    GstCaps* caps
        = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout", G_TYPE_STRING, "interleaved",
                              "rate", G_TYPE_INT, track.rate, "channels", G_TYPE_INT, track.channels, nullptr);
    g_object_set(source, "caps", caps, nullptr);
    gst_caps_unref(caps);
    // Zero lifts the queue's size limit, since pushFrom() queues the whole rest of the track
    // before the pipeline starts to consume it.
    g_object_set(source, "max-bytes", guint64(0), nullptr);
    pushFrom(GST_APP_SRC(source), track, first);
    gst_object_unref(source);
    apply();
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        qCDebug(lcMedia) << "the sound output cannot start";
        stop();
    }
}

void MovieSound::stop()
{
    if (!m_pipeline)
        return;
    // GStreamer requires an element to be in the NULL state before its last reference goes.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
    m_pipeline = nullptr;
}

void MovieSound::setVolume(int percent)
{
    m_volume = percent;
    apply();
}

void MovieSound::setBalance(int balance)
{
    m_balance = balance;
    apply();
}

void MovieSound::apply()
{
    // Without a pipeline the values wait in the members until play() calls this again.
    if (!m_pipeline)
        return;
    GstElement* volume = gst_bin_get_by_name(GST_BIN(m_pipeline), "volume");
    GstElement* panorama = gst_bin_get_by_name(GST_BIN(m_pipeline), "panorama");
    g_object_set(volume, "volume", m_volume / 100.0, nullptr);
    g_object_set(panorama, "panorama", float(m_balance / 100.0), nullptr);
    gst_object_unref(volume);
    gst_object_unref(panorama);
}

QVector<double> MovieSound::channelLevels()
{
    if (!m_pipeline)
        return m_levels;
    GstBus* bus = gst_element_get_bus(m_pipeline);
    // Empties the bus of waiting reports so that the newest one wins; messages without levels
    // leave the last known values standing.
    while (GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ELEMENT)) {
        if (const QVector<double> levels = LevelsOf(message); !levels.isEmpty())
            m_levels = levels;
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    return m_levels;
}

} // namespace platform::media
