/*
 * Plays media files through a GStreamer playbin and shows the pictures on a Qt surface. Opening a
 * file unloads the old one, pauses the pipeline, waits for the first frame and then starts a poll
 * timer. From then on commands change the pipeline's state or seek, while the timer reads the bus
 * and turns stream ends and errors into state changes and signals. Frames arrive on a streaming
 * thread and are queued to the control's own thread. The control keeps its own state beside the
 * pipeline's, and kStateNone means that no media can be used.
 */
#include "platform/media/play/GstPlayControl.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "platform/media/common/GstHelpers.h"
#include "platform/media/common/Guarded.h"
#include "platform/media/play/PrerollWait.h"
#include "platform/ui/MessageBoxes.h"

namespace platform::media {

namespace {

constexpr GstClockTime kOpenTimeout = 10 * GST_SECOND;
// How long a failed open waits for its error message when none has come yet.
constexpr GstClockTime kReasonWait = GST_SECOND / 2;
// Paces both the reading of the bus and the position reports while running.
constexpr int kPollMs = 50;

// Hundredths of a decibel to a linear gain.
double gainOf(int hundredthsDb)
{
    // An amplitude gain, hence 20 per decade and 100 hundredths: 0 gives 1.0, -600 about 0.5 and
    // -2000 gives 0.1.
    return std::pow(10.0, hundredthsDb / 2000.0);
}

// The panorama that takes |balance| hundredths of a decibel off the other channel.
double panoramaOf(int balance)
{
    // A balance of -2000 keeps 0.1 of the other channel and gives -0.9; 0 gives 0, the middle.
    const double kept = gainOf(-std::abs(balance));
    return balance < 0 ? -(1.0 - kept) : (1.0 - kept);
}

// Runs on a streaming thread: the frame goes to the surface on the GUI thread.
GstFlowReturn deliverFrame(GstAppSink* sink, gpointer self, bool preroll)
{
    // The first frame of a paused pipeline is pulled by a call of its own; either call gives null
    // when the sink has stopped or ended.
    GstSample* sample = preroll ? gst_app_sink_pull_preroll(sink) : gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_OK;
    QImage frame = ImageOf(sample);
    gst_sample_unref(sample);
    static_cast<GstPlayControl*>(self)->presentFrame(frame);
    return GST_FLOW_OK;
}

} // namespace

GstPlayControl::GstPlayControl(Options options, QObject* parent)
    : PlayControl(parent)
    , m_options(std::move(options))
    , m_surface(new VideoSurface)
{
    connect(m_surface, &VideoSurface::keyDown, this, &PlayControl::keyDown);
    connect(m_surface, &VideoSurface::mouseDown, this, &PlayControl::mouseDown);
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &GstPlayControl::poll);
    // Without a playbin m_playbin stays null, which requireMedia() and setSourceFile() test before
    // they use the pipeline.
    Guarded("building the playback pipeline", [this] { buildPipeline(); });
}

GstPlayControl::~GstPlayControl()
{
    // An open may still be waiting in its event loop further up the call stack; this makes that
    // loop end.
    if (m_openWait)
        m_openWait->cancel();
    if (m_playbin) {
        // Stops the streaming threads, which hold a bare pointer to this control, before the
        // reference goes. GStreamer also requires the NULL state before an element is freed.
        gst_element_set_state(m_playbin, GST_STATE_NULL);
        gst_object_unref(m_playbin);
    }
    if (m_surface && !m_surface->parent())
        delete m_surface;
}

void GstPlayControl::presentFrame(const QImage& frame)
{
    // The queued call runs on the control's thread and is dropped if the control is destroyed
    // first. The image is captured by value, so it outlives the caller's.
    QMetaObject::invokeMethod(
        this,
        [this, frame] {
            if (m_surface)
                m_surface->showFrame(frame);
        },
        Qt::QueuedConnection);
}

QWidget* GstPlayControl::videoWidget()
{
    return m_surface;
}

