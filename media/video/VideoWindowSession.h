#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "media/common/MediaErrors.h"
#include "platform/jobs/Job.h"
#include "platform/media/capture/CaptureControl.h"
#include "platform/media/movie/MovieControl.h"

class QWidget;

namespace media {

/// The buttons of the capture/play window's playback panel, in their order.
enum PlaybackButton
{
    Play,
    Pause,
    Resume,
    Stop,
    First,
    Previous,
    Next,
    Last
};

/// The Edit menu's frame edits, in their order.
enum FrameEdit
{
    Copy,
    Paste,
    Delete,
    Insert,
    Replace
};

/// The capture/play window without its widgets: its capture and movie controls, the
/// window's values (the movie, whether it loaded, the compressors and MPEG options a save
/// uses, the capture file) and every call into the controls. The refusals the user hears
/// about go to the error report, worded as the window words them; the rest is logged.
/// A movie save runs off the window's thread; `owner` is the window its steps come back to.
class VideoWindowSession
{
public:
    VideoWindowSession(std::unique_ptr<platform::media::CaptureControl> capture,
                       std::unique_ptr<platform::media::MovieControl> movie, ErrorReport report, QObject* owner);

    platform::media::CaptureControl& capture() { return *m_capture; }
    platform::media::MovieControl& movie() { return *m_movie; }
    const platform::media::MovieControl& movie() const { return *m_movie; }

    QString movieFile;
    bool gbLoaded = false;
    QString gVidComp;
    QString gAudComp;
    platform::media::MpegOptions mpegOptions;
    QString tempVideoFile;

    /// The capture file, and sound from the first input when none is chosen.
    void setUpCaptureFile();
    /// The live picture as a preview (0) or an overlay (1).
    void setDisplay(int option);
    /// A dialog of the capture device.
    void showDeviceDialog(int dialog, QWidget* parent);
    /// The movie's rate at "Normal"; an error is ignored (no movie may be loaded yet).
    void normalSpeed();
    /// The speed at `index` of the speed list; a refusal is reported, except of "Normal".
    void setSpeed(int index);

    /// Starts recording, with sound when it is captured and can be; false when refused.
    bool record();
    /// Stops recording; false when refused.
    bool stopRecording();
    /// The window closes: a recording is finished, the movie stopped.
    void finish();

    /// Loads a movie, reported as a start-up load (`atStart`) or an Open; then shows its
    /// first frame. gbLoaded tells whether it loaded.
    void loadMovie(const QString& path, bool atStart);
    /// Closes the loaded movie, if any.
    void closeMovie();
    /// The slider's last frame (the window counts frames 1 to count - 1) and the total shown.
    int lastFrame() const;
    int framesShown() const;

    /// A playback button; the mode text it shows ("Play", "Paused", "Stopped"), empty for
    /// the frame buttons or when the control refused.
    QString playback(int button);
    void toFrame(int frame);
    /// A frame edit at the current frame (`picture` for Insert and Replace).
    void edit(int edit, const QImage& picture);
    /// The movie's volume and balance as the Audio Properties dialog left them.
    void setAudio(int volume, int balance);
    /// MPEG saves take the window's MPEG options.
    void applyMpegOptions();
    /// Starts saving the movie as AVI or MPEG (the window's compressors for AVI) on another
    /// thread, into a temporary file beside the target that takes the target's place only
    /// when whole. On the window's thread `progress` gets the frames written and their
    /// total, and `done` the message of a failed save (none when it was saved); a cancelled
    /// save gets neither and leaves the target as it was. Returns the message when the save
    /// is refused at once (one is running, no movie, the folder takes no file).
    std::optional<QString> startSave(const QString& target, int format, std::function<void(int, int)> progress,
                                     std::function<void(std::optional<QString>)> done);
    bool saving() const { return m_save.isRunning(); }
    /// Stops a running save; its temporary file goes, the target stays as it was.
    void cancelSave() { m_save.cancel(); }
    void pauseMovie();
    /// The movie's current frame; unset when it cannot be grabbed.
    std::optional<QImage> grabCurrentFrame();

private:
    std::unique_ptr<platform::media::CaptureControl> m_capture;
    std::unique_ptr<platform::media::MovieControl> m_movie;
    ErrorReport m_report;
    platform::jobs::Job<std::optional<QString>> m_save;
};

} // namespace media
