/*
 * Turns the control's signals into one result: the spies are attached before the start so no early
 * signal is missed, and the event loop runs until one ending signal arrives or 60 s pass.
 */
#include "ConvertRun.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include "platform/media/convert/AvConvertControl.h"

using platform::media::ConvertControl;

ConvertOutcome runConversion(platform::media::AvConvertControl& control)
{
    ConvertOutcome outcome;
    QSignalSpy finished(&control, &ConvertControl::finished);
    QSignalSpy failed(&control, &ConvertControl::error);
    QSignalSpy progress(&control, &ConvertControl::progress);
    control.start();
    const bool ended = QTest::qWaitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }, 60000);
    control.stop();
    // A finish signalled only during stop(), after the wait ran out, does not count.
    outcome.finished = ended && !finished.isEmpty();
    outcome.error = failed.isEmpty() ? 0 : failed.first().first().toInt();
    for (const QList<QVariant>& p : progress)
        outcome.progress << p.first().toInt();
    return outcome;
}

QStringList convertLeftovers(const QString& folder)
{
    return QDir(folder).entryList({"*.part"}, QDir::Files | QDir::Hidden);
}
