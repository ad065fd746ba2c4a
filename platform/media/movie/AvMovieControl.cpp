/*
 * Plays, edits and saves a movie through an edit list in which each entry names a source frame or
 * holds a picture. load() opens the source and fills the list with one entry per source frame; the
 * editing calls then change that list and never the file. present() and the timer's tick() turn
 * the entry at m_current into an image through grabFrame(). Sound is cut to the same list by way
 * of frameStarts(), both for playback and for saving. prepareSave() copies the list into a work
 * function that no longer needs the control, and save() runs that function at once and renames the
 * result into place.
 */
#include "platform/media/movie/AvMovieControl.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "platform/media/common/Compressors.h"
#include "platform/media/common/Guarded.h"
#include "platform/media/movie/MovieSource.h"
#include "platform/media/movie/MovieWriter.h"
#include "platform/media/movie/SoundTrack.h"
#include "platform/ui/MessageBoxes.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace platform::media {

namespace {

const char* encoderNamed(const QString& name)
{
    for (const Compressor& c : VideoCompressorTable())
        if (c.displayName == name)
            return c.encoder;
    return nullptr;
}

const char* audioEncoderNamed(const QString& name)
{
    for (const Compressor& c : AudioCompressorTable())
        if (c.displayName == name)
            return c.encoder;
    return nullptr;
}

// Kind 0 searches the video table and any other kind the audio table. An unknown name gives
// nullptr, which callers use as the test for whether the compressor exists.
const Compressor* compressorNamed(const QString& name, int kind)
{
    for (const Compressor& c : kind == 0 ? VideoCompressorTable() : AudioCompressorTable())
        if (c.displayName == name)
            return &c;
    return nullptr;
}

void requireTarget(const QString& path, int format)
{
    if (path.isEmpty())
        throw MediaError(errors::kNoTarget, QStringLiteral("No file name is given."));
    if (format != kMovieAvi && format != kMovieMpeg)
        throw MediaError(errors::kUnsupported, QStringLiteral("Unknown movie format %1.").arg(format));
}

} // namespace

// A descriptor of the loaded file, closed by its last holder (the control or a save still
// running); the name its path() gives opens that same file whatever has since been renamed
// over the name it was loaded from.
struct AvMovieControl::LoadedFile
{
    // A failed open does not raise: fd stays negative, path() falls back to the loaded name and
    // the destructor has nothing to close.
    explicit LoadedFile(const QString& name)
        : fd(::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC))
        , loadedName(name)
    {
    }
    ~LoadedFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // A copy would close the same descriptor a second time, so holders share one object through
    // shared_ptr.
    LoadedFile(const LoadedFile&) = delete;
    LoadedFile& operator=(const LoadedFile&) = delete;
    // Descriptor 12 gives /proc/self/fd/12, a Linux path. Opening it creates a separate read
    // position, so a save does not disturb other readers of the file.
    QString path() const { return fd >= 0 ? QStringLiteral("/proc/self/fd/%1").arg(fd) : loadedName; }

    int fd;
    QString loadedName;
};

AvMovieControl::AvMovieControl(QString audioSink, QObject* parent)
    : MovieControl(parent)
    , m_surface(new VideoSurface)
    , m_sound(std::move(audioSink))
{
    connect(&m_timer, &QTimer::timeout, this, &AvMovieControl::tick);
}

// A surface placed in a window belongs to its parent, so it is deleted here only while it has
// none. The QPointer is null if a parent has already destroyed it.
AvMovieControl::~AvMovieControl()
{
    if (m_surface && !m_surface->parent())
        delete m_surface;
}

QWidget* AvMovieControl::videoWidget()
{
    return m_surface;
}

void AvMovieControl::load(const QString& path)
{
    // The former movie goes first, so if opening the new one raises, the control is left with no
    // movie and an empty list.
    close();
    m_source = std::make_unique<MovieSource>(path);
    m_path = path;
    m_loadedFile = std::make_shared<LoadedFile>(path);
    m_pieces.resize(size_t(m_source->frameCount()));
    for (int i = 0; i < m_source->frameCount(); ++i)
        m_pieces[size_t(i)].source = i;
    m_current = 0;
    present();
}

