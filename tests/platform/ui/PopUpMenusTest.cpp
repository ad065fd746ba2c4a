#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "platform/ui/PopUpMenus.h"

using namespace platform;

// The scripted menu answers as a click does: an enabled item is triggered, a disabled or
// unknown one dismisses the menu, and so does an empty script.
TEST(ScriptedPopUpMenus, ChoosesEnabledItemsByTextAndDismissesOtherwise)
{
    PopUpMenus* scripted = nullptr;
    {
        ScriptedPopUpMenus menus;
        scripted = &menus;
        EXPECT_EQ(&popUpMenus(), &menus);
        QMenu menu;
        QAction* add = menu.addAction(QStringLiteral("New Marker"));
        menu.addSeparator();
        QAction* edit = menu.addAction(QStringLiteral("Edit Marker"));
        edit->setEnabled(false);
        QStringList triggered;
        for (QAction* action : {add, edit})
            QObject::connect(action, &QAction::triggered, [&triggered, action] { triggered << action->text(); });

        menus.answers = {QStringLiteral("New Marker"), QStringLiteral("Edit Marker"), QStringLiteral("Nothing")};
        EXPECT_EQ(popUpMenus().choose(menu, {}), add);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(popUpMenus().choose(menu, {}), nullptr) << i;
        EXPECT_EQ(triggered, QStringList{"New Marker"});
        ASSERT_EQ(menus.shown.size(), 4u);
        EXPECT_EQ(menus.shown[0], (QStringList{"New Marker", "-Edit Marker"}));
    }
    EXPECT_NE(&popUpMenus(), scripted);
}
