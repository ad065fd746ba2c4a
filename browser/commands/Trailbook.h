#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace browser::commands {

/// The arguments Trailbook is started with for the current file (`TrailbookCommandLine`):
/// none when the file is not a taggable image, otherwise four, each an argument of its
/// own: the photo's full path, then the values of "Lat", "Long" and "Elevation" in its
/// keyword text (keywords compared without regard to case), "" for an absent one.
QStringList TrailbookCommandLine(const QString& currentFile, const QString& keywordText);

/// The Trailbook program beside the running program.
QString TrailbookProgram(const QString& programFolder);

/// GPS > "Aerial && Topo Mapper" and its pop-up twin: starts Trailbook on the current
/// file's position; nothing waits for it. A Trailbook that is missing or does not start
/// is reported in a message box titled `title` over `parent`, and false returned.
bool StartTrailbook(const QString& currentFile, const QString& programFolder, QWidget* parent, const QString& title);

} // namespace browser::commands
