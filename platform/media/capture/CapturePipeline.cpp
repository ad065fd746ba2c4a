/*
 * Assembles and runs one GStreamer graph for a live picture or a recording. Video is brought to
 * the recipe's size and rate, then split by a tee into the picture's appsink and, when there is a
 * file, the encoder and muxer; sound is connected only for a recording. Probes behind the
 * recording queues count buffers on streaming threads and share one time base under m_baseLock.
 * Reaching the time limit only drops buffers and calls back; it takes finish() to send the end of
 * stream that completes the file, and that call also stops the graph for good.
 */
#include "platform/media/capture/CapturePipeline.h"

#include <QFileInfo>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include "platform/media/common/GstHelpers.h"
#include "platform/media/common/Guarded.h"

namespace platform::media {

namespace {

struct MuxerChoice
{
    const char* suffix;
    const char* muxer;
};
constexpr MuxerChoice kMuxers[] = {{"wav", "wavenc"}, {"mkv", "matroskamux"}, {"avi", "avimux"}};

GstCaps* videoCaps(const CaptureRecipe& r)
{
    return gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, r.width, "height", G_TYPE_INT, r.height, "framerate",
                               GST_TYPE_FRACTION, r.fps, 1, nullptr);
}

// PCM in WAV and AVI files is unsigned at 8 bits and signed little-endian at 16, hence the two
// formats.
GstCaps* audioCaps(const WaveFormat& w)
{
    return gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, w.bits == 8 ? "U8" : "S16LE", "rate", G_TYPE_INT,
                               w.rate, "channels", G_TYPE_INT, w.channels, "layout", G_TYPE_STRING, "interleaved",
                               nullptr);
}

// Both elements must already be in the pipeline, since GStreamer refuses to link elements that do
// not share a bin.
void linkOrThrow(GstElement* from, GstElement* to)
{
    if (!gst_element_link(from, to))
        throw MediaError(errors::kUnsupported,
                         QStringLiteral("%1 cannot feed %2.")
                             .arg(QString::fromUtf8(GST_ELEMENT_NAME(from)), QString::fromUtf8(GST_ELEMENT_NAME(to))));
}

} // namespace

// What a probe needs to know about the stream it watches.
struct CapturePipeline::Counter
{
    CapturePipeline* pipeline;
    bool video;
};

// The suffix is lower-cased first, so "A.MKV" gives matroskamux. wavenc cannot hold pictures, so a
// .wav path with video falls through to avimux, as does a suffix outside the table.
const char* MuxerForFile(const QString& path, bool hasVideo)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const MuxerChoice& m : kMuxers)
        if (suffix == QLatin1String(m.suffix) && (hasVideo ? suffix != QLatin1String("wav") : true))
            return m.muxer;
    return "avimux";
}

CapturePipeline::CapturePipeline(CaptureRecipe recipe, FrameSink frames, LimitReached limitReached)
    : m_recipe(std::move(recipe))
    , m_frames(std::move(frames))
    , m_limitReached(std::move(limitReached))
{
    EnsureGstreamer();
    m_pipeline = gst_pipeline_new(nullptr);
    // Sinking the floating reference makes this object the pipeline's owner; the failure paths
    // below must release it themselves, because the destructor does not run when a constructor
    // throws.
    gst_object_ref_sink(m_pipeline);
    try {
        build();
    } catch (...) {
        // A source that build() had not yet put into the pipeline has no parent and is still
        // floating, so it is sunk and released here. One that was added goes with the pipeline.
        for (GstElement* source : {m_recipe.videoSource, m_recipe.audioSource})
            if (source && !GST_OBJECT_PARENT(source))
                gst_object_unref(gst_object_ref_sink(source));
        gst_object_unref(m_pipeline);
        throw;
    }
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // The error has to be read before the change to NULL, which flushes the pipeline's bus.
        const QString reason = takeError();
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
        throw MediaError(errors::kCannotOpen,
                         reason.isEmpty() ? QStringLiteral("The capture device cannot be started.") : reason);
    }
}

CapturePipeline::~CapturePipeline()
{
    // Going to NULL stops the streaming threads, so no probe or sample callback can use this
    // object while its members are destroyed. GStreamer also requires NULL before the last
    // reference goes.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
}

