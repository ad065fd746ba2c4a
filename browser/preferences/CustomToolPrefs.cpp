/*
 * Moves the custom tool table between the settings store and memory. Loading and saving walk the
 * same two groups, tools and then apps, and build each key from the same control names, so what
 * one writes the other finds. Within a group the four flags come first, then the four names, then
 * the four paths.
 */
#include "browser/preferences/CustomToolPrefs.h"

#include "platform/settings/SettingsStore.h"

namespace browser::preferences {

namespace {

const QString kSection = QStringLiteral("CustomToolPrefs");

// The key of one field of entry i: "chkCustomTool(0).value", "txtCustomAppPath(3).Text".
QString key(const char* control, int i, const char* property)
{
    return QStringLiteral("%1(%2).%3").arg(QLatin1String(control)).arg(i).arg(QLatin1String(property));
}

// The control names that tell one group's keys from the other's; with them one load and one save
// routine serve both groups.
struct GroupKeys
{
    const char* flag;
    const char* name;
    const char* path;
};
constexpr GroupKeys kToolKeys{"chkCustomTool", "txtCustomTool", "txtCustomToolPath"};
constexpr GroupKeys kAppKeys{"chkCustomApp", "txtCustomApp", "txtCustomAppPath"};

// Blanks are trimmed first, so " 2 " gives 2, while "yes", an empty text or "40000" gives 0.
qint16 flagFrom(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= -32768 && value <= 32767 ? qint16(value) : 0;
}

void loadGroup(const platform::SettingsStore& store, const GroupKeys& keys, std::array<CustomEntry, 4>& group)
{
    for (int i = 0; i < 4; ++i)
        group[i].useFlag = flagFrom(store.get(kSection, key(keys.flag, i, "value"), QStringLiteral("0")));
    for (int i = 0; i < 4; ++i)
        group[i].menuName = store.get(kSection, key(keys.name, i, "Text"));
    for (int i = 0; i < 4; ++i)
        group[i].programPath = store.get(kSection, key(keys.path, i, "Text"));
}

void saveGroup(platform::SettingsStore& store, const GroupKeys& keys, const std::array<CustomEntry, 4>& group)
{
    for (int i = 0; i < 4; ++i)
        store.set(kSection, key(keys.flag, i, "value"), QString::number(group[i].useFlag));
    for (int i = 0; i < 4; ++i)
        store.set(kSection, key(keys.name, i, "Text"), group[i].menuName);
    for (int i = 0; i < 4; ++i)
        store.set(kSection, key(keys.path, i, "Text"), group[i].programPath);
}

} // namespace

CustomToolTable LoadCustomToolPrefs(const platform::SettingsStore& store)
{
    CustomToolTable table;
    loadGroup(store, kToolKeys, table.tools);
    loadGroup(store, kAppKeys, table.apps);
    return table;
}

void SaveCustomToolPrefs(platform::SettingsStore& store, const CustomToolTable& table)
{
    // Held until the function returns, so that all 24 writes fall within the one batch.
    const auto batch = store.batch();
    saveGroup(store, kToolKeys, table.tools);
    saveGroup(store, kAppKeys, table.apps);
}

} // namespace browser::preferences
