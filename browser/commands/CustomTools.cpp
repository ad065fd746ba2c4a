#include "browser/commands/CustomTools.h"

#include <QAction>
#include <QFileInfo>

#include "platform/settings/SettingsStore.h"
#include "platform/shell/Shell.h"

namespace browser::commands {

namespace {

const QString kSection = QStringLiteral("CustomToolPrefs");

// The key of one field of entry i: "chkCustomTool(0).value", "txtCustomAppPath(3).Text".
QString key(const char* control, int i, const char* property)
{
    return QStringLiteral("%1(%2).%3").arg(QLatin1String(control)).arg(i).arg(QLatin1String(property));
}

struct GroupKeys
{
    const char* flag;
    const char* name;
    const char* path;
};
constexpr GroupKeys kToolKeys{"chkCustomTool", "txtCustomTool", "txtCustomToolPath"};
constexpr GroupKeys kAppKeys{"chkCustomApp", "txtCustomApp", "txtCustomAppPath"};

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

void applyEntry(const CustomEntry& entry, QAction* item)
{
    if (!item)
        return;
    if (entry.inUse())
        item->setText(entry.menuName);
    item->setEnabled(entry.inUse());
    item->setVisible(entry.inUse());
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
    const auto batch = store.batch();
    saveGroup(store, kToolKeys, table.tools);
    saveGroup(store, kAppKeys, table.apps);
}

void ApplyCustomToolPrefs(const CustomToolTable& table, const CustomToolMenus& menus)
{
    for (int n = 0; n < 4; ++n) {
        applyEntry(table.tools[n], menus.tools[n]);
        applyEntry(table.tools[n], menus.popupTools[n]);
    }
    for (int n = 0; n < 4; ++n)
        applyEntry(table.apps[n], menus.apps[n]);
}

CustomLaunch PlanCustomLaunch(const QString& programPath, const QString& currentFile, const QString& currentFolder)
{
    if (programPath.isEmpty())
        return {};
    const QFileInfo program(programPath);
    // Execute bits rather than access(): the super-user may "execute" any file.
    const auto executeBits = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (program.isFile() && (program.permissions() & executeBits)) {
        const QStringList arguments = currentFile.isEmpty() ? QStringList() : QStringList{currentFile};
        return {CustomLaunch::StartProgram, programPath, arguments, currentFolder};
    }
    return {CustomLaunch::OpenWithDesktop, programPath, {}, {}};
}

bool RunCustomLaunch(const CustomLaunch& launch, QString* error)
{
    bool started = true;
    if (launch.kind == CustomLaunch::StartProgram)
        started = platform::shell().startProgram(launch.target, launch.arguments, launch.workingFolder);
    else if (launch.kind == CustomLaunch::OpenWithDesktop)
        started = platform::shell().open(launch.target);
    if (!started)
        *error = QStringLiteral("\"%1\" could not be started.").arg(launch.target);
    return started;
}

} // namespace browser::commands
