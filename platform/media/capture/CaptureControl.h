#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include "platform/media/convert/ConvertControl.h"

class QWidget;

namespace platform::media {

/// What a recording takes in (the capture modes of the capture windows).
enum CaptureMode
{
    kCaptureVideoAndAudio = 0,
    kCaptureVideoOnly = 2,
    kCaptureAudioOnly = 3,
    kCaptureStill = 6,
};

/// Control states; kCaptureRunning while a recording runs.
enum CaptureState
{
    kCaptureIdle = 0,
    kCaptureRunning = 4,
};

/// Dialogs a capture control may offer (capability() and showDialog()).
enum CaptureDialog
{
    kDisplayDialog = 5, ///< hardware overlay and display set-up: never offered here
    kFormatDialog = 6,  ///< picture size and frame rate
    kSourceDialog = 7,  ///< input line of the video device
    kVideoCompressorPage = 14,
    kAudioCompressorPage = 15,
    kDeviceConfigDialog = 16,
    kAudioProcessorsPage = 19,
    kVideoProcessorsPage = 20,
};

/// Display modes of the live picture.
enum DisplayMode
{
    kDisplayPreview = 1,
    kDisplayOverlay = 2,
};

/// What the control counted during the last recording.
struct CaptureStatistics
{
    qint64 framesCaptured = 0;
    qint64 framesDropped = 0;
    qint64 waveSamples = 0;
    qint64 timeCapturedMs = 0;
};

/// The capture control: video and audio devices (cameras, sound inputs, and test devices
/// when they are switched on), a live picture, and recording into one file.
///
/// Collections are CompressorList (names with a selection, -1 none). A recording is
/// written to a temporary file beside the capture file and renamed when it ended well;
/// stopping finishes the file (end of stream, bounded wait). Destroying a control, or the
/// application quitting, while it records stops the recording the same way, so a capture
/// file is never left unfinished. Calls may raise MediaError; events arrive on the GUI
/// thread.
class CaptureControl : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~CaptureControl() override = default;

    /// The widget the live picture is drawn in.
    virtual QWidget* videoWidget() = 0;

    virtual CompressorList& videoDevices() = 0;
    virtual CompressorList& audioDevices() = 0;
    /// Input lines of the selected video device (its test patterns for the test device).
    virtual CompressorList& inputLines() = 0;
    virtual CompressorList& videoCompressors() = 0;
    virtual CompressorList& audioCompressors() = 0;
    /// Applies a changed selection of one of the lists above (the live picture follows).
    virtual void applySelections() = 0;

    virtual int displayMode() const = 0;
    virtual void setDisplayMode(int mode) = 0;
    /// Non-zero when the dialog is offered for the selected devices.
    virtual int capability(int dialog) const = 0;
    virtual void showDialog(int dialog, QWidget* parent) = 0;

    virtual QString captureFile() const = 0;
    virtual void setCaptureFile(const QString& path) = 0;
    /// The room set aside for the capture file, in MB (kept for the windows; no effect).
    virtual qint32 captureFileSize() const = 0;
    virtual void setCaptureFileSize(qint32 megabytes) = 0;
    virtual double frameRate() const = 0;
    /// Seconds; 0 or less records until stopped.
    virtual double timeLimit() const = 0;
    virtual void setTimeLimit(double seconds) = 0;
    virtual bool captureAudio() const = 0;
    virtual void setCaptureAudio(bool on) = 0;
    /// One wave-input format flag (1, 2, 4 ... 2048): rate, channels and sample bits.
    virtual int audioFormat() const = 0;
    virtual void setAudioFormat(int flag) = 0;

    virtual bool canCapture(int mode) const = 0;
    /// Starts recording in the mode to the capture file; raises MediaError when it cannot.
    virtual void start(int mode) = 0;
    /// Stops a recording and finishes its file; does nothing when none runs.
    virtual void stop() = 0;
    virtual int state() const = 0;

    virtual int naturalWidth() const = 0;
    virtual int naturalHeight() const = 0;
    /// The current live picture; null when there is none.
    virtual QImage stillFrame() const = 0;
    virtual CaptureStatistics statistics() const = 0;

signals:
    void started();
    /// The recording ended and its file is complete.
    void ended();
    void aborted(int code);
    /// Milliseconds recorded so far.
    void progress(qint32 ms);
    void status(const QString& text);
};

/// The file flags of the audio format list and the sound they stand for.
struct WaveFormat
{
    int rate = 44100;
    int channels = 2;
    int bits = 16;
};
/// Flag 2^k of the twelve wave-input formats; an unknown flag gives 44.1 kHz stereo 16 bits.
WaveFormat WaveFormatOf(int flag);

} // namespace platform::media
