#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace media {

/// The media player's rules, kept apart from its window.
namespace player {

inline constexpr int kVolumeMin = -4000;
inline constexpr int kVolumeMax = 0;
inline constexpr int kVolumeStep = 100;
inline constexpr int kAutoStartAsLeft = 2;

QString Caption();
QString OpenFilter();

/// Seconds as "hh:mm:ss", rounded half to even; hours may run past two digits.
QString FormatPlayTime(double seconds);

/// What a new play state does to the window's controls (unset: unchanged).
struct StateView
{
    bool play = false;
    bool pause = false;
    bool stop = false;
    std::optional<bool> marksAndPosition;
    bool refreshPanels = false; ///< panels 2 and 3 from the control, HasVideo recomputed
    bool clearPanels = false;
};
StateView StateViewFor(int state);

/// Seek and frame buttons from the control's capability bits.
struct SeekButtons
{
    bool end, start, next, previous;
};
SeekButtons SeekButtonsFor(int capabilities);

/// The Control menu (and its context twins) as it opens.
struct ControlMenu
{
    bool playPause, stop, repeatChecked, volumeUp, volumeDown, muteChecked;
};
ControlMenu ControlMenuFor(int state, int repeat, int volume, bool muted);
bool FullScreenEnabled(bool hasVideo, int state);

/// Volume Up or Down: one step, kept on the slider's range.
int SteppedVolume(int volume, int direction);
/// The slider's selection length; an end before the start gives none.
int SelectionLength(int start, int end);
/// Play/Pause: pause when running, else run.
bool PlayPauseRuns(int state);

/// The video area for a picture of `video` pixels in a window that adds `chrome` around
/// the area: the picture's own size, or, when the window would not fit in `available`,
/// the largest size of the picture's shape that lets it fit. Empty when there is no picture.
QSize VideoAreaSize(QSize video, QSize chrome, QSize available);
/// Where a window of `frame` goes so that as much of it as possible lies in `available`:
/// moved back from the right and bottom edges first, then from the left and top.
QPoint PlacedInside(QRect frame, QRect available);

} // namespace player
} // namespace media
