#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace platform::media {

/// Play states as the play control reports them.
enum PlayState
{
    kStateNone = 0,
    kStateStopped = 1,
    kStatePaused = 2,
    kStateRunning = 3,
};

/// Seeking capability bits.
enum SeekingCapability
{
    kCanSeekForward = 1,
    kCanSeekBackward = 2,
    kCanStepForward = 4,
    kCanStepBackward = 8,
};

/// The multimedia play control: one media file, its transport, volume, balance,
/// selection and full-screen display. Every call may raise MediaError; events arrive
/// on the GUI thread.
///
/// Units: volume in hundredths of a decibel (-4000 quiet .. 0 full), balance in
/// hundredths of a decibel taken off the other channel (-5000 left .. 5000 right),
/// positions in seconds, the tracking scale 0 (start) .. 10000 (end).
class PlayControl : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTrackingScale = 10000;

    using QObject::QObject;
    ~PlayControl() override = default;

    /// The widget the video is drawn in; the window places it in its layout.
    virtual QWidget* videoWidget() = 0;

    /// Opens the file; raises MediaError with a description when it is not a playable media file.
    virtual void setSourceFile(const QString& path) = 0;
    virtual QString sourceFile() const = 0;

    virtual void run() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    virtual int volume() const = 0;
    virtual void setVolume(int hundredthsDb) = 0;
    virtual int balance() const = 0;
    virtual void setBalance(int hundredthsDb) = 0;
    virtual bool mute() const = 0;
    virtual void setMute(bool muted) = 0;

    virtual int playState() const = 0;
    virtual double playPosition() const = 0;
    virtual double length() const = 0;
    virtual void setTrackingPosition(int tracking) = 0;

    /// 0 plays the media over and over, 1 plays it once.
    virtual int repeat() const = 0;
    virtual void setRepeat(int setting) = 0;
    /// Whether playback starts by itself when a file is opened (0 never, 1 always,
    /// 2 as the caller last left it: this control starts stopped).
    virtual void setAutoStart(int setting) = 0;

    virtual double videoWidth() const = 0;
    virtual double videoHeight() const = 0;

    virtual void nextFrame() = 0;
    virtual void previousFrame() = 0;
    /// The subset of `mask` (SeekingCapability bits) the loaded media allows.
    virtual int seekingCapabilities(int mask) const = 0;

    virtual void markSelectionStart() = 0;
    virtual void markSelectionEnd() = 0;
    virtual void seekStart() = 0;
    virtual void seekEnd() = 0;

    virtual bool fullScreen() const = 0;
    virtual void toggleFullScreen() = 0;

    /// Dialog kinds: 0 audio processors, 1 video processors.
    virtual void showDialog(int kind, QWidget* parent) = 0;

signals:
    /// The key reaches the window first; setting `key` to 0 stops it.
    void keyDown(int& key, int shift);
    void mouseDown(int button, int shift, int x, int y);
    void stateChanged(int oldState, int newState);
    void positionChanged(int tracking);
    void selectionChanged(int start, int end);
    /// Playback broke off (a file damaged past its opening); the control is left with no
    /// media loaded.
    void playbackFailed(const QString& description);
};

} // namespace platform::media
