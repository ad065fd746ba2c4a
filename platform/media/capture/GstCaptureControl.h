#pragma once

#include <QPointer>
#include <QTimer>
#include <memory>
#include <mutex>

#include "platform/media/capture/CaptureControl.h"
#include "platform/media/capture/CaptureDevices.h"
#include "platform/media/capture/CaptureDialogs.h"
#include "platform/media/capture/CapturePipeline.h"
#include "platform/media/common/VideoSurface.h"

namespace platform::media {

/// The capture control on GStreamer: devices from the device monitor (and the test
/// devices when switched on), the live picture in a VideoSurface, recording through a
/// tee into the encoders, a muxer and a temporary file renamed when the file is whole.
class GstCaptureControl : public CaptureControl
{
    Q_OBJECT

public:
    struct Options
    {
        bool testDevices = TestDevicesSwitchedOn();
        int width = 640;
        int height = 480;
        int fps = 30;
        /// How long stopping waits for the muxer to write the file's end.
        int finishWaitMs = 5000;
    };

    explicit GstCaptureControl(QObject* parent = nullptr);
    explicit GstCaptureControl(Options options, QObject* parent = nullptr);
    ~GstCaptureControl() override;

    QWidget* videoWidget() override;
    CompressorList& videoDevices() override { return m_videoDevices; }
    CompressorList& audioDevices() override { return m_audioDevices; }
    CompressorList& inputLines() override { return m_lines; }
    CompressorList& videoCompressors() override { return m_videoCompressors; }
    CompressorList& audioCompressors() override { return m_audioCompressors; }
    void applySelections() override;

    int displayMode() const override { return m_displayMode; }
    void setDisplayMode(int mode) override;
    int capability(int dialog) const override;
    void showDialog(int dialog, QWidget* parent) override;

    QString captureFile() const override { return m_file; }
    void setCaptureFile(const QString& path) override { m_file = path; }
    qint32 captureFileSize() const override { return m_fileSize; }
    void setCaptureFileSize(qint32 megabytes) override { m_fileSize = megabytes; }
    double frameRate() const override { return m_options.fps; }
    double timeLimit() const override { return m_limit; }
    void setTimeLimit(double seconds) override { m_limit = seconds; }
    bool captureAudio() const override { return m_captureAudio; }
    void setCaptureAudio(bool on) override { m_captureAudio = on; }
    int audioFormat() const override { return m_audioFlag; }
    void setAudioFormat(int flag) override;

    bool canCapture(int mode) const override;
    void start(int mode) override;
    void stop() override;
    int state() const override { return m_recording ? kCaptureRunning : kCaptureIdle; }

    int naturalWidth() const override;
    int naturalHeight() const override;
    QImage stillFrame() const override;
    CaptureStatistics statistics() const override;

private:
    void startPicture();
    void poll();
    void abortRecording(const QString& reason);
    void takeFrame(const QImage& frame);
    void refreshLines();
    bool chooseLine(QWidget* parent);
    QByteArray pageEncoder(int dialog) const;

    Options m_options;
    CaptureDevices m_devices;
    QPointer<VideoSurface> m_surface;
    CompressorList m_videoDevices;
    CompressorList m_audioDevices;
    CompressorList m_lines;
    CompressorList m_videoCompressors;
    CompressorList m_audioCompressors;
    int m_linesOf = -1; // the video device the lines were read from
    std::unique_ptr<CapturePipeline> m_pipeline;
    bool m_recording = false;
    QString m_file;
    QString m_partFile;
    qint32 m_fileSize = 0;
    double m_limit = 0;
    bool m_captureAudio = true;
    int m_audioFlag = 2048;
    int m_displayMode = kDisplayPreview;
    CaptureStatistics m_lastStatistics;
    CaptureTuning m_tuning;
    QTimer m_poll;
    mutable std::mutex m_frameLock;
    QImage m_lastFrame;
};

/// The settings an encoder's page offers (none for an encoder without settings).
std::vector<NumberSetting> TuningOf(const QByteArray& encoder, CaptureTuning& tuning);

} // namespace platform::media
