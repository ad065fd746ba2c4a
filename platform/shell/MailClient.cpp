/*
 * Turns a message into xdg-email arguments and starts that program detached, so a true result
 * means only that it started, not that a mail was written or sent. The fake keeps the message
 * instead and answers with its succeed flag. mailClient() picks between the real client and an
 * installed replacement.
 */
#include "platform/shell/MailClient.h"

#include <QProcess>
#include <QStandardPaths>

#include "platform/shell/Logging.h"

namespace platform {

QStringList XdgEmailClient::argumentsFor(const MailMessage& message)
{
    // The option covers those after it, so it comes first.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    for (const QString& file : message.attachments)
        arguments << QStringLiteral("--attach") << file;
    return arguments;
}

// error is written on each failing path without a null check, so it must point to a string.
bool XdgEmailClient::compose(const MailMessage& message, QString* error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) {
        *error = QStringLiteral("No mail program was found: the command \"xdg-email\" (package xdg-utils) is "
                                "not installed.");
        return false;
    }
    if (QProcess::startDetached(program, argumentsFor(message)))
        return true;
    qCDebug(lcShell) << "cannot start" << program;
    *error = QStringLiteral("The mail program \"%1\" could not be started.").arg(program);
    return false;
}

MailClient& mailClient()
{
    static XdgEmailClient real;
    return Seam<MailClient>::current(real);
}

bool FakeMailClient::compose(const MailMessage& message, QString* error)
{
    composed.push_back(message);
    if (!succeed)
        *error = QStringLiteral("no mail client");
    return succeed;
}

} // namespace platform
