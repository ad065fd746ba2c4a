#pragma once

#include <QString>
#include <QStringList>
#include <array>

class QAction;

namespace platform {
class SettingsStore;
}

namespace browser::commands {

/// One custom tool or application: in use only when its flag is exactly 1 (a ticked box;
/// 0 is clear, 2 greyed).
struct CustomEntry
{
    qint16 useFlag = 0;
    QString menuName;
    QString programPath;

    bool inUse() const { return useFlag == 1; }
    bool operator==(const CustomEntry&) const = default;
};

/// The four custom tools (tool numbers 2 to 5) and the four custom applications.
struct CustomToolTable
{
    std::array<CustomEntry, 4> tools;
    std::array<CustomEntry, 4> apps;

    bool operator==(const CustomToolTable&) const = default;
};

/// Reads the 24 keys of "CustomToolPrefs" in their fixed order; a flag that is not a
/// whole number of 16 bits reads as 0.
CustomToolTable LoadCustomToolPrefs(const platform::SettingsStore& store);
void SaveCustomToolPrefs(platform::SettingsStore& store, const CustomToolTable& table);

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
void ApplyCustomToolPrefs(const CustomToolTable& table, const CustomToolMenus& menus);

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