void GstPlayControl::buildPipeline()
{
    EnsureGstreamer();
    m_playbin = gst_element_factory_make("playbin", nullptr);
    if (!m_playbin)
        throw MediaError(errors::kNotAvailable, QStringLiteral("The GStreamer playbin element is missing."));
    // A new element has a floating reference; sinking it makes it this control's own, released in
    // the destructor.
    gst_object_ref_sink(m_playbin);

    m_videoSink = gst_element_factory_make("appsink", nullptr);
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
    // "sync" shows each frame at its clock time. With at most two buffers waiting and the oldest
    // dropped, a slow reader loses frames instead of holding up the pipeline.
    g_object_set(m_videoSink, "caps", caps, "sync", TRUE, "max-buffers", 2, "drop", TRUE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = [](GstAppSink* sink, gpointer self) { return deliverFrame(sink, self, true); };
    callbacks.new_sample = [](GstAppSink* sink, gpointer self) { return deliverFrame(sink, self, false); };
    gst_app_sink_set_callbacks(GST_APP_SINK(m_videoSink), &callbacks, this, nullptr);
    // The playbin takes over the sink's reference, so m_videoSink is only borrowed and lives as
    // long as the playbin.
    g_object_set(m_playbin, "video-sink", m_videoSink, nullptr);

    m_panorama = gst_element_factory_make("audiopanorama", nullptr);
    // The element is optional: without it setBalance() just remembers its value.
    if (m_panorama) {
        // The simple method only lowers one channel, which is what panoramaOf() computes for.
        gst_util_set_object_arg(G_OBJECT(m_panorama), "method", "simple");
        g_object_set(m_playbin, "audio-filter", m_panorama, nullptr);
    }

    // The option goes before the environment variable; with both empty the playbin picks its own
    // output.
    QString sink = m_options.audioSink;
    if (sink.isEmpty())
        sink = qEnvironmentVariable("LUMORA_MEDIA_AUDIO_SINK");
    if (!sink.isEmpty()) {
        GError* error = nullptr;
        // TRUE gives the bin outer pads for its unlinked ones, so a chain of elements can serve as
        // one sink. A bin can come back together with an error, so the error is freed in either
        // case.
        GstElement* bin = gst_parse_bin_from_description(sink.toUtf8().constData(), TRUE, &error);
        if (bin)
            g_object_set(m_playbin, "audio-sink", bin, nullptr);
        else
            qCDebug(lcMedia) << "audio output" << sink << "refused:" << (error ? error->message : "");
        if (error)
            g_error_free(error);
    }
}

void GstPlayControl::requireMedia() const
{
    // The state is none before the first open, after a refused one and after playback broke off.
    if (!m_playbin || m_state == kStateNone)
        throw MediaError(errors::kNotAvailable, QStringLiteral("No media is loaded."));
}

void GstPlayControl::setPipelineState(int gstState)
{
    // Only an outright failure raises. A change that is still under way counts as accepted and may
    // finish after the return.
    if (gst_element_set_state(m_playbin, GstState(gstState)) == GST_STATE_CHANGE_FAILURE)
        throw MediaError(errors::kCodecFailed, QStringLiteral("The media cannot be played."));
}

// Needs a playbin, which the caller checks. Volume, balance and mute are kept, to be applied to
// the next file.
void GstPlayControl::unload()
{
    m_poll.stop();
    gst_element_set_state(m_playbin, GST_STATE_NULL);
    m_source.clear();
    // Lies outside the tracking range of 0 to kTrackingScale, so the first report for the next
    // file is sent whatever its position.
    m_lastTracking = -1;
    m_selectionStart = m_selectionEnd = 0;
    if (m_surface)
        m_surface->clearFrame();
    setState(kStateNone);
}

// The first open of a process loads the decoders its file needs (most of a second), so the
// window's thread awaits the first frame in a local event loop (PrerollWait). A file that
// did not open within the bound reads as still under way; an error the pipeline posted
// comes back in `error`. The window closing or the control going away cancels the open.
int GstPlayControl::awaitPreroll(GstMessage** error)
{
    // The event loop below can run code that deletes this control, and this pointer then turns
    // null.
    const QPointer<GstPlayControl> alive(this);
    PrerollWait wait(m_playbin, m_surface);
    // Points to a local object, so it may be set only while the wait runs. It doubles as the sign
    // that an open is under way.
    m_openWait = &wait;
    const bool settled
        = wait.run(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(kOpenTimeout)));
    // Must come before any member is touched, since the control may be gone.
    if (!alive)
        throw MediaError(errors::kCancelled, QStringLiteral("The player was closed while the file opened."));
    m_openWait = nullptr;
    if (!settled) {
        gst_element_set_state(m_playbin, GST_STATE_NULL);
        throw MediaError(errors::kCancelled, QStringLiteral("Opening the file was cancelled."));
    }
    *error = wait.takeError();
    // An error the wait did not pick up may still be on the bus.
    if (!*error) {
        GstBus* bus = gst_element_get_bus(m_playbin);
        *error = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
        gst_object_unref(bus);
    }
    // With a timeout of 0 this only reads how the change stands; ASYNC means that the first frame
    // has still not come.
    return gst_element_get_state(m_playbin, nullptr, nullptr, 0);
}

