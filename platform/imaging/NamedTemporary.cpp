#include "platform/imaging/NamedTemporary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::imaging {

namespace {

bool isTemporaryOf(const QString& entry, const QString& fileName, const QString& suffix)
{
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(QStringLiteral(".%1.").arg(fileName))
                                            + QStringLiteral("[A-Za-z0-9]{6}") + QRegularExpression::escape(suffix)));
    return pattern.match(entry).hasMatch();
}

// Removes the temporary files beside the target that no writer holds: a writer holds its own
// locked while it lives, and a killed one's lock went with it.
void removeStale(const QDir& folder, const QString& fileName, const QString& suffix)
{
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        if (!isTemporaryOf(entry, fileName, suffix))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(entry));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

} // namespace

NamedTemporary::NamedTemporary(const QString& target, const QString& suffix)
{
    const QFileInfo info(target);
    removeStale(info.absoluteDir(), info.fileName(), suffix);
    QTemporaryFile temp(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX%2").arg(info.fileName(), suffix)));
    temp.setAutoRemove(false);
    if (!temp.open()) {
        m_error = temp.errorString();
        return;
    }
    m_path = temp.fileName();
    // Its own descriptor, so that the lock outlives the temporary file object.
    m_lock = ::fcntl(temp.handle(), F_DUPFD_CLOEXEC, 0);
    if (m_lock >= 0 && ::flock(m_lock, LOCK_EX | LOCK_NB) != 0)
        release();
}

NamedTemporary::~NamedTemporary()
{
    release();
}

void NamedTemporary::release()
{
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

} // namespace platform::imaging
