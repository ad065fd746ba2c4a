/*
 * Builds the message texts that need a name, a count, a path or a reason filled in.
 */
#include "trailbook/state/Messages.h"

#include "markers/MarkerRecord.h"

namespace trailbook::messages {

QString DeleteOne(const QString& name)
{
    // The name is joined on rather than passed through arg(), so a percent sign in it stays as
    // typed.
    return QStringLiteral("Do you want to delete marker \n\r") + name + QStringLiteral(" ?");
}

QString DeleteMany(int count)
{
    return QStringLiteral("Do you want to delete the \n\r") + QString::number(count)
        + QStringLiteral(" seleced markers?\n\r");
}

QString ListFull()
{
    return QStringLiteral("The marker list is full: it holds %1 markers, the most a list can hold.")
        .arg(markers::kMaxMarkers);
}

QString FileTooLong(const QString& path)
{
    return QStringLiteral("%1\n\rholds more markers than a marker list can hold; the first %2 were loaded.")
        .arg(path)
        .arg(markers::kMaxMarkers);
}

QString SaveFailed(const QString& path, const QString& reason)
{
    // One arg() call fills both places in a single pass, so a "%2" inside the path is not replaced
    // by the reason.
    return QStringLiteral("The marker list could not be saved to\n\r%1\n\r%2").arg(path, reason);
}

} // namespace trailbook::messages
