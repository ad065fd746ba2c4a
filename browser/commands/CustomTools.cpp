/*
 * Carries the table of custom tools and applications onto the menu items, and starts a chosen
 * program in two steps. PlanCustomLaunch looks at the path and the disk and settles how to start
 * without starting anything; RunCustomLaunch then hands that plan to the platform shell.
 */
#include "browser/commands/CustomTools.h"

#include <QAction>
#include <QFileInfo>

#include "platform/shell/Shell.h"

namespace browser::commands {

namespace {

void applyEntry(const preferences::CustomEntry& entry, QAction* item)
{
    if (!item)
        return;
    if (entry.inUse())
        item->setText(entry.menuName);
    item->setEnabled(entry.inUse());
    item->setVisible(entry.inUse());
}

} // namespace

void ApplyCustomToolPrefs(const preferences::CustomToolTable& table, const CustomToolMenus& menus)
{
    for (int n = 0; n < 4; ++n) {
        // One entry drives both the Tools item and its pop-up twin, so the two stay alike.
        applyEntry(table.tools[n], menus.tools[n]);
        applyEntry(table.tools[n], menus.popupTools[n]);
    }
    for (int n = 0; n < 4; ++n)
        applyEntry(table.apps[n], menus.apps[n]);
}

CustomLaunch PlanCustomLaunch(const QString& programPath, const QString& currentFile, const QString& currentFolder)
{
    // An empty path yields the kind Nothing, which RunCustomLaunch passes over and reports as
    // started, with no error text.
    if (programPath.isEmpty())
        return {};
    const QFileInfo program(programPath);
    // Execute bits rather than access(): the super-user may "execute" any file.
    const auto executeBits = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // The isFile() test matters because folders normally carry execute bits too.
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
