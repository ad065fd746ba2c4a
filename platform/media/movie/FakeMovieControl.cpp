/*
 * Stands in for a real movie control without decoding anything: calls change plain public fields
 * that a test can set and read. The operations that go through record() are logged as text first
 * and may raise there, so a failing one leaves the state as it was. Frames exist only as a count,
 * and pictures are made up on request. The one file written comes from the work that prepareSave()
 * returns.
 */
#include "platform/media/movie/FakeMovieControl.h"

#include <QFile>

#include "platform/media/common/MediaError.h"

namespace platform::media {

FakeMovieControl::FakeMovieControl(QObject* parent)
    : MovieControl(parent)
    , widget(new QWidget)
{
}

FakeMovieControl::~FakeMovieControl()
{
    if (widget && !widget->parent())
        delete widget;
}

// The call is logged before the check, so a failing one still shows up in the list. The match is
// by prefix: "set" fails every setter recorded here, while "setRate 2" fails only calls whose text
// begins that way.
void FakeMovieControl::record(const QString& call)
{
    calls << call;
    if (!failing.isEmpty() && call.startsWith(failing))
        throw MediaError(failNumber, QStringLiteral("%1 failed").arg(failing));
}

void FakeMovieControl::load(const QString& path)
{
    record(QStringLiteral("load %1").arg(path));
    loaded = true;
    frames = loadFrames;
    current = 0;
}

void FakeMovieControl::close()
{
    record(QStringLiteral("close"));
    loaded = false;
    frames = 0;
}

void FakeMovieControl::setCurrentFrame(int frame)
{
    record(QStringLiteral("setCurrentFrame %1").arg(frame));
    // The log keeps the frame as asked and the state the clamped one: 500 in a movie of 100 frames
    // is logged as 500 and gives 99.
    current = qBound(0, frame, qMax(0, frames - 1));
    emit frameChanged(current);
}

void FakeMovieControl::play()
{
    record(QStringLiteral("play"));
    playing = true;
}

void FakeMovieControl::pause()
{
    record(QStringLiteral("pause"));
    playing = false;
}

void FakeMovieControl::resume()
{
    record(QStringLiteral("resume"));
    playing = true;
}

void FakeMovieControl::stop()
{
    record(QStringLiteral("stop"));
    playing = false;
}

void FakeMovieControl::setRate(double factor)
{
    record(QStringLiteral("setRate %1").arg(factor));
    playRate = factor;
}

void FakeMovieControl::copyFrames(int frame, int count)
{
    record(QStringLiteral("copyFrames %1 %2").arg(frame).arg(count));
}

void FakeMovieControl::deleteFrames(int frame, int count)
{
    record(QStringLiteral("deleteFrames %1 %2").arg(frame).arg(count));
    frames -= count;
}

void FakeMovieControl::pasteFrames(int frame, int count)
{
    record(QStringLiteral("pasteFrames %1 %2").arg(frame).arg(count));
    frames += count;
}

void FakeMovieControl::insertFrame(int frame, const QImage& image)
{
    // Only the picture's size is logged, as in "insertFrame 5 320x240"; its pixels are not kept.
    record(QStringLiteral("insertFrame %1 %2x%3").arg(frame).arg(image.width()).arg(image.height()));
    ++frames;
}

void FakeMovieControl::replaceFrame(int frame, const QImage& image)
{
    record(QStringLiteral("replaceFrame %1 %2x%3").arg(frame).arg(image.width()).arg(image.height()));
}

void FakeMovieControl::setVolume(int volume)
{
    record(QStringLiteral("setVolume %1").arg(volume));
    vol = volume;
}

void FakeMovieControl::setBalance(int balance)
{
    record(QStringLiteral("setBalance %1").arg(balance));
    bal = balance;
}

void FakeMovieControl::setMpegOptions(const MpegOptions& o)
{
    record(
        QStringLiteral("setMpegOptions %1 %2 %3 %4").arg(o.frameRate).arg(o.aspect).arg(o.chroma).arg(o.videoStandard));
}

void FakeMovieControl::save(const QString& path, int format, const QString& video, const QString& audio)
{
    record(QStringLiteral("save %1 %2 %3 %4").arg(path).arg(format).arg(video, audio));
}

SaveWork FakeMovieControl::prepareSave(const QString& path, int format, const QString& video, const QString& audio)
{
    record(QStringLiteral("prepareSave %1 %2 %3").arg(format).arg(video, audio));
    // With "save" the preparation itself succeeds, because its text begins with "prepareSave", and
    // the failure comes when the work runs. A prefix of "prepareSave" raises from this call
    // instead.
    const bool fails = failing == QLatin1String("save");
    // Everything is captured by value, so later changes to the control's fields do not reach work
    // already handed out.
    return [path, fails, number = failNumber, bytes = savedBytes](const SaveWatch& watch) {
        if (fails)
            throw MediaError(number, QStringLiteral("save failed"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw MediaError(errors::kWriteFailed, file.errorString());
        // The callback is optional; when set it is called once, after the bytes are written.
        if (watch.written)
            watch.written(1, 1);
    };
}

QImage FakeMovieControl::grabFrame(int frame)
{
    record(QStringLiteral("grabFrame %1").arg(frame));
    QImage image(width, height, QImage::Format_RGB32);
    // Red carries the frame number, so a test can tell frames apart by colour. It wraps at 256:
    // frame 300 gives red 44, the same as frame 44.
    image.fill(qRgb(frame % 256, 64, 128));
    return image;
}

QStringList FakeMovieControl::audioFormats(const QString& audioCompressor) const
{
    return {audioCompressor + QStringLiteral(" mono"), audioCompressor + QStringLiteral(" stereo")};
}

// A pure lookup that is not logged: name "X", kind 0 and feature 1 give 1 only if dialogs holds
// "X/0/1".
int FakeMovieControl::compressorHasDialog(const QString& name, int kind, int feature) const
{
    return dialogs.contains(QStringLiteral("%1/%2/%3").arg(name).arg(kind).arg(feature)) ? 1 : 0;
}

void FakeMovieControl::showCompressorDialog(QWidget*, const QString& name, int kind, int feature)
{
    record(QStringLiteral("showCompressorDialog %1 %2 %3").arg(name).arg(kind).arg(feature));
}

} // namespace platform::media