void GstPlayControl::setSourceFile(const QString& asked)
{
    // The caller's string may change or go while the first frame is awaited below.
    const QString path = asked;
    // Events handled during an open can lead back here. The second call is refused before unload()
    // can disturb the first.
    if (m_openWait)
        throw MediaError(errors::kBusy, QStringLiteral("A media file is being opened."));
    if (!m_playbin)
        throw MediaError(errors::kNotAvailable, QStringLiteral("The GStreamer playbin element is missing."));
    // The old file goes before the new one is checked, so a missing file leaves the control with
    // nothing loaded.
    unload();
    if (!QFileInfo(path).isFile())
        throw MediaError(errors::kCannotOpen, QStringLiteral("File not found: %1").arg(path));
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    g_object_set(m_playbin, "uri", uri.constData(), nullptr);
    // Opening is synchronous: the file prerolls to its first frame here, so a file that
    // cannot be played is refused at once with the reason the decoders gave.
    gst_element_set_state(m_playbin, GST_STATE_PAUSED);
    GstMessage* message = nullptr;
    const auto opened = GstStateChangeReturn(awaitPreroll(&message));
    // The element that failed may post its reason a moment after the change reports it.
    if (!message && opened == GST_STATE_CHANGE_FAILURE) {
        GstBus* bus = gst_element_get_bus(m_playbin);
        message = gst_bus_timed_pop_filtered(bus, kReasonWait, GST_MESSAGE_ERROR);
        gst_object_unref(bus);
    }
    // A posted error refuses the file even when the pipeline did reach its paused state.
    if (opened == GST_STATE_CHANGE_FAILURE || opened == GST_STATE_CHANGE_ASYNC || message) {
        // The decoders' own reason goes under a sentence a user can act on.
        const QString notPlayable = QStringLiteral("The file is not a playable media file.");
        const QString reason = message         ? notPlayable + QLatin1Char('\n') + ErrorText(message)
            : opened == GST_STATE_CHANGE_ASYNC ? QStringLiteral("The file did not open in time.")
                                               : notPlayable;
        if (message)
            gst_message_unref(message);
        gst_element_set_state(m_playbin, GST_STATE_NULL);
        throw MediaError(errors::kCannotOpen, reason);
    }
    // Set only after success; unload() has cleared it, so it stays empty after a refused open.
    m_source = path;
    // Values set earlier, even before any file was open, are applied ahead of run(), so the first
    // sound already has them.
    setVolume(m_volume);
    setBalance(m_balance);
    setMute(m_mute);
    m_poll.start();
    // Stopped means a pipeline paused on its first frame, not one shut down.
    setState(kStateStopped);
    reportPosition();
    if (m_autoStart == 1)
        run();
}

