#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

#include "platform/media/capture/CaptureControl.h"

typedef struct _GstElement GstElement;
typedef struct _GstCaps GstCaps;

namespace platform::media {

/// The settings of the encoders' pages and of the processing filters.
struct CaptureTuning
{
    int jpegQuality = 85;        ///< Motion JPEG, 0..100
    int mpeg4Kbps = 2000;        ///< MPEG-4 Part 2
    int mp3Kbps = 128;           ///< MPEG Layer-3
    int volumePercent = 100;     ///< the sound, 0..400
    int brightness = 0;          ///< the picture, -100..100
    int contrastPercent = 100;   ///< 0..200
    int saturationPercent = 100; ///< 0..200
};

/// What one pipeline is made of. Sources are floating references the pipeline takes.
struct CaptureRecipe
{
    GstElement* videoSource = nullptr;
    GstElement* audioSource = nullptr;
    int width = 640;
    int height = 480;
    int fps = 30;
    WaveFormat wave;
    /// Recording target; empty for the live picture only.
    QString file;
    const char* videoEncoder = nullptr; ///< GStreamer element; nullptr: raw I420
    const char* audioEncoder = nullptr; ///< nullptr: PCM
    double timeLimit = 0;               ///< seconds; <= 0 none
    CaptureTuning tuning;
};

/// One running GStreamer pipeline: a source (or two), a tee to the live picture, and
/// when recording the encoders, a muxer chosen by the file's extension and a file sink.
/// Probes count what reaches the file and cut both streams at the time limit, so a
/// limited recording holds exactly limit x rate frames. Frames for the picture and the
/// limit's arrival are handed to callbacks on streaming threads.
class CapturePipeline
{
public:
    using FrameSink = std::function<void(const QImage&)>;
    using LimitReached = std::function<void()>;

    /// Builds and starts the pipeline; raises MediaError when it cannot.
    CapturePipeline(CaptureRecipe recipe, FrameSink frames, LimitReached limitReached);
    /// Tears the pipeline down at once (a recording is not finished: call finish first).
    ~CapturePipeline();
    CapturePipeline(const CapturePipeline&) = delete;
    CapturePipeline& operator=(const CapturePipeline&) = delete;

    /// Ends the streams and waits (at most `waitMs`) for the muxer to write the file's
    /// end; false when it did not finish in time or failed.
    bool finish(int waitMs);
    /// An error the pipeline posted since the last call, empty when none.
    QString takeError();

    CaptureStatistics statistics() const;
    qint64 recordedMs() const;

private:
    struct Counter;
    void build();
    GstElement* add(const char* factory);
    GstElement* addFilter(GstCaps* caps);
    GstElement* addEncoder(const char* factory);
    GstElement* videoBranch(GstElement* muxer);
    void pictureBranch(GstElement* tee);
    void recordBranch(GstElement* tee, GstElement* muxer);
    GstElement* audioBranch(GstElement* muxer);
    GstElement* makeMuxer();
    void watch(GstElement* element, bool video);

    CaptureRecipe m_recipe;
    FrameSink m_frames;
    LimitReached m_limitReached;
    GstElement* m_pipeline = nullptr;
    std::atomic<qint64> m_videoFrames{0};
    std::atomic<qint64> m_droppedFrames{0};
    std::atomic<qint64> m_samples{0};
    std::atomic<qint64> m_endNs{0};
    std::atomic<bool> m_limitSignalled{false};
    mutable std::mutex m_baseLock;
    qint64 m_baseNs = -1;      // running time of the first recorded buffer
    qint64 m_lastVideoNs = -1; // of the last recorded frame, for gaps
};

/// The muxer element for a capture file's extension: avimux unless ".wav", ".mkv",
/// ".mp4", ".mov" or ".mpg" say otherwise.
const char* MuxerForFile(const QString& path, bool hasVideo);

} // namespace platform::media