void AvMovieControl::close()
{
    // A timer left running would find 0 frames at its next tick and emit playEnded for a closed
    // movie.
    m_timer.stop();
    m_sound.stop();
    m_sourceSound = {};
    // Must be cleared together with the track, or editedSound() would take the empty track for the
    // next movie's sound and never read it.
    m_sourceSoundRead = false;
    m_source.reset();
    // Drops only the control's hold; a save still running keeps the descriptor open through its
    // own.
    m_loadedFile.reset();
    m_pieces.clear();
    m_current = 0;
    if (m_surface)
        m_surface->clearFrame();
}

void AvMovieControl::requireMovie() const
{
    if (!m_source)
        throw MediaError(errors::kNotAvailable, QStringLiteral("No movie is loaded."));
}

void AvMovieControl::requireRange(int frame, int count) const
{
    requireMovie();
    // With 10 frames, frame 8 and count 2 pass (8 + 2 = 10), while count 3 raises.
    if (frame < 0 || count < 1 || frame + count > frameCount())
        throw MediaError(errors::kNotAvailable, QStringLiteral("Frame %1 is outside the movie.").arg(frame));
}

void AvMovieControl::setCurrentFrame(int frame)
{
    requireMovie();
    // The inner max keeps the upper bound at 0 or more for an empty list, since std::clamp needs
    // bounds in order.
    m_current = std::clamp(frame, 0, std::max(0, frameCount() - 1));
    present();
}

// Shows the current frame again after a move or an edit. It clamps m_current first because an edit
// may have shortened the list: at frame 9 of 10, deleting frames 7 to 9 leaves 7 and the position
// becomes 6. The frame is fetched before anything is shown, so a failed decode leaves the old
// picture up and emits no signal.
void AvMovieControl::present()
{
    if (m_pieces.empty()) {
        if (m_surface)
            m_surface->clearFrame();
        return;
    }
    m_current = std::clamp(m_current, 0, frameCount() - 1);
    const QImage frame = grabFrame(m_current);
    if (m_surface)
        m_surface->showFrame(frame);
    emit frameChanged(m_current);
}

QImage AvMovieControl::grabFrame(int frame)
{
    requireRange(frame, 1);
    const Piece& piece = m_pieces[size_t(frame)];
    return piece.source >= 0 ? m_source->frame(piece.source) : piece.picture;
}

// 25 fps at rate 2 gives 1000 / 50 = 20 ms; fractions are cut, so 30 fps at rate 1 gives 33 ms.
// The floor of 1 ms avoids an interval of 0, which would fire on every pass of the event loop. The
// 25.0 lets setRate() work before a load, and play() computes the interval again for the real
// movie.
void AvMovieControl::setInterval()
{
    const double fps = m_source ? m_source->fps() : 25.0;
    m_timer.setInterval(std::max(1, int(1000.0 / (fps * m_rate))));
}

void AvMovieControl::play()
{
    requireMovie();
    setInterval();
    m_timer.start();
    startSound();
}

// The sound plays at the normal rate only; a faster or slower movie is shown silent.
void AvMovieControl::startSound()
{
    m_sound.stop();
    if (m_rate != 1.0)
        return;
    // The start position is on the edited movie's clock: frame 50 at 25 fps starts 2 seconds in.
    // The result of Guarded is not used, so the timer keeps running whatever it reports.
    Guarded("playing the movie's sound", [this] { m_sound.play(editedSound(), m_current / m_source->fps()); });
}

// Reads the source's sound once per loaded movie and cuts it to the current edit list on each
// call. The flag is set after the read, so a read that raises is tried again next time.
SoundTrack AvMovieControl::editedSound()
{
    if (!m_sourceSoundRead) {
        m_sourceSound = ReadSoundTrack(m_path);
        m_sourceSoundRead = true;
    }
    return SoundForFrames(m_sourceSound, frameStarts(), m_source->fps());
}

void AvMovieControl::pause()
{
    requireMovie();
    m_timer.stop();
    m_sound.stop();
}

void AvMovieControl::resume()
{
    // Nothing has to be restored: pause() leaves m_current in place, and play() starts both timer
    // and sound from it.
    play();
}

// Unlike pause() this does not raise without a movie. The position is kept, not rewound.
void AvMovieControl::stop()
{
    m_timer.stop();
    m_sound.stop();
}

void AvMovieControl::setRate(double factor)
{
    // setInterval() divides by the rate, so 0 must not get through.
    if (factor <= 0)
        throw MediaError(errors::kUnsupported, QStringLiteral("The rate must be above 0."));
    m_rate = factor;
    setInterval();
    // Sound has to start or fall silent with the new rate, but only during playback; otherwise a
    // rate change would start sound on a stopped movie.
    if (m_timer.isActive())
        startSound();
}

