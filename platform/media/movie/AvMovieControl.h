#pragma once

#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/media/common/VideoSurface.h"
#include "platform/media/movie/MovieControl.h"
#include "platform/media/movie/MovieSound.h"
#include "platform/media/movie/SoundTrack.h"

namespace platform::media {

class MovieSource;

/// The movie control on FFmpeg's libraries: a MovieSource for random access, an edit
/// list of source frames and inserted pictures, a timer that presents frames at the
/// movie's rate times the chosen factor, and saves through WriteMovie (on the caller's
/// thread, or on another from a copy of the edit list and a source of its own): the edited pictures
/// with the source's sound under each frame that came from it (silence under pictures put
/// in). Playback at the normal rate plays that sound too; other rates show pictures only.
class AvMovieControl : public MovieControl
{
    Q_OBJECT

public:
    /// `audioSink`: the sound output's pipeline description (see MovieSound).
    explicit AvMovieControl(QString audioSink = {}, QObject* parent = nullptr);
    ~AvMovieControl() override;

    QWidget* videoWidget() override;
    void load(const QString& path) override;
    void close() override;
    bool isLoaded() const override { return m_source != nullptr; }

    int frameCount() const override { return int(m_pieces.size()); }
    int currentFrame() const override { return m_current; }
    void setCurrentFrame(int frame) override;

    void play() override;
    void pause() override;
    void resume() override;
    void stop() override;
    bool isPlaying() const override { return m_timer.isActive(); }
    double rate() const override { return m_rate; }
    void setRate(double factor) override;

    void copyFrames(int frame, int count) override;
    void deleteFrames(int frame, int count) override;
    void pasteFrames(int frame, int count) override;
    void insertFrame(int frame, const QImage& image) override;
    void replaceFrame(int frame, const QImage& image) override;

    int volume() const override { return m_volume; }
    void setVolume(int volume) override;
    int balance() const override { return m_balance; }
    void setBalance(int balance) override;

    void setMpegOptions(const MpegOptions& options) override { m_mpeg = options; }
    void save(const QString& path, int format, const QString& videoCompressor, const QString& audioCompressor) override;
    SaveWork prepareSave(const QString& path, int format, const QString& videoCompressor,
                         const QString& audioCompressor) override;

    QImage grabFrame(int frame) override;
    /// Per-channel loudness of the sound playing, from a "level" element of the output.
    QVector<double> channelLevels() { return m_sound.channelLevels(); }
    bool soundPlaying() const { return m_sound.isPlaying(); }
    int naturalWidth() const override;
    int naturalHeight() const override;

    QStringList videoCompressors() const override;
    QStringList audioCompressors() const override;
    QStringList audioFormats(const QString& audioCompressor) const override;
    int compressorHasDialog(const QString& name, int kind, int feature) const override;
    void showCompressorDialog(QWidget* owner, const QString& name, int kind, int feature) override;

private:
    /// A frame of the edited movie: a frame of the source, or a picture put in.
    struct Piece
    {
        int source = -1;
        QImage picture;
    };
    void requireMovie() const;
    void requireRange(int frame, int count) const;
    void present();
    void tick();
    void setInterval();
    Piece pieceOf(const QImage& image) const;
    std::vector<double> frameStarts() const;
    SoundTrack editedSound();
    void startSound();

    struct LoadedFile;

    std::unique_ptr<MovieSource> m_source;
    QString m_path;
    /// The loaded file held open, so a save reads the movie that was loaded even after a
    /// save has put another file under its name.
    std::shared_ptr<LoadedFile> m_loadedFile;
    QPointer<VideoSurface> m_surface;
    std::vector<Piece> m_pieces;
    std::vector<Piece> m_clipboard;
    int m_current = 0;
    double m_rate = 1.0;
    int m_volume = 100;
    int m_balance = 0;
    MpegOptions m_mpeg;
    QTimer m_timer;
    MovieSound m_sound;
    SoundTrack m_sourceSound;
    bool m_sourceSoundRead = false;
};

} // namespace platform::media
