#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "browser/commands/FileOperation.h"
#include "platform/shell/MailClient.h"

class QWidget;

namespace browser::commands {

/// The message for `EmailSelectedFiles`: one attachment per selected file, in list order.
platform::MailMessage SelectedFilesMessage(const QList<ListedFile>& listed);

/// The message for `EmailFileList`: every album file, the album's comment as the text.
platform::MailMessage FileListMessage(const QStringList& album, const QString& note);

/// Hands the message to the user's mail client. Files that no longer exist are left out
/// and named in a message; a missing mail client gives a message of its own.
void SendMail(QWidget* window, const QString& title, platform::MailMessage message);

} // namespace browser::commands