void AvMovieControl::tick()
{
    // The last frame stays up for its full interval before the end is reported: with 10 frames,
    // the tick that finds m_current at 9 ends playback and leaves it there.
    if (m_current + 1 >= frameCount()) {
        m_timer.stop();
        m_sound.stop();
        emit playEnded();
        return;
    }
    ++m_current;
    if (!Guarded("presenting a frame", [this] { present(); }))
        m_timer.stop();
}

void AvMovieControl::copyFrames(int frame, int count)
{
    requireRange(frame, count);
    m_clipboard.assign(m_pieces.begin() + frame, m_pieces.begin() + frame + count);
}

void AvMovieControl::deleteFrames(int frame, int count)
{
    requireRange(frame, count);
    // After the range check this can only mean the whole movie.
    if (count >= frameCount())
        throw MediaError(errors::kNotAvailable, QStringLiteral("A movie keeps at least one frame."));
    m_pieces.erase(m_pieces.begin() + frame, m_pieces.begin() + frame + count);
    present();
}

// The count is ignored: the whole clipboard goes in before the given frame, and a position equal
// to frameCount() appends.
void AvMovieControl::pasteFrames(int frame, int)
{
    requireMovie();
    if (m_clipboard.empty())
        throw MediaError(errors::kNotAvailable, QStringLiteral("No frames were copied."));
    const int at = std::clamp(frame, 0, frameCount());
    m_pieces.insert(m_pieces.begin() + at, m_clipboard.begin(), m_clipboard.end());
    present();
}

