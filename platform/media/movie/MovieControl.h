#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform::media {

/// Movie file formats of save().
enum MovieFormat
{
    kMovieAvi = 59,
    kMovieMpeg = 243,
};

/// Features of a compressor's own dialogs (compressorHasDialog, showCompressorDialog).
enum CompressorFeature
{
    kCompressorConfigure = 1,
    kCompressorAbout = 2,
};

/// The MPEG options of a save: frame rate code (1..5 = 23.976, 24, 25, 29.97, 30; other
/// values keep the nearest rate MPEG-1 allows), aspect code (1 square, 2 4:3, 3 16:9,
/// 4 2.21:1, 8 625 line, 9 525 line), chroma code (1 4:2:0; MPEG-1 holds no other) and
/// video standard code (0..5, kept for the windows).
struct MpegOptions
{
    int frameRate = 1;
    int aspect = 2;
    int chroma = 1;
    int videoStandard = 2;
};

/// What a save running on another thread is told and tells, both called on that thread:
/// it stops (raising MediaError kCancelled) once `stopped` says so, and reports each
/// frame it has written.
struct SaveWatch
{
    std::function<bool()> stopped;
    std::function<void(int written, int total)> written;
};

/// A save prepared to run on another thread; raises MediaError when writing fails.
using SaveWork = std::function<void(const SaveWatch&)>;

/// The movie control: one movie file as a list of frames that can be shown one at a
/// time, played at a rate, edited (copy, delete, paste, insert and replace frames) and
/// saved as AVI or MPEG with named compressors. Frames count from 0 to frameCount() - 1.
/// Calls may raise MediaError; events arrive on the GUI thread.
class MovieControl : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~MovieControl() override = default;

    virtual QWidget* videoWidget() = 0;

    /// Raises MediaError (number and reason) when the file is no movie it can open.
    virtual void load(const QString& path) = 0;
    virtual void close() = 0;
    virtual bool isLoaded() const = 0;

    virtual int frameCount() const = 0;
    virtual int currentFrame() const = 0;
    /// Shows frame n (kept within the movie).
    virtual void setCurrentFrame(int frame) = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual double rate() const = 0;
    virtual void setRate(double factor) = 0;

    virtual void copyFrames(int frame, int count) = 0;
    virtual void deleteFrames(int frame, int count) = 0;
    virtual void pasteFrames(int frame, int count) = 0;
    virtual void insertFrame(int frame, const QImage& image) = 0;
    virtual void replaceFrame(int frame, const QImage& image) = 0;

    /// Held for the movie: volume 0..100, balance -100 (left) .. 100 (right).
    virtual int volume() const = 0;
    virtual void setVolume(int volume) = 0;
    virtual int balance() const = 0;
    virtual void setBalance(int balance) = 0;

    virtual void setMpegOptions(const MpegOptions& options) = 0;
    /// Writes the edited movie; returns when the file is complete. The file is written
    /// beside its target and renamed over it only when whole.
    virtual void save(const QString& path, int format, const QString& videoCompressor, const QString& audioCompressor)
        = 0;
    /// The same save as work for another thread: it takes the edited movie as it stands
    /// now, so the control may change or go while it runs, and writes `path` itself (the
    /// caller gives it a temporary name and puts the file in place). What save() refuses at
    /// once (no movie, no name, an unknown format) raises MediaError here.
    virtual SaveWork prepareSave(const QString& path, int format, const QString& videoCompressor,
                                 const QString& audioCompressor)
        = 0;

    /// A copy of frame n as it stands in the edited movie.
    virtual QImage grabFrame(int frame) = 0;
    virtual int naturalWidth() const = 0;
    virtual int naturalHeight() const = 0;

    virtual QStringList videoCompressors() const = 0;
    virtual QStringList audioCompressors() const = 0;
    virtual QStringList audioFormats(const QString& audioCompressor) const = 0;
    /// Non-zero when the compressor (kind 0 video, 1 audio) offers the feature's dialog.
    virtual int compressorHasDialog(const QString& name, int kind, int feature) const = 0;
    virtual void showCompressorDialog(QWidget* owner, const QString& name, int kind, int feature) = 0;

signals:
    /// The shown frame changed (playback, a step, an edit).
    void frameChanged(int frame);
    /// Playback reached the last frame and stopped.
    void playEnded();
};

} // namespace platform::media
