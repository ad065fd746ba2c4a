/*
 * Builds and shows the message for a failed print job. ShowErrorReport looks up the support
 * address and passes it to ErrorReportText, which only joins strings and reads no settings itself.
 */
#include "printing/engine/ErrorReport.h"

#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageBoxes.h"
#include "printing/layout/PrintError.h"

namespace printing {

QString StatusTitle()
{
    return QStringLiteral("Status");
}

QString ErrorReportText(const PrintError& error, const QString& supportAddress, const QString& after)
{
    const QString crlf = QStringLiteral("\r\n");
    // Each of the three error labels is padded to 20 characters, so the values start at the same
    // offset. The break before the extra line is added only with that line, so a report without
    // one has no trailing line end.
    return QStringLiteral("There was an error during printing") + crlf + QStringLiteral("Error number:       ")
        + QString::number(error.number) + crlf + QStringLiteral("Error description:  ") + error.description + crlf
        + QStringLiteral("Error source:       ") + error.source + crlf
        + QStringLiteral("Please report this error to Technical Support ") + supportAddress
        + (after.isEmpty() ? QString() : crlf + after);
}

QString SupportAddress()
{
    return platform::SettingsStore::forApplication(QStringLiteral("Lumora Explorer"))
        .get(QStringLiteral("Print"), QStringLiteral("SupportAddress"),
             QStringLiteral("https://lumora.example/support"));
}

void ShowErrorReport(const PrintError& error, QWidget* parent, const QString& after)
{
    platform::messageBoxes().inform(parent, StatusTitle(), ErrorReportText(error, SupportAddress(), after),
                                    platform::BoxIcon::Critical);
}

} // namespace printing
