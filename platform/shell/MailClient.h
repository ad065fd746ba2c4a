#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/Seam.h"

namespace platform {

/// A new message for the user's own mail client: no recipient and no subject, the
/// files to attach by their full paths, and an optional message text.
struct MailMessage
{
    QStringList attachments;
    QString body;
};

/// Hands a message to the user's mail client, which shows it for the user to address and
/// send. compose() returns false with *error set when no mail client could be reached.
class MailClient
{
public:
    virtual ~MailClient() = default;
    virtual bool compose(const MailMessage& message, QString* error) = 0;
};

/// The desktop's mail client through xdg-email: one "--attach" per file, the text as
/// "--body", each as an argument of its own (never through a shell).
class XdgEmailClient : public MailClient
{
public:
    bool compose(const MailMessage& message, QString* error) override;
    /// The argument list that compose() starts xdg-email with.
    static QStringList argumentsFor(const MailMessage& message);
};

/// The process-wide mail client: xdg-email unless a test installed another.
MailClient& mailClient();

/// A mail client for tests: records each message; installs itself for its lifetime.
class FakeMailClient : public InstalledWhileAlive<MailClient>
{
public:
    bool compose(const MailMessage& message, QString* error) override;
    std::vector<MailMessage> composed;
    bool succeed = true;
};

} // namespace platform
