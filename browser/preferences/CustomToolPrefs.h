#pragma once

#include <QString>
#include <array>

namespace platform {
class SettingsStore;
}

namespace browser::preferences {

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

} // namespace browser::preferences
