#pragma once

#include <QLoggingCategory>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "media/common/MediaErrors.h"
#include "media/player/VideoPlayerLogic.h"
#include "platform/media/PlayControl.h"

class QWidget;

namespace media::player {

// The player's openings, states and positions, for the end-to-end checks (off unless
// QT_LOGGING_RULES asks).
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)

/// The media player without its window: the play control, what the window shows of it
/// (the status panels, HasVideo, the buttons and menu items a state enables) and every call
/// into it. A file the control refuses, or a playback that breaks off, goes to the error
/// report; any other control error is logged and the player goes on.
class PlayerSession
{
public:
    PlayerSession(std::unique_ptr<platform::media::PlayControl> control, ErrorReport report);

    platform::media::PlayControl& control() { return *m_control; }
    bool HasVideo() const { return m_hasVideo; }

    /// The control's volume and balance as the sliders start; unset when they cannot be read.
    struct Levels
    {
        int volume = 0;
        int balance = 0;
    };
    std::optional<Levels> StartLevels() const;
    /// Leaves auto start as the caller last left it (the control starts stopped).
    void KeepAutoStart();
    /// Hands a file to the control; false when it was refused (reported).
    bool Open(const QString& path);
    /// The browser's current file at load: opened only when it is a media file; whether
    /// it was opened.
    bool OpenCurrent(const QString& currentFile);
    /// The picture's size; empty for sound alone or when it cannot be read.
    QSize VideoSize() const;
    /// Playback broke off with `description`.
    void PlaybackFailed(const QString& description);

    /// What a new play state shows: the controls it sets and, when the panels refresh, the
    /// position and length texts (unset when they cannot be read). HasVideo follows.
    struct StateShown
    {
        StateView view;
        std::optional<QString> position;
        std::optional<QString> length;
    };
    StateShown EnterState(int state);
    SeekButtons Seeking() const;
    /// The play position as the status bar shows it; unset when it cannot be read.
    std::optional<QString> PositionText() const;
    /// The user moved the position slider: seeks there and gives the new position text.
    std::optional<QString> SeekTo(int tracking);

    /// A transport button's operation, by the button's name for the log.
    void Transport(const char* name, void (platform::media::PlayControl::*operation)());
    void PlayPause();
    void Stop();
    void SetVolume(int volume);
    void SetBalance(int balance);
    void SetMute(bool muted);
    /// The Repeat box: checked repeats.
    void SetRepeating(bool repeating);
    /// The Repeat menu item: flips the setting; whether the box is now checked, unset on an error.
    std::optional<bool> ToggleRepeat();
    /// The Mute menu item: flips mute; whether the box is now checked, unset on an error.
    std::optional<bool> ToggleMute();

    /// The Control menu (and its context twins) as it opens.
    ControlMenu ControlMenuNow() const;
    /// The FullScreen items as their menu opens.
    struct FullScreenItem
    {
        bool checked = false;
        bool enabled = false;
    };
    FullScreenItem FullScreenNow() const;
    void ToggleFullScreen();
    /// A key on the video: Esc in full screen leaves it and is used up (true).
    bool TakesKey(int key);
    /// The control's audio (0) or video (1) processor dialog.
    void ShowProcessors(int kind, QWidget* parent);

private:
    std::unique_ptr<platform::media::PlayControl> m_control;
    ErrorReport m_report;
    bool m_hasVideo = false;
};

} // namespace media::player
