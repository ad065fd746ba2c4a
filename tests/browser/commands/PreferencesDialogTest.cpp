// The preferences dialog's custom tool rows: the stored use flags shown as check marks and
// taken back unchanged, and a row the user checks stored as in use.
#include <QCheckBox>
#include <gtest/gtest.h>

#include "browser/preferences/frmBrowserPreferences.h"

namespace {

using browser::preferences::CustomToolTable;
using browser::preferences::frmBrowserPreferences;
using browser::preferences::PreferenceValues;

QCheckBox* UseBox(frmBrowserPreferences& dialog, const char* control, int i)
{
    // Each check box carries its row in its object name, for example "chkCustomTool(0)" for the
    // first tool.
    return dialog.findChild<QCheckBox*>(QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(i));
}

TEST(PreferencesDialog, UseFlagsShowAsCheckMarksAndComeBackUnchanged)
{
    CustomToolTable table;
    table.tools[0] = {0, "Off", "/bin/a"};
    table.tools[1] = {1, "On", "/bin/b"};
    table.tools[2] = {2, "Greyed", "/bin/c"};
    // Tools and apps share the row numbers but not the rows: this sets app 3 while tool 3 keeps
    // its default, which is why the last entry of shown is unchecked.
    table.apps[3] = {1, "App", "/bin/d"};
    frmBrowserPreferences dialog(PreferenceValues{}, table, nullptr);
    const Qt::CheckState shown[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(UseBox(dialog, "chkCustomTool", i)->checkState(), shown[i]) << i;
    EXPECT_EQ(UseBox(dialog, "chkCustomApp", 3)->checkState(), Qt::Checked);
    // Comparing whole tables also covers names and paths, and requires the greyed flag 2 to come
    // back as 2 instead of being flattened to 1.
    EXPECT_EQ(dialog.customTools(), table);
}

TEST(PreferencesDialog, ARowTheUserChecksIsInUse)
{
    frmBrowserPreferences dialog(PreferenceValues{}, CustomToolTable{}, nullptr);
    // click() toggles the box as a mouse click would, so it starts unchecked and ends checked; the
    // dialog need not be shown for that.
    UseBox(dialog, "chkCustomTool", 0)->click();
    UseBox(dialog, "chkCustomApp", 2)->click();
    const CustomToolTable taken = dialog.customTools();
    EXPECT_TRUE(taken.tools[0].inUse());
    EXPECT_TRUE(taken.apps[2].inUse());
    EXPECT_FALSE(taken.tools[1].inUse());
}

} // namespace
