#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "platform/media/movie/MovieControl.h"
#include "platform/media/movie/SoundTrack.h"

namespace platform::media {

/// One movie to write: `count` frames that `frameAt` gives in order, all drawn at `size`.
struct MovieWriteJob
{
    QString path;
    int format = kMovieAvi;
    const char* videoEncoder = nullptr; ///< libavcodec name; nullptr: the format's default
    double fps = 25;
    QSize size;
    MpegOptions mpeg;
    int count = 0;
    std::function<QImage(int)> frameAt;
    /// The sound laid under the frames (count / fps seconds of it); null or empty: none.
    const SoundTrack* sound = nullptr;
    const char* audioEncoder = nullptr; ///< libavcodec name; nullptr: the format's default
    /// Asked before each frame, told after it; either may be empty.
    SaveWatch watch;
};

/// Encodes the frames (and the sound) with libavcodec into an AVI or an MPEG-1 program
/// stream at `path`
/// (written directly: the caller hands it a temporary name). Raises MediaError, with
/// kCancelled when the watch stopped it.
void WriteMovie(const MovieWriteJob& job);

/// Raises MediaError (a write failure) with the library's reason when `code` is an error.
void ThrowOnAvError(int code, const char* what);

struct FrameRate
{
    int num;
    int den;
};
/// The frame rate an MPEG save uses: the code's rate, or for another code the rate
/// MPEG-1 allows that lies nearest the source's.
FrameRate MpegFrameRate(int code, double sourceFps);

} // namespace platform::media
