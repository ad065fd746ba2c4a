/*
 * Holds the player's decisions as functions of their arguments alone, with no window or control
 * touched. Play states and capability bits are turned into enabled and checked flags, and sizes
 * and positions into window geometry. The results are aggregates filled by position, so the order
 * of the values must match the order of the fields in the header.
 */
#include "media/player/VideoPlayerLogic.h"

#include <algorithm>
#include <cmath>

#include "platform/media/play/PlayControl.h"

namespace media::player {

using namespace platform::media;

QString Caption()
{
    return QStringLiteral("Kestrane Software               Media Player");
}

QString OpenFilter()
{
    return QStringLiteral("Media Files (*.mpg;*.avi;*.mov;*.wav;*.mp2;*.mp3)|*.mpg;*.avi;*.mov;*.wav;*.mp2;*.mp3");
}

QString FormatPlayTime(double seconds)
{
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    const long long n = std::llround(std::nearbyint(seconds));
    auto two = [](long long v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    // 3725 gives "01:02:05". Rounding comes before the split, so 59.5 becomes 60 and shows
    // "00:01:00", never a seconds part of 60.
    return two(n / 3600) + QLatin1Char(':') + two((n % 3600) / 60) + QLatin1Char(':') + two(n % 60);
}

StateView StateViewFor(int state)
{
    // An unset fourth value leaves the marks and the position slider as they are when pausing or
    // running. Stopped alone refreshes the panels, and states not listed disable everything and
    // clear them.
    switch (state) {
    case kStateStopped:
        return {true, false, false, true, true, false};
    case kStatePaused:
        return {true, false, true, std::nullopt, false, false};
    case kStateRunning:
        return {false, true, true, std::nullopt, false, false};
    default:
        return {false, false, false, false, false, true};
    }
}

SeekButtons SeekButtonsFor(int capabilities)
{
    return {(capabilities & kCanSeekForward) != 0, (capabilities & kCanSeekBackward) != 0,
            (capabilities & kCanStepForward) != 0, (capabilities & kCanStepBackward) != 0};
}

ControlMenu ControlMenuFor(int state, int repeat, int volume, bool muted)
{
    const bool loaded = state == kStateStopped || state == kStatePaused || state == kStateRunning;
    // The fourth and fifth values are two comparisons, volume < kVolumeMax and volume >
    // kVolumeMin. At volume 0, Up is off and Down is on.
    return {loaded, state == kStatePaused || state == kStateRunning, repeat == 0, volume<kVolumeMax, volume> kVolumeMin,
            muted};
}

bool FullScreenEnabled(bool hasVideo, int state)
{
    return hasVideo && (state == kStateStopped || state == kStatePaused || state == kStateRunning);
}

int SteppedVolume(int volume, int direction)
{
    // From -3950 a step down would be -4050, which is held at -4000.
    return std::clamp(volume + direction * kVolumeStep, kVolumeMin, kVolumeMax);
}

int SelectionLength(int start, int end)
{
    return end < start ? 0 : end - start;
}

bool PlayPauseRuns(int state)
{
    return state != kStateRunning;
}

QSize VideoAreaSize(QSize video, QSize chrome, QSize available)
{
    if (video.isEmpty())
        return {};
    // At least one pixel each way, even if the surroundings alone exceed the screen, so the
    // scaling below has a positive size to work with.
    const QSize room = (available - chrome).expandedTo(QSize(1, 1));
    if (video.width() <= room.width() && video.height() <= room.height())
        return video;
    // A 1600x900 picture in a room of 800x600 becomes 800x450.
    return video.scaled(room, Qt::KeepAspectRatio);
}

QPoint PlacedInside(QRect frame, QRect available)
{
    if (frame.right() > available.right())
        frame.moveRight(available.right());
    if (frame.bottom() > available.bottom())
        frame.moveBottom(available.bottom());
    // Left and top come last so that they win when the frame is too large. A 1200 wide frame on a
    // 1000 wide screen is first moved to left -200, then back to 0.
    if (frame.left() < available.left())
        frame.moveLeft(available.left());
    if (frame.top() < available.top())
        frame.moveTop(available.top());
    return frame.topLeft();
}

} // namespace media::player
