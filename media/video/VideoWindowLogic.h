#pragma once

#include <QRect>
#include <QString>
#include <optional>

namespace platform {
class SettingsStore;
}

namespace media {

/// One entry of the playback speed list and the rate it gives the movie.
struct SpeedEntry
{
    const char* entry;
    double rate;
};
extern const SpeedEntry kSpeeds[7];
inline constexpr int kNormalSpeed = 3;

/// How the capture/play window starts for the current file.
struct StartChoice
{
    bool live = true;  ///< no movie to load: the live picture
    bool mpeg = false; ///< an MPEG movie: saving as AVI or MPEG is not offered
};
StartChoice ChooseStart(const QString& currentFile);
/// Whether the Save As items are offered for a movie of that name.
bool SaveAsOffered(const QString& movieFile);

QString StartLoadErrorText(int number, const QString& path); ///< "Error: 7Error Loading: C:\a.avi"
QString OpenErrorText(int number);                           ///< "Error: 7 during load!"
QString SaveErrorText(int number, const QString& path);      ///< "Error: 7 saving C:\a.avi"
/// While a movie is being saved: what the window shows, and why it refuses another save
/// or a recording.
QString SavingText(int written, int total); ///< "Saving frame 12 of 59 (Esc stops)"
QString SaveRunningText();

inline constexpr const char* kOpenMovieTitle = "Open A Movie File";
inline constexpr const char* kOpenMovieFilter
    = "All Move Files|*.avi;*.mpg;*.mpeg;*.mov|AVI|*.avi|MPEG|*.mpg;*.mpeg|QuickTime|*.mov";

/// The name Save Frame proposes: the movie's name with the frame number and ".jpg" in the
/// movie's folder ("clip_frame12.jpg"), or "Capture_frame.jpg" in `folder` for a picture
/// grabbed live. Never the movie itself.
QString ProposedFrameName(const QString& movieFile, int frame, const QString& folder);

/// Where the display goes above a strip whose top is `stripTop`: its natural proportions
/// at that height; empty when the natural size is unknown.
std::optional<QRect> DisplayRect(int stripTop, int naturalWidth, int naturalHeight);

/// The "VideoSettings" values of the window.
struct VideoSettings
{
    int topTwips = 180;
    int leftTwips = 180;
    QString tempVideoFile;
};
/// Reads them; a position that is not a number gives its default; the capture file
/// defaults to "Capture.avi" in the user's private data folder.
VideoSettings LoadVideoSettings(const platform::SettingsStore& store);
void SaveVideoSettings(platform::SettingsStore& store, const VideoSettings& settings);

} // namespace media