GstElement* CapturePipeline::add(const char* factory)
{
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element)
        throw MediaError(errors::kNotAvailable,
                         QStringLiteral("The GStreamer element %1 is missing.").arg(QLatin1String(factory)));
    // The bin takes over the floating reference, so the pointer returned is borrowed and lives as
    // long as the pipeline.
    gst_bin_add(GST_BIN(m_pipeline), element);
    return element;
}

GstElement* CapturePipeline::addFilter(GstCaps* caps)
{
    GstElement* filter = add("capsfilter");
    // The filter keeps its own reference to the caps; the caller's is consumed here, so callers
    // can pass freshly made caps and forget them.
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    return filter;
}

// An encoder with the setting of its page.
GstElement* CapturePipeline::addEncoder(const char* factory)
{
    GstElement* encoder = add(factory);
    const CaptureTuning& t = m_recipe.tuning;
    const QByteArray name(factory);
    // Units differ by encoder: avenc_mpeg4 wants bits per second, so 2000 becomes 2000000, while
    // lamemp3enc takes kbit/s unchanged. Other encoders keep their defaults.
    if (name == "jpegenc")
        g_object_set(encoder, "quality", t.jpegQuality, nullptr);
    else if (name == "avenc_mpeg4")
        g_object_set(encoder, "bitrate", t.mpeg4Kbps * 1000, nullptr);
    else if (name == "lamemp3enc")
        g_object_set(encoder, "target", 1, "bitrate", t.mp3Kbps, "cbr", FALSE, nullptr);
    return encoder;
}

void CapturePipeline::build()
{
    const bool recording = !m_recipe.file.isEmpty();
    // The muxer comes first because the branches link to it. A null muxer means live picture only,
    // and then an audio source is not connected.
    GstElement* muxer = recording ? makeMuxer() : nullptr;
    if (m_recipe.videoSource)
        videoBranch(muxer);
    if (m_recipe.audioSource && recording)
        audioBranch(muxer);
    if (!m_recipe.videoSource && !recording)
        throw MediaError(errors::kNoSource, QStringLiteral("No video device is selected."));
}

GstElement* CapturePipeline::makeMuxer()
{
    GstElement* muxer = add(MuxerForFile(m_recipe.file, m_recipe.videoSource != nullptr));
    GstElement* sink = add("filesink");
    // The encoded name is a temporary that lasts until the end of this statement, which is enough
    // because the property copies the string.
    g_object_set(sink, "location", QFile::encodeName(m_recipe.file).constData(), nullptr);
    linkOrThrow(muxer, sink);
    return muxer;
}

GstElement* CapturePipeline::videoBranch(GstElement* muxer)
{
    GstElement* source = m_recipe.videoSource;
    gst_bin_add(GST_BIN(m_pipeline), source);
    GstElement* rate = add("videorate");
    GstElement* scale = add("videoscale");
    GstElement* convert = add("videoconvert");
    GstElement* format = addFilter(videoCaps(m_recipe));
    GstElement* balance = add("videobalance");
    const CaptureTuning& t = m_recipe.tuning;
    // Percentages become factors, so contrast 150 gives 1.5 and 100 leaves the picture unchanged;
    // brightness -100..100 becomes -1.0..1.0. Sitting ahead of the tee, the adjustment reaches
    // both the live picture and the recording.
    g_object_set(balance, "brightness", t.brightness / 100.0, "contrast", t.contrastPercent / 100.0, "saturation",
                 t.saturationPercent / 100.0, nullptr);
    GstElement* tee = add("tee");
    // source moves along the chain as it is linked, from the device through to the tee. The
    // converters stand before the caps filter so that a device with another size, rate or pixel
    // format can still meet it.
    for (GstElement* e : {rate, scale, convert, format, balance, tee}) {
        linkOrThrow(source, e);
        source = e;
    }
    pictureBranch(tee);
    if (muxer)
        recordBranch(tee, muxer);
    return tee;
}

