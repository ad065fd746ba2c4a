/*
 * Runs one conversion at a time on a worker thread and brings its results back to the control's
 * own thread. start() checks the settings, creates the temporary file and launches the worker,
 * which reports through post(); conversionEnded() then joins the worker and renames or removes the
 * file. m_generation ties each queued event to its conversion and is touched only on the control's
 * thread, so it needs no lock; m_cancel is read by the worker too and is therefore atomic.
 */
#include "platform/media/convert/AvConvertControl.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>

#include "platform/imaging/NamedTemporary.h"

#include "platform/media/common/Compressors.h"
#include "platform/media/common/Guarded.h"
#include "platform/media/common/MediaError.h"
#include "platform/media/convert/StreamCoder.h"
#include "platform/media/convert/Transcoder.h"

namespace platform::media {

namespace {

// The same file also through links: writing it would truncate what is being read.
bool sameFile(const QString& a, const QString& b)
{
    std::error_code ignored;
    // With an error code given, equivalent() returns false instead of throwing when the target
    // does not exist yet, so a new target passes.
    return std::filesystem::equivalent(a.toStdString(), b.toStdString(), ignored);
}

} // namespace

AvConvertControl::AvConvertControl(QObject* parent)
    : ConvertControl(parent)
    , m_audio(DisplayNames(AudioCompressorTable()))
    , m_video(DisplayNames(VideoCompressorTable()))
{
}

AvConvertControl::~AvConvertControl()
{
    // The worker uses this object, and destroying a std::thread that is still joinable ends the
    // program, so it has to be joined before the members go.
    stop();
}

void AvConvertControl::setTargetFormat(int format)
{
    // Tested before the assignment, so a refused format leaves the former one in force.
    if (!MuxerOf(format))
        throw MediaError(errors::kUnsupported, QStringLiteral("Unknown target format %1.").arg(format));
    m_format = format;
}

bool AvConvertControl::dialogAvailable(int) const
{
    return false;
}

void AvConvertControl::showDialog(int kind, QWidget*)
{
    throw MediaError(errors::kNotAvailable, QStringLiteral("No dialog of kind %1.").arg(kind));
}

void AvConvertControl::check() const
{
    // This stays true after the worker's code has ended, until conversionEnded() or stop() joins
    // it.
    if (isRunning())
        throw MediaError(errors::kBusy, QStringLiteral("A conversion is running."));
    if (m_source.isEmpty())
        throw MediaError(errors::kNoSource, QStringLiteral("No source file."));
    if (m_target.isEmpty())
        throw MediaError(errors::kNoTarget, QStringLiteral("No target file."));
    if (!QFileInfo(m_source).isFile())
        throw MediaError(errors::kCannotOpen, QStringLiteral("The source file does not exist."));
    if (sameFile(m_source, m_target))
        throw MediaError(errors::kSameFile, QStringLiteral("The target is the source file."));
    if (!QFileInfo(m_target).absoluteDir().exists())
        throw MediaError(errors::kCannotCreate, QStringLiteral("The target's folder does not exist."));
}

void AvConvertControl::createTemporary()
{
    m_temporary = std::make_unique<imaging::NamedTemporary>(m_target, QStringLiteral(".part"));
    if (!m_temporary->isValid()) {
        m_temporary.reset();
        throw MediaError(errors::kCannotCreate, QStringLiteral("The target's folder cannot be written."));
    }
    // A rename keeps the file's permissions, so these become the target's: read and write for the
    // owner, read for everyone else (0644).
    QFile::setPermissions(m_temporary->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::ReadOther);
}

QString AvConvertControl::temporaryFile() const
{
    return m_temporary ? m_temporary->path() : QString();
}

void AvConvertControl::start()
{
    check();
    createTemporary();
    // The worker gets its own copy of the job, so changing paths, format or compressors during a
    // run does not alter what it reads.
    TranscodeJob job{m_source, temporaryFile(), m_format, EncoderAt(AudioCompressorTable(), m_audio.selection()),
                     EncoderAt(VideoCompressorTable(), m_video.selection())};
    // Cleared before the thread exists: stop() leaves the flag set, and a worker that saw it would
    // be cancelled at once.
    m_cancel = false;
    const int generation = ++m_generation;
    m_worker = std::thread([this, job, generation] {
        bool completed = false;
        int failure = 0;
        try {
            completed = Transcode(job, m_cancel, [this, generation](int percent) {
                post(generation, [this, percent] { emit progress(percent); });
            });
        } catch (const TranscodeFailure& e) {
            qCDebug(lcMedia) << "conversion failed:" << e.code << e.what();
            failure = e.code;
        }
        post(generation, [this, generation, completed, failure] { conversionEnded(generation, completed, failure); });
    });
}

// Events of a conversion that has since been stopped are dropped.
void AvConvertControl::post(int generation, std::function<void()> event)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, event = std::move(event)] {
            // Compared on delivery, not on posting. If start() made the generation 5 and stop()
            // raised it to 6, events of 5 still in the queue do nothing.
            if (generation == m_generation)
                event();
        },
        Qt::QueuedConnection);
}

void AvConvertControl::conversionEnded(int generation, bool completed, int failure)
{
    // Joined first, so that isRunning() is already false when finished() or error() goes out and a
    // receiver may call start() again.
    joinWorker();
    if (failure == 0 && completed) {
        std::error_code error;
        std::filesystem::rename(temporaryFile().toStdString(), m_target.toStdString(), error);
        if (!error) {
            m_temporary.reset(); // renamed: its lock goes with it
            emit finished();
            return;
        }
        qCDebug(lcMedia) << "cannot put the conversion in place:" << error.message().c_str();
        // A failed rename is reported as a write failure and falls through to the removal below,
        // which comes before the signal so that a receiver finds no leftover file.
        failure = errors::kWriteFailed;
    }
    removeTemporary();
    if (failure != 0 && generation == m_generation)
        emit error(failure);
}

void AvConvertControl::stop()
{
    // The order matters: the new generation silences queued events, the flag asks the worker to
    // end, and the join waits for it, blocking the caller. Only then is the file removed, when
    // nobody writes to it any more. With no conversion running, these steps have nothing to join
    // or remove.
    ++m_generation;
    m_cancel = true;
    joinWorker();
    removeTemporary();
}

void AvConvertControl::joinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void AvConvertControl::removeTemporary()
{
    const QString path = temporaryFile();
    if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path))
        qCDebug(lcMedia) << "cannot remove" << path;
    m_temporary.reset(); // after the removal: no other conversion's sweep takes it meanwhile
}

} // namespace platform::media