void GstPlayControl::setState(int state)
{
    // Setting the same state again sends no signal. The member changes before the signal, so a
    // listener reads the new state.
    if (state == m_state)
        return;
    const int old = m_state;
    m_state = state;
    emit stateChanged(old, state);
}

void GstPlayControl::run()
{
    requireMedia();
    // Raises before the state is set, so a refused start leaves the old state standing.
    setPipelineState(GST_STATE_PLAYING);
    setState(kStateRunning);
}

void GstPlayControl::pause()
{
    requireMedia();
    setPipelineState(GST_STATE_PAUSED);
    setState(kStatePaused);
}

// Does nothing without media, where run() and pause() raise. The file stays loaded and rewound, so
// run() can start it again without another open.
void GstPlayControl::stop()
{
    if (!m_playbin || m_state == kStateNone)
        return;
    setPipelineState(GST_STATE_PAUSED);
    seekTo(0, false);
    setState(kStateStopped);
    reportPosition();
}

void GstPlayControl::setVolume(int hundredthsDb)
{
    // Remembered even without a playbin, since setSourceFile() applies it again.
    m_volume = hundredthsDb;
    if (m_playbin)
        g_object_set(m_playbin, "volume", gainOf(hundredthsDb), nullptr);
}

void GstPlayControl::setBalance(int hundredthsDb)
{
    m_balance = hundredthsDb;
    if (m_panorama)
        g_object_set(m_panorama, "panorama", gfloat(panoramaOf(hundredthsDb)), nullptr);
}

void GstPlayControl::setMute(bool muted)
{
    m_mute = muted;
    if (m_playbin)
        g_object_set(m_playbin, "mute", gboolean(muted), nullptr);
}

double GstPlayControl::playPosition() const
{
    gint64 position = 0;
    if (!m_playbin || m_state == kStateNone || !gst_element_query_position(m_playbin, GST_FORMAT_TIME, &position))
        return 0;
    return double(position) / GST_SECOND;
}

double GstPlayControl::length() const
{
    gint64 duration = 0;
    if (!m_playbin || m_state == kStateNone || !gst_element_query_duration(m_playbin, GST_FORMAT_TIME, &duration))
        return 0;
    return double(duration) / GST_SECOND;
}

int GstPlayControl::trackingNow() const
{
    const double total = length();
    // Covers an unknown length as well as nothing loaded, and keeps the division below from a
    // zero.
    if (total <= 0)
        return 0;
    // 30 s of 120 gives a quarter of the scale. The clamp holds the result in range when the
    // position runs past the reported length.
    return std::clamp(int(std::lround(playPosition() / total * kTrackingScale)), 0, kTrackingScale);
}

void GstPlayControl::seekTo(double seconds, bool accurate)
{
    // Flushing drops data already queued, so the seek takes effect at once. A key-unit seek may
    // land on a nearby key frame, while an accurate one decodes on to the exact time and can take
    // longer.
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | (accurate ? GST_SEEK_FLAG_ACCURATE : GST_SEEK_FLAG_KEY_UNIT));
    // Times before the start become 0, so stepping back from the first frame stays on it.
    const gint64 at = gint64(std::max(0.0, seconds) * GST_SECOND);
    if (!gst_element_seek_simple(m_playbin, GST_FORMAT_TIME, flags, at))
        qCDebug(lcMedia) << "seek to" << seconds << "refused";
    // A flushing seek completes asynchronously; wait (bounded) so reads after it agree.
    gst_element_get_state(m_playbin, nullptr, nullptr, 2 * GST_SECOND);
}

void GstPlayControl::setTrackingPosition(int tracking)
{
    requireMedia();
    // Half the scale in a file of 120 s seeks to 60 s; values out of range go to the nearest end.
    seekTo(length() * std::clamp(tracking, 0, kTrackingScale) / kTrackingScale, true);
    reportPosition();
}