// The live picture may fall behind; the recording may not.
void CapturePipeline::pictureBranch(GstElement* tee)
{
    GstElement* pictureQueue = add("queue");
    // This queue leaks once it holds two buffers, so a slow picture loses frames instead of
    // blocking the tee and with it the recording.
    g_object_set(pictureQueue, "leaky", 2, "max-size-buffers", 2, nullptr);
    GstElement* pictureConvert = add("videoconvert");
    GstElement* pictureFormat = addFilter(gst_caps_from_string("video/x-raw,format=BGRx"));
    GstElement* appsink = add("appsink");
    // Frames are handed over on arrival rather than by the clock, and only the newest one is kept
    // waiting.
    g_object_set(appsink, "sync", FALSE, "max-buffers", 1, "drop", TRUE, nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = [](GstAppSink* sink, gpointer self) {
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (sample) {
            // Runs on a streaming thread, and the sample is released as soon as m_frames returns.
            static_cast<CapturePipeline*>(self)->m_frames(ImageOf(sample));
            gst_sample_unref(sample);
        }
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &callbacks, this, nullptr);
    for (auto [from, to] : {std::pair{tee, pictureQueue},
                            {pictureQueue, pictureConvert},
                            {pictureConvert, pictureFormat},
                            {pictureFormat, appsink}})
        linkOrThrow(from, to);
}

void CapturePipeline::recordBranch(GstElement* tee, GstElement* muxer)
{
    GstElement* queue = add("queue");
    // Only the three-second limit applies, as 0 switches the other two off. Three seconds of 640 x
    // 480 I420 at 30 fps is 90 frames of 460800 bytes, about 41 MB, far above a queue's default
    // byte limit. When full, this queue blocks rather than drops.
    g_object_set(queue, "max-size-time", guint64(3 * GST_SECOND), "max-size-buffers", 0, "max-size-bytes", 0, nullptr);
    GstElement* encodeConvert = add("videoconvert");
    // Without an encoder a caps filter takes its place, so the chain below links the same way in
    // both cases.
    GstElement* encoder = m_recipe.videoEncoder ? addEncoder(m_recipe.videoEncoder)
                                                : addFilter(gst_caps_from_string("video/x-raw,format=I420"));
    for (auto [from, to] : {std::pair{tee, queue}, {queue, encodeConvert}, {encodeConvert, encoder}, {encoder, muxer}})
        linkOrThrow(from, to);
    // Watching ahead of the encoder means one buffer is one raw frame.
    watch(queue, true);
}

GstElement* CapturePipeline::audioBranch(GstElement* muxer)
{
    GstElement* source = m_recipe.audioSource;
    gst_bin_add(GST_BIN(m_pipeline), source);
    GstElement* convert = add("audioconvert");
    GstElement* volume = add("volume");
    g_object_set(volume, "volume", m_recipe.tuning.volumePercent / 100.0, nullptr);
    GstElement* resample = add("audioresample");
    GstElement* format = addFilter(audioCaps(m_recipe.wave));
    GstElement* queue = add("queue");
    g_object_set(queue, "max-size-time", guint64(3 * GST_SECOND), "max-size-buffers", 0, "max-size-bytes", 0, nullptr);
    // Without an encoder the queue itself feeds the muxer with PCM.
    GstElement* last = queue;
    for (GstElement* e : {convert, volume, resample, format, queue}) {
        linkOrThrow(source, e);
        source = e;
    }
    if (m_recipe.audioEncoder) {
        last = addEncoder(m_recipe.audioEncoder);
        linkOrThrow(queue, last);
    }
    linkOrThrow(last, muxer);
    // The probe must see PCM, because it works out the sample count from the buffer's size in
    // bytes.
    watch(queue, false);
    return queue;
}

// Counts what leaves the queue for the file, and drops what lies past the time limit.
void CapturePipeline::watch(GstElement* element, bool video)
{
    GstPad* pad = gst_element_get_static_pad(element, "src");
    // Each probe owns its Counter, which the destroy callback deletes when the probe is removed or
    // its pad goes away.
    auto* counter = new Counter{this, video};
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad*, GstPadProbeInfo* info, gpointer data) -> GstPadProbeReturn {
            auto* c = static_cast<Counter*>(data);
            CapturePipeline& p = *c->pipeline;
            GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
            const qint64 pts = GST_BUFFER_PTS_IS_VALID(buffer) ? qint64(GST_BUFFER_PTS(buffer)) : 0;
            // Video and audio reach this probe on different streaming threads, and both use the
            // time base.
            std::lock_guard lock(p.m_baseLock);
            // The first buffer of either stream sets zero for both, so the two are cut at the same
            // moment.
            if (p.m_baseNs < 0)
                p.m_baseNs = pts;
            const qint64 limitNs = qint64(p.m_recipe.timeLimit * GST_SECOND);
            // The limit itself is excluded. With 10 seconds at 30 fps and the base at the first
            // frame, frame 299 at 9.967 s passes and frame 300 at 10.0 s is dropped, leaving 300
            // frames.
            if (limitNs > 0 && pts - p.m_baseNs >= limitNs) {
                // The exchange lets just one buffer of the two streams make the call. It happens
                // with m_baseLock held on a streaming thread, so the callback must return quickly
                // and leave finish() to another thread, since finish() waits for this one.
                if (!p.m_limitSignalled.exchange(true) && p.m_limitReached)
                    p.m_limitReached();
                return GST_PAD_PROBE_DROP;
            }
            const qint64 frameNs = GST_SECOND / std::max(1, p.m_recipe.fps);
            if (c->video) {
                // A gap above one and a half frame times counts as loss, rounded to whole frames.
                // At 30 fps a gap of 100 ms is three frame times, so two frames are added to the
                // dropped count.
                if (p.m_lastVideoNs >= 0 && pts - p.m_lastVideoNs > frameNs * 3 / 2)
                    p.m_droppedFrames += (pts - p.m_lastVideoNs + frameNs / 2) / frameNs - 1;
                p.m_lastVideoNs = pts;
                ++p.m_videoFrames;
                // The frame's own duration is included, so a single frame at 30 fps already gives
                // 33 ms. The maximum keeps the end of whichever stream reaches further.
                p.m_endNs = std::max<qint64>(p.m_endNs, pts - p.m_baseNs + frameNs);
            } else {
                const int bytesPerSample = p.m_recipe.wave.channels * (p.m_recipe.wave.bits / 8);
                // A sample here spans all channels: 16-bit stereo takes 4 bytes, so a buffer of
                // 4096 bytes holds 1024 samples, about 23.2 ms at 44100 Hz.
                const qint64 samples = qint64(gst_buffer_get_size(buffer)) / std::max(1, bytesPerSample);
                p.m_samples += samples;
                p.m_endNs = std::max<qint64>(p.m_endNs, pts - p.m_baseNs + samples * GST_SECOND / p.m_recipe.wave.rate);
            }
            return GST_PAD_PROBE_OK;
        },
        counter, [](gpointer data) { delete static_cast<Counter*>(data); });
    gst_object_unref(pad);
}