// Leaves source at -1, which marks the entry as a picture. The image is stretched to the source's
// size without keeping its proportions, because a save writes one size for all frames.
AvMovieControl::Piece AvMovieControl::pieceOf(const QImage& image) const
{
    if (image.isNull())
        throw MediaError(errors::kNotAvailable, QStringLiteral("The picture is empty."));
    Piece piece;
    piece.picture = image.scaled(naturalWidth(), naturalHeight(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);
    return piece;
}

void AvMovieControl::insertFrame(int frame, const QImage& image)
{
    requireMovie();
    const int at = std::clamp(frame, 0, frameCount());
    // pieceOf() runs before the insertion, so an empty image raises with the list unchanged.
    m_pieces.insert(m_pieces.begin() + at, pieceOf(image));
    present();
}

void AvMovieControl::replaceFrame(int frame, const QImage& image)
{
    requireRange(frame, 1);
    // The entry loses its link to the source frame, and with it that frame's sound: frameStarts()
    // now gives -1 for it.
    m_pieces[size_t(frame)] = pieceOf(image);
    present();
}

void AvMovieControl::setVolume(int volume)
{
    m_volume = std::clamp(volume, 0, 100);
    m_sound.setVolume(m_volume);
}

void AvMovieControl::setBalance(int balance)
{
    m_balance = std::clamp(balance, -100, 100);
    m_sound.setBalance(m_balance);
}

void AvMovieControl::save(const QString& path, int format, const QString& videoCompressor,
                          const QString& audioCompressor)
{
    requireMovie();
    // Checked before the suffix is added, since an empty path would become ".part" and pass the
    // same check in prepareSave().
    requireTarget(path, format);
    const QString part = path + QStringLiteral(".part");
    const SaveWork work = prepareSave(part, format, videoCompressor, audioCompressor);
    try {
        work({});
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    std::error_code failed;
    // The part file lies beside the target, so the rename stays within one directory and replaces
    // an existing file in one step. Until then the old file is whole, even when it is the movie
    // being edited.
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(path).toStdString(), failed);
    if (failed) {
        QFile::remove(part);
        throw MediaError(errors::kWriteFailed, QString::fromStdString(failed.message()));
    }
}

// Takes everything the save needs from the control now and returns work that can run later or on
// another thread. The work writes straight to the given path; the detour over a part file belongs
// to save().
SaveWork AvMovieControl::prepareSave(const QString& path, int format, const QString& videoCompressor,
                                     const QString& audioCompressor)
{
    requireMovie();
    requireTarget(path, format);
    stop();
    MovieWriteJob job;
    job.path = path;
    job.format = format;
    job.videoEncoder = encoderNamed(videoCompressor);
    job.fps = m_source->fps();
    job.size = QSize(naturalWidth(), naturalHeight());
    job.mpeg = m_mpeg;
    job.count = frameCount();
    // The audio compressor's name counts for AVI only and is ignored for MPEG.
    job.audioEncoder = format == kMovieAvi ? audioEncoderNamed(audioCompressor) : nullptr;
    // Empty means not read yet, which differs from a track without sound; the work then reads the
    // file itself, sparing the calling thread.
    std::optional<SoundTrack> sound;
    if (m_sourceSoundRead)
        sound = m_sourceSound;
    // Everything the work reads is its own: the edit list (pictures are shared, never
    // changed in place), the frames' start times, and a decoder of its own on the file.
    return [job, file = m_loadedFile, pieces = m_pieces, starts = frameStarts(),
            sound = std::move(sound)](const SaveWatch& watch) {
        MovieSource source(file->path());
        const SoundTrack edited = SoundForFrames(sound ? *sound : ReadSoundTrack(file->path()), starts, job.fps);
        // The captured job is const inside the work, so a copy takes the pointers to this run's
        // locals, which are valid only until the work returns.
        MovieWriteJob run = job;
        run.frameAt = [&](int i) {
            const Piece& piece = pieces[size_t(i)];
            return piece.source >= 0 ? source.frame(piece.source) : piece.picture;
        };
        run.sound = &edited;
        run.watch = watch;
        WriteMovie(run);
    };
}

// Where each frame of the edited movie comes from on the source's clock; -1 for pictures.
std::vector<double> AvMovieControl::frameStarts() const
{
    // Same length and order as the edit list: source frame 0, a picture, source frame 1 give the
    // start of 0, then -1.0, then the start of 1.
    std::vector<double> starts;
    starts.reserve(m_pieces.size());
    for (const Piece& piece : m_pieces)
        starts.push_back(piece.source >= 0 ? m_source->frameStart(piece.source) : -1.0);
    return starts;
}

int AvMovieControl::naturalWidth() const
{
    return m_source ? m_source->width() : 0;
}

int AvMovieControl::naturalHeight() const
{
    return m_source ? m_source->height() : 0;
}

QStringList AvMovieControl::videoCompressors() const
{
    return DisplayNames(VideoCompressorTable());
}

QStringList AvMovieControl::audioCompressors() const
{
    return DisplayNames(AudioCompressorTable());
}

QStringList AvMovieControl::audioFormats(const QString& audioCompressor) const
{
    if (!compressorNamed(audioCompressor, 1))
        return {};
    QStringList formats;
    // Gives 3 x 2 x 2 = 12 entries with the channels changing fastest, from "11,025 kHz, 8 Bit,
    // Mono" on.
    for (const char* rate : {"11,025", "22,050", "44,100"})
        for (const char* bits : {"8", "16"})
            for (const char* channels : {"Mono", "Stereo"})
                formats << QStringLiteral("%1 kHz, %2 Bit, %3")
                               .arg(QLatin1String(rate), QLatin1String(bits), QLatin1String(channels));
    return formats;
}

int AvMovieControl::compressorHasDialog(const QString& name, int kind, int feature) const
{
    return feature == kCompressorAbout && compressorNamed(name, kind) ? 1 : 0;
}

void AvMovieControl::showCompressorDialog(QWidget* owner, const QString& name, int kind, int feature)
{
    const Compressor* compressor = compressorNamed(name, kind);
    if (!compressor || feature != kCompressorAbout)
        throw MediaError(errors::kNotAvailable, QStringLiteral("%1 offers no such dialog.").arg(name));
    // The linked libavcodec may lack this encoder; the box then shows the encoder's own name
    // instead of its long one.
    const AVCodec* codec = avcodec_find_encoder_by_name(compressor->encoder);
    // The version is packed into one number, major above bit 16, then a byte each for minor and
    // micro: 0x010203 reads 1.2.3.
    const unsigned version = avcodec_version();
    platform::messageBoxes().inform(owner, name,
                                    QStringLiteral("%1\nlibavcodec %2.%3.%4")
                                        .arg(QString::fromUtf8(codec ? codec->long_name : compressor->encoder))
                                        .arg(version >> 16)
                                        .arg((version >> 8) & 0xff)
                                        .arg(version & 0xff));
}

} // namespace platform::media