QSize GstPlayControl::videoSize() const
{
    if (!m_playbin || m_state == kStateNone)
        return QSize(0, 0);
    GstPad* pad = nullptr;
    // Asks for the first video stream; the pad is null when there is none, and otherwise comes
    // with a reference to release.
    g_signal_emit_by_name(m_playbin, "get-video-pad", 0, &pad);
    if (!pad)
        return QSize(0, 0);
    QSize size(0, 0);
    // Until a format is agreed there are no caps, and the size stays 0 by 0, which callers take as
    // no picture.
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        GstVideoInfo info;
        if (gst_video_info_from_caps(&info, caps))
            size = QSize(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
        gst_caps_unref(caps);
    }
    gst_object_unref(pad);
    return size;
}

double GstPlayControl::videoWidth() const
{
    return videoSize().width();
}

double GstPlayControl::videoHeight() const
{
    return videoSize().height();
}

double GstPlayControl::frameDuration() const
{
    // Does not test the playbin itself; its callers go through requireMedia() first.
    GstPad* pad = nullptr;
    g_signal_emit_by_name(m_playbin, "get-video-pad", 0, &pad);
    // Used when the rate is unknown: 0.04 s.
    double seconds = 1.0 / 25;
    if (!pad)
        return seconds;
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        GstVideoInfo info;
        // A numerator of 0 means no fixed rate. 30000/1001 frames a second gives 1001/30000, about
        // 0.033 s.
        if (gst_video_info_from_caps(&info, caps) && info.fps_n > 0)
            seconds = double(info.fps_d) / info.fps_n;
        gst_caps_unref(caps);
    }
    gst_object_unref(pad);
    return seconds;
}

void GstPlayControl::nextFrame()
{
    requireMedia();
    if (videoSize().isEmpty())
        throw MediaError(errors::kNotAvailable, QStringLiteral("The media has no picture to step through."));
    // Stepping starts from a paused picture, so a running or stopped player changes to paused and
    // says so.
    if (m_state != kStatePaused)
        pause();
    // Moves on by one buffer at normal rate; TRUE flushes what is queued and FALSE marks the step
    // as not an intermediate one.
    gst_element_send_event(m_playbin, gst_event_new_step(GST_FORMAT_BUFFERS, 1, 1.0, TRUE, FALSE));
    // The step finishes later, so this waits up to two seconds for the position below to match the
    // new picture.
    gst_element_get_state(m_playbin, nullptr, nullptr, 2 * GST_SECOND);
    reportPosition();
}

void GstPlayControl::previousFrame()
{
    requireMedia();
    if (videoSize().isEmpty())
        throw MediaError(errors::kNotAvailable, QStringLiteral("The media has no picture to step through."));
    if (m_state != kStatePaused)
        pause();
    // Goes back by an accurate seek instead of a step: at 2.00 s and 25 frames a second the target
    // is 1.96 s.
    seekTo(playPosition() - frameDuration(), true);
    reportPosition();
}

int GstPlayControl::seekingCapabilities(int mask) const
{
    if (!m_playbin || m_state == kStateNone)
        return 0;
    gboolean seekable = FALSE;
    GstQuery* query = gst_query_new_seeking(GST_FORMAT_TIME);
    // A query that is not answered leaves the media as not seekable.
    if (gst_element_query(m_playbin, query))
        gst_query_parse_seeking(query, nullptr, &seekable, nullptr, nullptr);
    gst_query_unref(query);
    const bool picture = !videoSize().isEmpty();
    // Seekable video gets all four bits, seekable sound only the two for seeking, and video that
    // cannot seek just the step forward. Stepping back needs seeking because previousFrame() is a
    // seek.
    int allowed = seekable ? (kCanSeekForward | kCanSeekBackward) : 0;
    if (picture)
        allowed |= kCanStepForward | (seekable ? kCanStepBackward : 0);
    return allowed & mask;
}

