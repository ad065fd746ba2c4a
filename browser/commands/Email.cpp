/*
 * Builds mail messages from the selected files or from an album, then hands them to the mail
 * client. Both builders leave the disk alone; SendMail checks the attachments just before
 * composing.
 */
#include "browser/commands/Email.h"

#include <QFileInfo>

#include "files/PathHelpers.h"
#include "platform/ui/MessageBoxes.h"

namespace browser::commands {

platform::MailMessage SelectedFilesMessage(const QList<ListedFile>& listed)
{
    platform::MailMessage message;
    for (const ListedFile& file : listed) {
        if (file.selected)
            message.attachments << file.path;
    }
    return message;
}

platform::MailMessage FileListMessage(const QStringList& album, const QString& note)
{
    return {album, note};
}

void SendMail(QWidget* window, const QString& title, platform::MailMessage message)
{
    QStringList missing;
    QStringList present;
    // isFile() follows symbolic links, so a link to a file is kept, while a folder or a broken
    // link counts as missing.
    for (const QString& file : message.attachments)
        (QFileInfo(file).isFile() ? present : missing) << file;
    message.attachments = present;
    if (!missing.isEmpty()) {
        QStringList names;
        for (const QString& file : missing)
            names << files::FileNameOfPath(file);
        platform::messageBoxes().inform(window, title,
                                        QStringLiteral("These files no longer exist and are not attached:\n\n")
                                            + names.join(QLatin1Char('\n')));
    }
    // Composing goes ahead even when no attachment is left, so the note still reaches the client.
    QString error;
    if (!platform::mailClient().compose(message, &error))
        platform::messageBoxes().inform(window, title, error);
}

} // namespace browser::commands
