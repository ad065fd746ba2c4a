#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "browser/preferences/CustomToolPrefs.h"

class QAction;

namespace browser::commands {

/// The twelve menu items the table drives: the Tools items, their pop-up twins and the
/// Applications items, each array in entry order (null items are passed over).
struct CustomToolMenus
{
    std::array<QAction*, 4> tools{};
    std::array<QAction*, 4> popupTools{};
    std::array<QAction*, 4> apps{};
};

/// Shows, enables and captions the items of the entries in use; hides and disables the
/// others, whose captions stay as they were.
void ApplyCustomToolPrefs(const preferences::CustomToolTable& table, const CustomToolMenus& menus);

/// How a custom tool or application is started on the current file: an executable file
/// is started directly with the current file as its one argument (none when there is no
/// current file); any other path is opened with the desktop's default application.
struct CustomLaunch
{
    enum Kind
    {
        Nothing,
        StartProgram,
        OpenWithDesktop
    };
    Kind kind = Nothing;
    QString target;
    QStringList arguments;
    QString workingFolder;
};

CustomLaunch PlanCustomLaunch(const QString& programPath, const QString& currentFile, const QString& currentFolder);

/// Makes the hand-off; false when it did not start (and *error says why).
bool RunCustomLaunch(const CustomLaunch& launch, QString* error);

} // namespace browser::commands
