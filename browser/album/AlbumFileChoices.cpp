/*
 * Asks for an album file name either through Qt's file dialogs or from a prepared queue of
 * answers. Both ways return an empty text for no choice, so the caller handles Cancel the same way
 * whichever is in use.
 */
#include "browser/album/AlbumFileChoices.h"

#include <QFileDialog>

namespace browser::album {

QString WidgetAlbumFileChoices::openFile(QWidget* parent, const QString& title, const QString& folder,
                                         const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString WidgetAlbumFileChoices::saveFile(QWidget* parent, const QString& title, const QString& folder,
                                         const QString& filter)
{
    // The chosen name is used as it is: no extension is added.
    QFileDialog dialog(parent, title, folder, filter);
    // Save mode with the default file mode accepts a name that does not exist yet.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

QString ScriptedAlbumFileChoices::openFile(QWidget*, const QString& title, const QString&, const QString&)
{
    return next(title);
}

QString ScriptedAlbumFileChoices::saveFile(QWidget*, const QString& title, const QString&, const QString&)
{
    return next(title);
}

QString ScriptedAlbumFileChoices::next(const QString& title)
{
    // The title is recorded before the queue is looked at, so a question left without an answer
    // still shows up in titles. Answers go out in order, open and save sharing one queue; an empty
    // queue acts like Cancel.
    titles.append(title);
    if (answers.empty())
        return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace browser::album
