/*
 * Answers file questions either with the platform's dialogs or from a queue filled beforehand;
 * both give an optional path. The scripted side records its arguments and then takes one answer.
 * Saving and opening draw on the same queue, so answers must be queued in the order in which the
 * dialogs will be asked for.
 */
#include "trailbook/dialogs/FileChooser.h"

#include <QDir>
#include <QFileDialog>

namespace trailbook {

namespace {

std::optional<QString> chosen(const QString& path)
{
    // Qt's file dialogs return an empty string on Cancel.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> front(std::deque<std::optional<QString>>& answers)
{
    // front() and pop_front() are undefined on an empty deque, so this test comes first.
    if (answers.empty())
        return std::nullopt;
    // Copied out before the pop, which destroys the element.
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

std::optional<QString> WidgetFileChooser::saveFile(QWidget* parent, const QString& startFolder,
                                                   const QString& proposedName, const QString& filter)
{
    // The marker list is replaced without a second question, as the command has it.
    return chosen(QFileDialog::getSaveFileName(parent, {}, QDir(startFolder).filePath(proposedName), filter, nullptr,
                                               QFileDialog::DontConfirmOverwrite));
}

std::optional<QString> WidgetFileChooser::openFile(QWidget* parent, const QString& startFolder, const QString& filter)
{
    return chosen(QFileDialog::getOpenFileName(parent, {}, startFolder, filter));
}

std::optional<QString> ScriptedFileChooser::saveFile(QWidget*, const QString& startFolder, const QString& proposedName,
                                                     const QString& filter)
{
    startFolders << startFolder;
    proposedNames << proposedName;
    filters << filter;
    return front(answers);
}

std::optional<QString> ScriptedFileChooser::openFile(QWidget*, const QString& startFolder, const QString& filter)
{
    startFolders << startFolder;
    filters << filter;
    return front(answers);
}

} // namespace trailbook