bool CapturePipeline::finish(int waitMs)
{
    // The end of stream travels from the sources through the queues to the muxer, which then
    // writes the file's closing data. The bus reports it only after the sinks have received it.
    gst_element_send_event(m_pipeline, gst_event_new_eos());
    GstBus* bus = gst_element_get_bus(m_pipeline);
    GstMessage* message = gst_bus_timed_pop_filtered(bus, GstClockTime(waitMs) * GST_MSECOND,
                                                     GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    gst_object_unref(bus);
    const bool ended = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message && !ended)
        ErrorText(message);
    if (message)
        gst_message_unref(message);
    // Done on timeout and error too: it stops the threads and closes the file, so the counters no
    // longer change afterwards.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    return ended;
}

QString CapturePipeline::takeError()
{
    GstBus* bus = gst_element_get_bus(m_pipeline);
    // The filtered pop discards messages of other kinds that it passes. It returns the oldest
    // error and leaves later ones for the next call.
    GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (!message)
        return {};
    QString text = ErrorText(message);
    gst_message_unref(message);
    return text;
}

CaptureStatistics CapturePipeline::statistics() const
{
    // Each counter is atomic on its own, so values read while recording may be a buffer apart from
    // one another.
    return {m_videoFrames, m_droppedFrames, m_samples, recordedMs()};
}

qint64 CapturePipeline::recordedMs() const
{
    // Whole milliseconds, rounded down: 33333333 ns gives 33.
    return m_endNs / GST_MSECOND;
}

} // namespace platform::media
