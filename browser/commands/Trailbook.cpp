/*
 * Starts an external mapping program with a photo and its position. StartTrailbook checks that the
 * program exists, reads the photo's keyword text and has TrailbookCommandLine turn it into
 * arguments, then hands both to the platform's shell.
 */
#include "browser/commands/Trailbook.h"

#include <QFileInfo>

#include "files/FileTypes.h"
#include "metadata/keywords/KeywordText.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/MessageBoxes.h"

namespace browser::commands {

QStringList TrailbookCommandLine(const QString& currentFile, const QString& keywordText)
{
    if (!files::IsTaggableImage(currentFile))
        return {};
    QStringList arguments{currentFile};
    for (const char* keyword : {"Lat", "Long", "Elevation"})
        arguments << metadata::GetKeywordValue(QLatin1String(keyword), keywordText, false);
    return arguments;
}

QString TrailbookProgram(const QString& programFolder)
{
    return programFolder + QStringLiteral("/Trailbook");
}

bool StartTrailbook(const QString& currentFile, const QString& programFolder, QWidget* parent, const QString& title)
{
    const QString program = TrailbookProgram(programFolder);
    // Doubles as the outcome: both failing paths fill it, and while it stays empty the start
    // counts as a success.
    QString failure;
    if (!QFileInfo(program).isFile()) {
        failure = QStringLiteral("The GPS mapping program Trailbook was not found at \"%1\".").arg(program);
    } else {
        // For other files the empty text is never looked at, since TrailbookCommandLine returns no
        // arguments for them; the program then starts without a photo.
        const QString text = files::IsTaggableImage(currentFile) ? metadata::ReadKeywordText(currentFile) : QString();
        if (!platform::shell().startProgram(program, TrailbookCommandLine(currentFile, text)))
            failure = QStringLiteral("The GPS mapping program Trailbook (\"%1\") could not be started.").arg(program);
    }
    if (!failure.isEmpty())
        platform::messageBoxes().inform(parent, title, failure);
    return failure.isEmpty();
}

} // namespace browser::commands
