/*
 * Runs the capture control and the movie control for the video window and keeps their errors away
 * from the widgets. Calls the user need not hear about go through Guarded with a label, while
 * recording, loading and editing go through ReportErrors, which is given m_report. Saving is the
 * one long job: startSave prepares it on the caller's thread, a worker writes to a temporary path,
 * and the target is replaced back on the window's thread.
 */
#include "media/video/VideoWindowSession.h"

#include <algorithm>

#include "media/video/VideoWindowLogic.h"
#include "platform/imaging/SafeReplace.h"
#include "platform/media/common/Guarded.h"

namespace media {

using namespace platform::media;

// Takes over both controls. The report may be empty, which is why setSpeed tests it before
// calling.
VideoWindowSession::VideoWindowSession(std::unique_ptr<CaptureControl> capture, std::unique_ptr<MovieControl> movie,
                                       ErrorReport report, QObject* owner)
    : m_capture(std::move(capture))
    , m_movie(std::move(movie))
    , m_report(std::move(report))
    , m_save(owner)
{
}

void VideoWindowSession::setUpCaptureFile()
{
    Guarded("the capture file", [this] { m_capture->setCaptureFile(tempVideoFile); });
    // An input is chosen only if none is selected yet, so an earlier choice is kept.
    if (m_capture->audioDevices().count() > 0 && m_capture->audioDevices().selection() < 0)
        m_capture->audioDevices().setSelection(0); // recordings take sound from the first input
}

// Option 0 is the preview; every other value means overlay.
void VideoWindowSession::setDisplay(int option)
{
    Guarded("the display mode", [&] { m_capture->setDisplayMode(option == 0 ? kDisplayPreview : kDisplayOverlay); });
}

void VideoWindowSession::showDeviceDialog(int dialog, QWidget* parent)
{
    Guarded("the device's dialog", [&] { m_capture->showDialog(dialog, parent); });
}

void VideoWindowSession::normalSpeed()
{
    Guarded("the normal speed", [this] { m_movie->setRate(1.0); });
}

void VideoWindowSession::setSpeed(int index)
{
    // The bounds match the seven entries of kSpeeds; -1, as a combo box without a selection gives,
    // is ignored too.
    if (index < 0 || index > 6)
        return;
    try {
        m_movie->setRate(kSpeeds[index].rate);
    } catch (const MediaError& e) {
        // A failure to set normal speed is passed over in silence; only a speed that differs from
        // normal is worth a message.
        if (index != kNormalSpeed && m_report)
            m_report(e.description());
    }
}

bool VideoWindowSession::record()
{
    return ReportErrors(m_report, [this] {
        // Sound needs both the user's setting and a device that can deliver it; otherwise the
        // recording goes ahead with video only.
        const bool withSound = m_capture->captureAudio() && m_capture->canCapture(kCaptureVideoAndAudio);
        m_capture->start(withSound ? kCaptureVideoAndAudio : kCaptureVideoOnly);
    });
}

bool VideoWindowSession::stopRecording()
{
    return ReportErrors(m_report, [this] { m_capture->stop(); });
}

void VideoWindowSession::finish()
{
    // A recording is finished here, before the window goes, so its file is whole.
    Guarded("finishing the recording", [this] { m_capture->stop(); });
    m_movie->stop();
}

// gbLoaded takes the result of the load, and closeMovie relies on it. atStart only selects the
// wording of the error.
void VideoWindowSession::loadMovie(const QString& path, bool atStart)
{
    gbLoaded = ReportErrors(
        m_report, [&] { m_movie->load(path); },
        [&](const MediaError& e) {
            return atStart ? StartLoadErrorText(e.number(), path) : OpenErrorText(e.number());
        });
    Guarded("showing the first frame", [this] { m_movie->setCurrentFrame(1); });
}

void VideoWindowSession::closeMovie()
{
    // The flag makes a second call harmless and skips close() when no load succeeded.
    if (gbLoaded) {
        m_movie->close();
        gbLoaded = false;
    }
}

// Frames are addressed from 1 up to frameCount() - 1, so a count of 60 gives 59. The result never
// drops below 1, even for a movie without frames.
int VideoWindowSession::lastFrame() const
{
    return std::max(1, m_movie->frameCount() - 1);
}

// The same count as lastFrame(), except that a movie without frames gives 0 here and 1 there.
int VideoWindowSession::framesShown() const
{
    return std::max(0, m_movie->frameCount() - 1);
}

// Returns the mode text to show. It stays empty for the four frame steps, and also when the
// control throws, because each text is set only after its call has returned.
QString VideoWindowSession::playback(int button)
{
    QString mode;
    Guarded("a playback button", [&] {
        switch (button) {
        case Play:
            m_movie->play();
            mode = QStringLiteral("Play");
            break;
        case Pause:
            m_movie->pause();
            mode = QStringLiteral("Paused");
            break;
        case Resume:
            m_movie->resume();
            mode = QStringLiteral("Play");
            break;
        case Stop:
            m_movie->stop();
            mode = QStringLiteral("Stopped");
            break;
        case First:
            m_movie->setCurrentFrame(1);
            break;
        case Previous:
            m_movie->setCurrentFrame(m_movie->currentFrame() - 1);
            break;
        case Next:
            m_movie->setCurrentFrame(m_movie->currentFrame() + 1);
            break;
        case Last:
            m_movie->setCurrentFrame(m_movie->frameCount() - 1);
            break;
        }
    });
    return mode;
}

void VideoWindowSession::toFrame(int frame)
{
    Guarded("moving to a frame", [&] { m_movie->setCurrentFrame(frame); });
}

// Each edit concerns exactly one frame, the current one, whose number is read once beforehand. The
// picture matters only to Insert and Replace.
void VideoWindowSession::edit(int edit, const QImage& picture)
{
    const int frame = m_movie->currentFrame();
    ReportErrors(m_report, [&] {
        switch (edit) {
        case Copy:
            m_movie->copyFrames(frame, 1);
            break;
        case Paste:
            m_movie->pasteFrames(frame, 1);
            break;
        case Delete:
            m_movie->deleteFrames(frame, 1);
            break;
        case Insert:
            m_movie->insertFrame(frame, picture);
            break;
        case Replace:
            m_movie->replaceFrame(frame, picture);
            break;
        }
    });
}

void VideoWindowSession::setAudio(int volume, int balance)
{
    // Two separate guards, so that trouble with the volume does not keep the balance from being
    // set.
    Guarded("the movie's volume", [&] { m_movie->setVolume(volume); });
    Guarded("the movie's balance", [&] { m_movie->setBalance(balance); });
}

void VideoWindowSession::applyMpegOptions()
{
    m_movie->setMpegOptions(mpegOptions);
}

// Failures come back by two routes. A save refused before it starts returns its message and never
// calls done; once started, the function returns nothing and the outcome reaches done later.
std::optional<QString> VideoWindowSession::startSave(const QString& target, int format,
                                                     std::function<void(int, int)> progress,
                                                     std::function<void(std::optional<QString>)> done)
{
    // A second save would read and write what the first still holds; the first is stopped
    // with Esc.
    if (saving())
        return SaveRunningText();
    using platform::imaging::SafeReplace;
    // Shared because the completion callback still needs it for the commit after this function has
    // returned.
    auto replace = std::make_shared<SafeReplace>(target);
    if (!replace->isValid())
        return SaveErrorText(errors::kCannotCreate, target);
    const bool avi = format == kMovieAvi;
    SaveWork work;
    // Preparation happens here, before the worker starts, so a refused format or codec is known at
    // once. Only AVI is given the chosen compressors.
    if (auto refused = Refusal(
            [&] {
                work = m_movie->prepareSave(replace->tempPath(), format, avi ? gVidComp : QString(),
                                            avi ? gAudComp : QString());
            },
            [&](const MediaError& e) { return SaveErrorText(e.number(), target); }))
        return refused;
    // The worker gets its own copies of all it needs and does not touch the session or its movie
    // control.
    m_save.start(
        [work = std::move(work), progress = std::move(progress), target](const platform::jobs::JobControl& control) {
            SaveWatch watch;
            // Holding the control by reference is fine because the watch lives only inside this
            // call.
            watch.stopped = [&control] { return control.cancelled(); };
            if (progress)
                watch.written = [&control, progress](int written, int total) {
                    // The numbers are captured by value, since the callback may run after the
                    // writer has moved on to later frames.
                    control.deliver([progress, written, total] { progress(written, total); });
                };
            try {
                return Refusal([&] { work(watch); },
                               [&](const MediaError& e) { return SaveErrorText(e.number(), target); });
            } catch (const std::exception&) {
                // Out of memory for the frames, say: raised on this thread it would end the program.
                return std::optional<QString>(SaveErrorText(errors::kWriteFailed, target));
            }
        },
        // The target is replaced here, on the window's thread, so that a save stopped at
        // any time before never reaches it; a rename takes no time worth a thread.
        [replace, target, done = std::move(done)](std::optional<QString> failed) {
            // The commit is tried only after a save without errors; if it fails, its message takes
            // the place of the empty result.
            if (!failed && !replace->commit())
                failed = SaveErrorText(errors::kWriteFailed, target);
            if (done)
                done(failed);
        });
    // Empty here means that the save has started, not that it is finished.
    return std::nullopt;
}

void VideoWindowSession::pauseMovie()
{
    Guarded("pausing the movie", [this] { m_movie->pause(); });
}

// Empty when the frame could not be grabbed; no report goes to the user from here, so the caller
// has to check.
std::optional<QImage> VideoWindowSession::grabCurrentFrame()
{
    std::optional<QImage> grabbed;
    Guarded("grabbing the frame", [&] { grabbed = m_movie->grabFrame(m_movie->currentFrame()); });
    return grabbed;
}

} // namespace media
