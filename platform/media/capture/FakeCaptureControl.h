#pragma once

#include <QSet>
#include <QStringList>
#include <QWidget>

#include "platform/media/capture/CaptureControl.h"

namespace platform::media {

/// A capture control for window tests: it records every call in `calls`, raises from the
/// operation named in `failing`, and lets the test raise its events. start() reports
/// started at once; the test ends the recording with finishRecording().
class FakeCaptureControl : public CaptureControl
{
    Q_OBJECT

public:
    explicit FakeCaptureControl(QStringList videoNames = {}, QStringList audioNames = {}, QObject* parent = nullptr);
    ~FakeCaptureControl() override;

    QWidget* videoWidget() override { return widget; }
    CompressorList& videoDevices() override { return video; }
    CompressorList& audioDevices() override { return audio; }
    CompressorList& inputLines() override { return lines; }
    CompressorList& videoCompressors() override { return videoCompressorList; }
    CompressorList& audioCompressors() override { return audioCompressorList; }
    void applySelections() override;

    int displayMode() const override { return mode; }
    void setDisplayMode(int value) override;
    int capability(int dialog) const override { return dialogs.contains(dialog) ? 1 : 0; }
    void showDialog(int dialog, QWidget* parent) override;

    QString captureFile() const override { return file; }
    void setCaptureFile(const QString& path) override;
    qint32 captureFileSize() const override { return fileSize; }
    void setCaptureFileSize(qint32 megabytes) override;
    double frameRate() const override { return fps; }
    double timeLimit() const override { return limit; }
    void setTimeLimit(double seconds) override;
    bool captureAudio() const override { return audioOn; }
    void setCaptureAudio(bool on) override;
    int audioFormat() const override { return audioFlag; }
    void setAudioFormat(int flag) override;

    bool canCapture(int captureMode) const override { return capturable.contains(captureMode); }
    void start(int captureMode) override;
    void stop() override;
    int state() const override { return recording ? kCaptureRunning : kCaptureIdle; }

    int naturalWidth() const override { return width; }
    int naturalHeight() const override { return height; }
    QImage stillFrame() const override { return still; }
    CaptureStatistics statistics() const override { return stats; }

    /// Ends the recording as the real control does when a limit or stop finishes it.
    void finishRecording();
    void reportProgress(qint32 ms) { emit progress(ms); }
    void reportAborted(int code);

    QStringList calls;
    QString failing;
    int failNumber = 5;
    QWidget* widget;
    CompressorList video;
    CompressorList audio;
    CompressorList lines;
    /// Lines each video device offers, by position.
    QList<QStringList> linesOf;
    CompressorList videoCompressorList;
    CompressorList audioCompressorList;
    QSet<int> dialogs;
    QSet<int> capturable;
    int mode = kDisplayPreview;
    QString file;
    qint32 fileSize = 0;
    double fps = 15;
    double limit = 0;
    bool audioOn = true;
    int audioFlag = 0;
    bool recording = false;
    int width = 320;
    int height = 240;
    QImage still;
    CaptureStatistics stats;

private:
    void record(const QString& call);
};

} // namespace platform::media
