/*
 * Runs a context menu and returns the chosen action, either from the real menu or by matching a
 * scripted text against the menu's items.
 */
#include "platform/ui/PopUpMenus.h"

#include <QAction>
#include <QMenu>

namespace platform {

namespace {

class RealPopUpMenus : public PopUpMenus
{
public:
    QAction* choose(QMenu& menu, const QPoint& globalPosition) override { return menu.exec(globalPosition); }
};

} // namespace

PopUpMenus& popUpMenus()
{
    static RealPopUpMenus real;
    return Seam<PopUpMenus>::current(real);
}

void installPopUpMenus(PopUpMenus* replacement)
{
    Seam<PopUpMenus>::install(replacement);
}

QAction* ScriptedPopUpMenus::choose(QMenu& menu, const QPoint&)
{
    QStringList items;
    QAction* chosen = nullptr;
    // One answer is used up per menu, even if no item matches it.
    const QString answer = NextAnswer(answers);
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        items << (action->isEnabled() ? action->text() : QStringLiteral("-") + action->text());
        // The text must match in full, mnemonic "&" included; among equal enabled items the last
        // wins.
        if (!answer.isEmpty() && action->text() == answer && action->isEnabled())
            chosen = action;
    }
    // Recorded before the trigger, so a menu opened by the action's handler is listed after this
    // one.
    shown.push_back(items);
    if (chosen)
        chosen->trigger();
    return chosen;
}

} // namespace platform
