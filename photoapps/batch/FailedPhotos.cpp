/*
 * Turns the failed paths and reasons of a batch report into one message.
 */
#include "photoapps/batch/FailedPhotos.h"

namespace photoapps {

QString FailedPhotosText(const BatchReport& report)
{
    if (report.failed.isEmpty())
        return {};
    QStringList lines;
    for (int i = 0; i < report.failed.size(); ++i)
        lines << QStringLiteral("%1: %2").arg(report.failed[i], report.reasons.value(i));
    // Skipped photos stay out of the total. The lines go in last, so a "%2" in a path is not
    // replaced.
    return QStringLiteral("%1 of %2 photos were not written:\n%3")
        .arg(report.failed.size())
        .arg(report.failed.size() + report.processed)
        .arg(lines.join(QLatin1Char('\n')));
}

} // namespace photoapps
