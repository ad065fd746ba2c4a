/*
 * Drives the play control on behalf of the player window and hands back plain values for the
 * window to show. Calls into the control run inside a guard or, for opening a file, inside a
 * refusal handler, so each method has a defined result when the control fails: an unset optional,
 * a default value or false. The session owns the control and remembers just one thing about the
 * media, whether it has a picture. That flag is refreshed by entering a state that refreshes the
 * panels, and the full screen item depends on it.
 */
#include "media/player/PlayerSession.h"

#include "files/FileTypes.h"
#include "platform/media/common/Guarded.h"

namespace media::player {

Q_LOGGING_CATEGORY(lcPlayer, "lumora.media.player", QtWarningMsg)

using namespace platform::media;

PlayerSession::PlayerSession(std::unique_ptr<PlayControl> control, ErrorReport report)
    : m_control(std::move(control))
    , m_report(std::move(report))
{
}

std::optional<PlayerSession::Levels> PlayerSession::startLevels() const
{
    std::optional<Levels> levels;
    // Assigned only after both reads succeed, so the caller gets a complete pair or nothing.
    Guarded("reading volume and balance", [&] { levels = Levels{m_control->volume(), m_control->balance()}; });
    return levels;
}

void PlayerSession::keepAutoStart()
{
    Guarded("setting auto start", [this] { m_control->setAutoStart(kAutoStartAsLeft); });
}

// Opening is the one call whose refusal the user hears about; an open cancelled by the
// window closing while it waited is not a refusal.
bool PlayerSession::open(const QString& path)
{
    bool cancelled = false;
    // The result is unset when the control takes the file; otherwise it holds the text the handler
    // returns. The handler also notes a cancellation, because the error number is not part of that
    // text.
    const std::optional<QString> refused = Refusal([&] { m_control->setSourceFile(path); },
                                                   [&](const MediaError& error) {
                                                       cancelled = error.number() == errors::kCancelled;
                                                       return error.description();
                                                   });
    if (!refused) {
        qCDebug(lcPlayer).noquote() << "opened:" << path;
        return true;
    }
    qCDebug(lcPlayer).noquote() << "refused:" << path << *refused;
    // A cancelled open may have ended with this session's window: nothing of it is touched.
    if (!cancelled && m_report)
        m_report(*refused);
    // A cancelled open also ends here, so false does not always mean that the user saw a message.
    return false;
}

bool PlayerSession::openCurrent(const QString& currentFile)
{
    // The checks run left to right, so an empty path or a file of another kind never reaches the
    // control and raises no message.
    return !currentFile.isEmpty() && files::IsMediaFile(currentFile) && open(currentFile);
}

QSize PlayerSession::videoSize() const
{
    QSize size;
    // When a read fails the size stays default-constructed, which QSize treats as empty, the same
    // answer as for sound alone.
    Guarded("reading the video size",
            [&] { size = QSize(int(m_control->videoWidth()), int(m_control->videoHeight())); });
    return size;
}

void PlayerSession::playbackFailed(const QString& description)
{
    qCDebug(lcPlayer).noquote() << "failed:" << description;
    if (m_report)
        m_report(description);
}

PlayerSession::StateShown PlayerSession::enterState(int state)
{
    qCDebug(lcPlayer) << "state:" << state;
    StateShown shown{StateViewFor(state), std::nullopt, std::nullopt};
    if (shown.view.refreshPanels) {
        // The two texts are set one after the other, so a failure on the length can leave the
        // position set alone. Callers have to check both.
        Guarded("reading the position and length", [&] {
            shown.position = FormatPlayTime(m_control->playPosition());
            shown.length = FormatPlayTime(m_control->length());
        });
        // Cleared before the read, so a failure leaves false and not the answer for the previous
        // file. States that do not refresh the panels keep the earlier value.
        m_hasVideo = false;
        Guarded("reading the video size",
                [this] { m_hasVideo = m_control->videoWidth() != 0 && m_control->videoHeight() != 0; });
    }
    return shown;
}

SeekButtons PlayerSession::seeking() const
{
    // Starting from 0 means a failed read turns all four seek buttons off.
    int capabilities = 0;
    Guarded("reading seeking capabilities", [&] { capabilities = m_control->seekingCapabilities(15); });
    return SeekButtonsFor(capabilities);
}

std::optional<QString> PlayerSession::positionText() const
{
    std::optional<QString> text;
    Guarded("reading the position", [&] {
        const double seconds = m_control->playPosition();
        qCDebug(lcPlayer) << "position:" << seconds;
        text = FormatPlayTime(seconds);
    });
    return text;
}

std::optional<QString> PlayerSession::seekTo(int tracking)
{
    std::optional<QString> text;
    Guarded("seeking", [&] {
        m_control->setTrackingPosition(tracking);
        // The time is read back from the control because `tracking` is a place on the slider's
        // scale, not a number of seconds.
        text = FormatPlayTime(m_control->playPosition());
    });
    return text;
}

void PlayerSession::transport(const char* name, void (PlayControl::*operation)())
{
    // The member pointer is applied to the raw pointer because unique_ptr has no ->* operator.
    Guarded(name, [&] { (m_control.get()->*operation)(); });
}

void PlayerSession::playPause()
{
    // The state is asked for at the moment of the call, so the choice does not rest on an earlier
    // state event.
    Guarded("play or pause", [this] {
        if (PlayPauseRuns(m_control->playState()))
            m_control->run();
        else
            m_control->pause();
    });
}

void PlayerSession::stop()
{
    Guarded("stopping", [this] { m_control->stop(); });
}

void PlayerSession::setVolume(int volume)
{
    Guarded("setting the volume", [&] { m_control->setVolume(volume); });
}

void PlayerSession::setBalance(int balance)
{
    Guarded("setting the balance", [&] { m_control->setBalance(balance); });
}

void PlayerSession::setMute(bool muted)
{
    Guarded("setting mute", [&] { m_control->setMute(muted); });
}

void PlayerSession::setRepeating(bool repeating)
{
    // The control's value runs the other way round: 0 repeats and 1 does not.
    Guarded("setting repeat", [&] { m_control->setRepeat(repeating ? 0 : 1); });
}

std::optional<bool> PlayerSession::toggleRepeat()
{
    std::optional<bool> checked;
    Guarded("switching repeat", [&] {
        // Takes the setting from the control, not from the box. If it was 0 (repeating), 1 is sent
        // and the box is to be cleared. `checked` is set last, so a refused change leaves it
        // unset.
        const bool repeating = m_control->repeat() == 0;
        m_control->setRepeat(repeating ? 1 : 0);
        checked = !repeating;
    });
    return checked;
}

std::optional<bool> PlayerSession::toggleMute()
{
    std::optional<bool> checked;
    Guarded("switching mute", [&] {
        m_control->setMute(!m_control->mute());
        // Asked again after the change, so the box shows what the control now reports.
        checked = m_control->mute();
    });
    return checked;
}

ControlMenu PlayerSession::controlMenuNow() const
{
    // Value-initialised, so a failed read gives a menu with its items disabled and unchecked.
    ControlMenu menu{};
    Guarded("reading the control's settings", [&] {
        menu = ControlMenuFor(m_control->playState(), m_control->repeat(), m_control->volume(), m_control->mute());
    });
    return menu;
}

PlayerSession::FullScreenItem PlayerSession::fullScreenNow() const
{
    bool shown = false;
    int state = 0;
    Guarded("reading full screen", [&] {
        shown = m_control->fullScreen();
        state = m_control->playState();
    });
    // Combines the picture flag kept from the last panel refresh with the state just read.
    return {shown, FullScreenEnabled(m_hasVideo, state)};
}

void PlayerSession::toggleFullScreen()
{
    Guarded("toggling full screen", [this] { m_control->toggleFullScreen(); });
}

bool PlayerSession::takesKey(int key)
{
    if (key != 27)
        return false;
    bool shown = false;
    Guarded("reading full screen", [&] { shown = m_control->fullScreen(); });
    if (shown)
        toggleFullScreen();
    // Holds the value from before the toggle, so the key counts as used up when full screen was
    // on.
    return shown;
}

void PlayerSession::showProcessors(int kind, QWidget* parent)
{
    Guarded(kind == 0 ? "audio processors" : "video processors", [&] { m_control->showDialog(kind, parent); });
}

} // namespace media::player
