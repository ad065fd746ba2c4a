// Every item of the main window's menus, toolbar and pop-up menu that opens a window of
// another part names a command that the assembled program registers.
#include <QAction>
#include <QSet>
#include <gtest/gtest.h>

#include "browser/MainWindowTestSupport.h"
#include "browser/common/CommandNames.h"
#include "browser/common/ToolDispatch.h"

using namespace browser;

namespace {

struct MenuCommandsTest : ::testing::Test, MainWindowFixture
{
    void SetUp() override { ToolDispatch::instance().clear(); }
    void TearDown() override { ToolDispatch::instance().clear(); }

    /// The command names the window's items carry, with the items that carry each.
    static QMap<QString, QStringList> commandsOnMenus(const frmBrowserMain& window)
    {
        QMap<QString, QStringList> names;
        for (const QAction* action : window.findChildren<QAction*>()) {
            const QString name = action->property(command::kProperty).toString();
            if (!name.isEmpty())
                names[name] << action->objectName();
        }
        return names;
    }
};

TEST_F(MenuCommandsTest, EveryNameOnAMenuOpensAWindowOrCommand)
{
    const auto window = start();
    const QMap<QString, QStringList> onMenus = commandsOnMenus(*window);
    ASSERT_FALSE(onMenus.isEmpty());
    for (auto it = onMenus.cbegin(); it != onMenus.cend(); ++it)
        EXPECT_TRUE(ToolDispatch::instance().hasCommand(it.key()))
            << it.key().toStdString() << " on " << it.value().join(QLatin1Char(' ')).toStdString();

    // Every name has its item, and items name nothing else.
    QSet<QString> known;
    for (const QLatin1String name : command::kAll)
        known.insert(name);
    EXPECT_EQ(QSet<QString>(onMenus.keyBegin(), onMenus.keyEnd()), known);
    QStringList album = onMenus.value(command::kPhotoAlbum);
    album.sort();
    EXPECT_EQ(album, (QStringList{"Toolbar1Button10", "mnuPopShow", "mnuShowEditImageFileList"}))
        << "the menu, the toolbar and the pop-up menu";
}

TEST_F(MenuCommandsTest, WithoutTheProgramsRegistrationTheMenusOpenNothing)
{
    frmBrowserMain window;
    window.setSettingsStore(store.get());
    window.Form_Load();
    finishListing(window);
    ASSERT_FALSE(commandsOnMenus(window).isEmpty());
    for (const QLatin1String name : command::kAll)
        EXPECT_FALSE(ToolDispatch::instance().hasCommand(name)) << name.data();
    EXPECT_FALSE(ToolDispatch::instance().runCommand(command::kBatchConversion));
}

} // namespace
