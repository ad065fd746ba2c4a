#pragma once

#include <QStringList>
#include <QWidget>

#include "platform/media/movie/MovieControl.h"

namespace platform::media {

/// A movie control for window tests: a movie of `frames` plain pictures, every call
/// recorded in `calls`, a raise from the operation named in `failing`.
class FakeMovieControl : public MovieControl
{
    Q_OBJECT

public:
    explicit FakeMovieControl(QObject* parent = nullptr);
    ~FakeMovieControl() override;

    QWidget* videoWidget() override { return widget; }
    void load(const QString& path) override;
    void close() override;
    bool isLoaded() const override { return loaded; }
    int frameCount() const override { return frames; }
    int currentFrame() const override { return current; }
    void setCurrentFrame(int frame) override;
    void play() override;
    void pause() override;
    void resume() override;
    void stop() override;
    bool isPlaying() const override { return playing; }
    double rate() const override { return playRate; }
    void setRate(double factor) override;
    void copyFrames(int frame, int count) override;
    void deleteFrames(int frame, int count) override;
    void pasteFrames(int frame, int count) override;
    void insertFrame(int frame, const QImage& image) override;
    void replaceFrame(int frame, const QImage& image) override;
    int volume() const override { return vol; }
    void setVolume(int volume) override;
    int balance() const override { return bal; }
    void setBalance(int balance) override;
    void setMpegOptions(const MpegOptions& options) override;
    void save(const QString& path, int format, const QString& videoCompressor, const QString& audioCompressor) override;
    /// Records "prepareSave format video audio"; the work writes savedBytes to its path, or
    /// raises failNumber when `failing` is "save".
    SaveWork prepareSave(const QString& path, int format, const QString& videoCompressor,
                         const QString& audioCompressor) override;
    QImage grabFrame(int frame) override;
    int naturalWidth() const override { return width; }
    int naturalHeight() const override { return height; }
    QStringList videoCompressors() const override { return videoNames; }
    QStringList audioCompressors() const override { return audioNames; }
    QStringList audioFormats(const QString& audioCompressor) const override;
    int compressorHasDialog(const QString& name, int kind, int feature) const override;
    void showCompressorDialog(QWidget* owner, const QString& name, int kind, int feature) override;

    QStringList calls;
    QString failing;
    int failNumber = 7;
    QWidget* widget;
    bool loaded = false;
    int loadFrames = 100; ///< frames a load gives
    int frames = 0;
    int current = 0;
    bool playing = false;
    double playRate = 1;
    int vol = 100;
    int bal = 0;
    int width = 320;
    int height = 240;
    QStringList videoNames;
    QStringList audioNames;
    /// Compressors that offer dialogs, as "name/kind/feature".
    QStringList dialogs;
    QByteArray savedBytes = "fake movie";

private:
    void record(const QString& call);
};

} // namespace platform::media
