#include "browser/commands/Trailbook.h"

#include "files/FileTypes.h"
#include "metadata/KeywordText.h"
#include "metadata/KeywordTextFile.h"
#include "platform/shell/Shell.h"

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

void StartTrailbook(const QString& currentFile, const QString& programFolder)
{
    const QString text = files::IsTaggableImage(currentFile) ? metadata::ReadKeywordText(currentFile) : QString();
    platform::shell().startProgram(TrailbookProgram(programFolder), TrailbookCommandLine(currentFile, text));
}

} // namespace browser::commands
