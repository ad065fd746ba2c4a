#pragma once

#include <QPoint>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/Seam.h"

class QAction;
class QMenu;

namespace platform {

/// Every pop-up (context) menu of the suite goes through here, so that tests can answer
/// it. The process pops the real menu up; a test installs ScriptedPopUpMenus.
class PopUpMenus
{
public:
    virtual ~PopUpMenus() = default;
    /// Shows menu at a global position until the user chose or dismissed it. The chosen
    /// item has been triggered when this returns; nullptr when the menu was dismissed.
    virtual QAction* choose(QMenu& menu, const QPoint& globalPosition) = 0;
};

/// The process-wide pop-up menus: the real ones unless a test installed others.
PopUpMenus& popUpMenus();

/// Installs pop-up menus for the process (nullptr restores the real ones); the caller
/// keeps ownership and keeps them alive while installed.
void installPopUpMenus(PopUpMenus* replacement);

/// Pop-up menus for tests: records each menu as its items' texts ("-" before a disabled
/// one, separators left out) and chooses the item named by the front of `answers`, as a
/// click would: a disabled or missing item, or an empty script, dismisses the menu.
/// Installs itself for its lifetime.
class ScriptedPopUpMenus : public InstalledWhileAlive<PopUpMenus>
{
public:
    QAction* choose(QMenu& menu, const QPoint& globalPosition) override;

    std::vector<QStringList> shown;
    std::deque<QString> answers;
};

} // namespace platform
