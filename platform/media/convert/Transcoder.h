#pragma once

#include <QString>
#include <atomic>
#include <functional>

namespace platform::media {

/// One conversion as the worker runs it: the target path is written directly, so the
/// caller hands it a temporary file of its own.
struct TranscodeJob
{
    QString source;
    QString target;
    int targetFormat = 0;
    const char* audioEncoder = nullptr; ///< nullptr: no recompression
    const char* videoEncoder = nullptr; ///< nullptr: no recompression
};

/// Converts one file with libavformat and libavcodec. Runs on any one thread; raises
/// TranscodeFailure; returns false when `cancel` stopped it (the target is then
/// unfinished). `progress` gets whole percents as they change.
bool Transcode(const TranscodeJob& job, const std::atomic<bool>& cancel, const std::function<void(int)>& progress);

} // namespace platform::media
