#include "platform/imaging/SafeReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace platform::imaging {

SafeReplace::SafeReplace(const QString& target)
    : m_target(target)
{
    // Through a link the file it names is replaced, not the link.
    const QFileInfo link(target);
    if (link.isSymLink() && link.exists())
        m_target = link.canonicalFilePath();
    const QFileInfo info(m_target);
    QTemporaryFile temp(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.tmp").arg(info.fileName())));
    temp.setAutoRemove(false);
    if (!temp.open()) {
        m_error = QStringLiteral("cannot create a temporary file beside %1: %2").arg(target, temp.errorString());
        return;
    }
    m_temp = temp.fileName();
}

SafeReplace::~SafeReplace()
{
    if (!m_committed && !m_temp.isEmpty())
        QFile::remove(m_temp);
}

bool SafeReplace::commit()
{
    if (m_temp.isEmpty())
        return false;
    if (QFileInfo::exists(m_target))
        QFile::setPermissions(m_temp, QFile::permissions(m_target));
    else
        QFile::setPermissions(m_temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename(2) replaces the target in one step: readers see the old file or the new one.
    if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QStringLiteral("cannot replace %1").arg(m_target);
        return false;
    }
    m_committed = true;
    return true;
}

bool ReplaceFileContents(const QString& target, const QByteArray& bytes, QString* error)
{
    SafeReplace replace(target);
    if (!replace.isValid()) {
        if (error)
            *error = replace.error();
        return false;
    }
    QFile file(replace.tempPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(target, file.errorString());
        return false;
    }
    file.close();
    if (!replace.commit()) {
        if (error)
            *error = replace.error();
        return false;
    }
    return true;
}

} // namespace platform::imaging