void GstPlayControl::markSelectionStart()
{
    requireMedia();
    // Marks are tracking values, not seconds, and the signal carries both ends whichever one was
    // set.
    m_selectionStart = trackingNow();
    emit selectionChanged(m_selectionStart, m_selectionEnd);
}

void GstPlayControl::markSelectionEnd()
{
    requireMedia();
    m_selectionEnd = trackingNow();
    emit selectionChanged(m_selectionStart, m_selectionEnd);
}

void GstPlayControl::seekStart()
{
    requireMedia();
    seekTo(0, true);
    reportPosition();
}

// In a file of 10 s at 25 frames a second this goes to 9.96 s. With an unknown length the target
// is negative and seekTo() makes it 0.
void GstPlayControl::seekEnd()
{
    requireMedia();
    // The last frame, not past it: a seek to the very end would end the stream.
    seekTo(length() - frameDuration(), true);
    reportPosition();
}

bool GstPlayControl::fullScreen() const
{
    return m_surface && m_surface->isFullScreenShown();
}

void GstPlayControl::toggleFullScreen()
{
    if (!m_surface)
        throw MediaError(errors::kNotAvailable, QStringLiteral("There is no video surface."));
    m_surface->setFullScreenShown(!m_surface->isFullScreenShown());
}

void GstPlayControl::showDialog(int kind, QWidget* parent)
{
    // Kind 0 is audio; every other value is treated as video.
    const QString what = kind == 0 ? QStringLiteral("audio") : QStringLiteral("video");
    platform::messageBoxes().inform(parent, QStringLiteral("Processors"),
                                    QStringLiteral("No %1 processors are installed.").arg(what));
}

quint64 GstPlayControl::droppedFrames() const
{
    if (!m_videoSink)
        return 0;
    GstStructure* stats = nullptr;
    // The sink hands out its own copy of the statistics, which has to be freed here.
    g_object_get(m_videoSink, "stats", &stats, nullptr);
    guint64 dropped = 0;
    if (stats) {
        gst_structure_get_uint64(stats, "dropped", &dropped);
        gst_structure_free(stats);
    }
    return dropped;
}

void GstPlayControl::poll()
{
    if (!m_playbin)
        return;
    GstBus* bus = gst_element_get_bus(m_playbin);
    // Takes all waiting messages in one tick. Handling them here keeps their signals on the
    // control's thread.
    while (GstMessage* message = gst_bus_pop(bus)) {
        handleMessage(message);
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    // In the other states the position moves only by commands, which report it themselves.
    if (m_state == kStateRunning)
        reportPosition();
}

void GstPlayControl::handleMessage(GstMessage* message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        // An end that is read after a pause or stop is out of date and must not rewind the player.
        if (m_state != kStateRunning)
            break;
        // 0 plays again from the start with the state still running. Other values report the end
        // position first, and then stop() rewinds and reports the start.
        if (m_repeat == 0) {
            seekTo(0, false);
            reportPosition();
        } else {
            reportPosition();
            stop();
        }
        break;
    case GST_MESSAGE_ERROR: {
        // A stream that breaks off while playing (a truncated file) ends its playback;
        // the program goes on and another file can be opened.
        const QString text = ErrorText(message);
        // From here requireMedia() refuses commands until another file opens. The state changes
        // before the failure signal, so its listeners already see none.
        gst_element_set_state(m_playbin, GST_STATE_NULL);
        m_poll.stop();
        setState(kStateNone);
        emit playbackFailed(text);
        break;
    }
    case GST_MESSAGE_ELEMENT:
        // Messages without levels leave the last ones in place.
        if (const QVector<double> levels = LevelsOf(message); !levels.isEmpty())
            m_levels = levels;
        break;
    default:
        break;
    }
}

void GstPlayControl::reportPosition()
{
    const int tracking = trackingNow();
    // Polling finds the same tracking value many times in a long file; only a change is sent on.
    if (tracking == m_lastTracking)
        return;
    m_lastTracking = tracking;
    emit positionChanged(tracking);
}

} // namespace platform::media
