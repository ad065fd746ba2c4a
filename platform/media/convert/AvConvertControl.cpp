#include "platform/media/convert/AvConvertControl.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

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
    stop();
}

void AvConvertControl::setTargetFormat(int format)
{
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
    const QFileInfo target(m_target);
    QTemporaryFile file(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
    file.setAutoRemove(false);
    if (!file.open())
        throw MediaError(errors::kCannotCreate, QStringLiteral("The target's folder cannot be written."));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    m_temporary = file.fileName();
}

void AvConvertControl::start()
{
    check();
    createTemporary();
    TranscodeJob job{m_source, m_temporary, m_format, EncoderAt(AudioCompressorTable(), m_audio.selection()),
                     EncoderAt(VideoCompressorTable(), m_video.selection())};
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
            if (generation == m_generation)
                event();
        },
        Qt::QueuedConnection);
}

void AvConvertControl::conversionEnded(int generation, bool completed, int failure)
{
    joinWorker();
    if (failure == 0 && completed) {
        std::error_code error;
        std::filesystem::rename(m_temporary.toStdString(), m_target.toStdString(), error);
        if (!error) {
            m_temporary.clear();
            emit finished();
            return;
        }
        qCDebug(lcMedia) << "cannot put the conversion in place:" << error.message().c_str();
        failure = errors::kWriteFailed;
    }
    removeTemporary();
    if (failure != 0 && generation == m_generation)
        emit error(failure);
}

void AvConvertControl::stop()
{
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
    if (!m_temporary.isEmpty() && QFile::exists(m_temporary) && !QFile::remove(m_temporary))
        qCDebug(lcMedia) << "cannot remove" << m_temporary;
    m_temporary.clear();
}

} // namespace platform::media
