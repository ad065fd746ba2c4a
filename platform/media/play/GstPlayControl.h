#pragma once

#include <QPointer>
#include <QTimer>
#include <QVector>

#include "platform/media/common/VideoSurface.h"
#include "platform/media/play/PlayControl.h"

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace platform::media {

class PrerollWait;

/// The play control on GStreamer's playbin. Video frames come out of an app sink as
/// images for our VideoSurface; the balance is an audio panorama filter; the bus is read
/// on the GUI thread by a timer, so every event is raised there and none re-enters the
/// event loop.
class GstPlayControl : public PlayControl
{
    Q_OBJECT

public:
    struct Options
    {
        /// A pipeline description for the audio output ("level ! fakesink sync=true" in
        /// tests); empty takes LUMORA_MEDIA_AUDIO_SINK, then the desktop's own output.
        QString audioSink;
    };

    explicit GstPlayControl(Options options = {}, QObject* parent = nullptr);
    ~GstPlayControl() override;

    QWidget* videoWidget() override;
    VideoSurface* surface() const { return m_surface; }

    void setSourceFile(const QString& path) override;
    QString sourceFile() const override { return m_source; }

    void run() override;
    void pause() override;
    void stop() override;

    int volume() const override { return m_volume; }
    void setVolume(int hundredthsDb) override;
    int balance() const override { return m_balance; }
    void setBalance(int hundredthsDb) override;
    bool mute() const override { return m_mute; }
    void setMute(bool muted) override;

    int playState() const override { return m_state; }
    double playPosition() const override;
    double length() const override;
    void setTrackingPosition(int tracking) override;

    int repeat() const override { return m_repeat; }
    void setRepeat(int setting) override { m_repeat = setting; }
    void setAutoStart(int setting) override { m_autoStart = setting; }

    double videoWidth() const override;
    double videoHeight() const override;

    void nextFrame() override;
    void previousFrame() override;
    int seekingCapabilities(int mask) const override;

    void markSelectionStart() override;
    void markSelectionEnd() override;
    void seekStart() override;
    void seekEnd() override;

    bool fullScreen() const override;
    void toggleFullScreen() override;
    void showDialog(int kind, QWidget* parent) override;

    /// Per-channel loudness (dB RMS) last reported by a "level" element in the audio
    /// output, empty when there is none.
    QVector<double> channelLevels() const { return m_levels; }
    /// Frames the video output dropped for lateness.
    quint64 droppedFrames() const;

    /// Hands a decoded frame (from any thread) to the surface on the GUI thread.
    void presentFrame(const QImage& frame);

private:
    void requireMedia() const;
    void buildPipeline();
    void unload();
    int awaitPreroll(GstMessage** error);
    void setPipelineState(int gstState);
    void seekTo(double seconds, bool accurate);
    void setState(int state);
    void poll();
    void handleMessage(GstMessage* message);
    void reportPosition();
    int trackingNow() const;
    double frameDuration() const;
    QSize videoSize() const;

    Options m_options;
    GstElement* m_playbin = nullptr;
    GstElement* m_panorama = nullptr;
    GstElement* m_videoSink = nullptr;
    QPointer<VideoSurface> m_surface;
    QTimer m_poll;
    PrerollWait* m_openWait = nullptr; ///< the open under way, while it awaits its first frame
    QString m_source;
    int m_state = kStateNone;
    int m_volume = 0;
    int m_balance = 0;
    bool m_mute = false;
    int m_repeat = 1;
    int m_autoStart = 0;
    int m_lastTracking = -1;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    QVector<double> m_levels;
};

} // namespace platform::media
