/*
 * Remembers a run's outputs under normalized paths; isFree merely asks, and a target counts as
 * taken once add has been given it.
 */
#include "photoapps/batch/WrittenOutputs.h"

#include <QDir>
#include <QFileInfo>

namespace photoapps {

namespace {

// One file however its folder is spelled (a link, "..", a trailing "/").
QString keyOf(const QString& target)
{
    const QFileInfo info(target);
    // Empty when the folder does not exist, hence the fallback. The file's own name is not
    // resolved, so a link there keeps its own key.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

bool WrittenOutputs::isFree(const QString& target, QString* error) const
{
    if (!m_written.contains(keyOf(target)))
        return true;
    if (error)
        *error = QStringLiteral("%1 was already written in this run for another photo").arg(target);
    return false;
}

void WrittenOutputs::add(const QString& target)
{
    m_written.insert(keyOf(target));
}

} // namespace photoapps
