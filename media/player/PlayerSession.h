#pragma once

#include <QLoggingCategory>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "media/common/MediaErrors.h"
#include "media/player/VideoPlayerLogic.h"
#include "platform/media/play/PlayControl.h"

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
    std::optional<Levels> startLevels() const;
    /// Leaves auto start as the caller last left it (the control starts stopped).
    void keepAutoStart();
    /// Hands a file to the control; false when it was refused (reported).
    bool open(const QString& path);
    /// The browser's current file at load: opened only when it is a media file; whether
    /// it was opened.
    bool openCurrent(const QString& currentFile);
    /// The picture's size; empty for sound alone or when it cannot be read.
    QSize videoSize() const;
    /// Playback broke off with `description`.
    void playbackFailed(const QString& description);

    /// What a new play state shows: the controls it sets and, when the panels refresh, the
    /// position and length texts (unset when they cannot be read). HasVideo follows.
    struct StateShown
    {
        StateView view;
        std::optional<QString> position;
        std::optional<QString> length;
    };
    StateShown enterState(int state);
    SeekButtons seeking() const;
    /// The play position as the status bar shows it; unset when it cannot be read.
    std::optional<QString> positionText() const;
    /// The user moved the position slider: seeks there and gives the new position text.
    std::optional<QString> seekTo(int tracking);

    /// A transport button's operation, by the button's name for the log.
    void transport(const char* name, void (platform::media::PlayControl::*operation)());
    void playPause();
    void stop();
    void setVolume(int volume);
    void setBalance(int balance);
    void setMute(bool muted);
    /// The Repeat box: checked repeats.
    void setRepeating(bool repeating);
    /// The Repeat menu item: flips the setting; whether the box is now checked, unset on an error.
    std::optional<bool> toggleRepeat();
    /// The Mute menu item: flips mute; whether the box is now checked, unset on an error.
    std::optional<bool> toggleMute();

    /// The Control menu (and its context twins) as it opens.
    ControlMenu controlMenuNow() const;
    /// The FullScreen items as their menu opens.
    struct FullScreenItem
    {
        bool checked = false;
        bool enabled = false;
    };
    FullScreenItem fullScreenNow() const;
    void toggleFullScreen();
    /// A key on the video: Esc in full screen leaves it and is used up (true).
    bool takesKey(int key);
    /// The control's audio (0) or video (1) processor dialog.
    void showProcessors(int kind, QWidget* parent);

private:
    std::unique_ptr<platform::media::PlayControl> m_control;
    ErrorReport m_report;
    bool m_hasVideo = false;
};

} // namespace media::player
