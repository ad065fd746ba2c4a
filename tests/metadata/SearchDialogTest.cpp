/*
 * Drives the search dialog through its child widgets, found by object name, and follows what is
 * typed to two places: the SearchCriteria object in memory and the settings file on disk. The ways
 * out, which are the exit action, the search and cancel buttons and the close box, differ in the
 * switch they report, while the tests expect the fields to be stored whichever is used. Further
 * tests cover damaged stored values and the constructor that works on the process-wide criteria.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "metadata/search/SearchSettings.h"
#include "metadata/search/frmBrowserSearch.h"
#include "platform/settings/SettingsStore.h"
#include "support/TempUserDirs.h"

using namespace metadata;

namespace {

// The order of the members matters: iniPath is built from dir, and store from iniPath. Destruction
// runs the other way, so the store is gone before the temporary directory is removed.
class SearchDialog : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString iniPath = dir.filePath("Lumora Explorer.ini");
    platform::SettingsStore store{iniPath};
    SearchCriteria criteria;

    // A missing widget is reported under its object name, which points at a renamed or dropped
    // control.
    template <typename T> static T* child(QObject* window, const QString& name)
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // The key = value lines of the search section, in file order.
    QStringList storedLines() const
    {
        // Reads the file itself rather than asking the store, so the tests see what has reached
        // the disk.
        QFile f(iniPath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        bool inSection = false;
        for (const QString& raw : QString::fromUtf8(f.readAll()).split(QRegularExpression("\r?\n"))) {
            // Trimming also drops blanks at the end of a value, so lines compared here cannot show
            // whether those were stored.
            const QString line = raw.trimmed();
            // Any other section header clears the flag, which ends the collecting.
            if (line.startsWith('['))
                inSection = line == "[SearchSettings]";
            else if (inSection && line.contains('='))
                lines << line;
        }
        return lines;
    }
};

TEST_F(SearchDialog, ClosingStoresAll376KeysInTheirOrder)
{
    {
        frmBrowserSearch dialog(criteria, store, "Lumora Explorer");
        EXPECT_EQ(dialog.windowTitle(), "Lumora Explorer  Search Image Metadata");
        child<QAction>(&dialog, "mnuExit")->trigger();
        EXPECT_EQ(dialog.searchSwitch(), SearchSwitch::Unchanged);
    }
    const QStringList lines = storedLines();
    // The positions follow from the layout: two flags, then three keys for each character entry at
    // 2 to 13, then four keys for each numeric entry at 14 to 29. ValueHigh of numeric entry 3 is
    // thus at 14 + 3 * 4 + 3 = 29, and the spectrum entries begin at 30. Adding, dropping or
    // reordering a key shifts all that follow.
    ASSERT_EQ(lines.size(), 376);
    EXPECT_EQ(lines.at(0), "matchCase=False");
    EXPECT_EQ(lines.at(1), "matchWord=False");
    EXPECT_EQ(lines.at(2), "searchCharacter(i).CHECKED0=False");
    EXPECT_EQ(lines.at(3), "searchCharacter(i).Keyword0=");
    EXPECT_EQ(lines.at(4), "searchCharacter(i).String0=");
    EXPECT_EQ(lines.at(14), "searchNumeric(i).CHECKED0=False");
    EXPECT_EQ(lines.at(16), "searchNumeric(i).value0=-1");
    EXPECT_EQ(lines.at(29), "searchNumeric(i).ValueHigh3=-1");
    EXPECT_EQ(lines.at(30), "searchSpectrum(i).CHECKED0=False");
    EXPECT_EQ(lines.last(), "searchScope(i).ValueHigh9=-1");
}

TEST_F(SearchDialog, SearchTakesTheFieldsAndAsksForTheSwitchOn)
{
    {
        frmBrowserSearch dialog(criteria, store, "P");
        child<QCheckBox>(&dialog, "chkNumeric3")->click();
        EXPECT_TRUE(criteria.searchNumeric[3].CHECKED); // at once, not only at closing
        child<QLineEdit>(&dialog, "txtNumericKeyword3")->setText("Rating");
        child<QLineEdit>(&dialog, "txtNumericInfo3")->setText("2.5");
        child<QLineEdit>(&dialog, "txtNumericInfoHigh3")->setText("3.5");
        child<QCheckBox>(&dialog, "chkCharacter1")->setChecked(true);
        child<QLineEdit>(&dialog, "txtCharacterKeyword1")->setText("Place");
        child<QLineEdit>(&dialog, "txtCharacterInfo1")->setText(" lake ");
        child<QAction>(&dialog, "mnuMatchWord")->trigger();
        EXPECT_TRUE(criteria.matchWord);
        child<QPushButton>(&dialog, "cmdOkay")->click();
        EXPECT_EQ(dialog.searchSwitch(), SearchSwitch::On);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would
    // give 3 for the first, and cutting off would give 3 for the second.
    EXPECT_EQ(criteria.searchNumeric[3].value, 2);
    EXPECT_EQ(criteria.searchNumeric[3].ValueHigh, 4);
    EXPECT_EQ(criteria.searchNumeric[3].Keyword, "Rating");
    EXPECT_TRUE(criteria.searchCharacter[1].CHECKED);
    EXPECT_EQ(criteria.searchCharacter[1].String, " lake ");
    EXPECT_TRUE(storedLines().contains("searchNumeric(i).ValueHigh3=4"));
    EXPECT_TRUE(storedLines().contains("matchWord=True"));

    // The next showing loads what was stored, into fresh arrays.
    SearchCriteria reloaded;
    // Constructing the dialog is enough to fill both its fields and the criteria passed in from
    // the store. The fields then show the rounded numbers, not the text typed earlier.
    frmBrowserSearch again(reloaded, store, "P");
    EXPECT_EQ(child<QLineEdit>(&again, "txtNumericInfo3")->text(), "2");
    EXPECT_EQ(child<QLineEdit>(&again, "txtNumericInfoHigh3")->text(), "4");
    EXPECT_EQ(child<QLineEdit>(&again, "txtNumericInfo0")->text(), ""); // -1 shows empty
    EXPECT_TRUE(child<QCheckBox>(&again, "chkCharacter1")->isChecked());
    EXPECT_TRUE(child<QAction>(&again, "mnuMatchWord")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&again, "txtCharacterInfo1")->text(), " lake "); // blanks kept
    EXPECT_EQ(child<QLineEdit>(&again, "txtNumericKeyword3")->text(), "Rating");
    EXPECT_EQ(reloaded.searchCharacter[1].String, " lake ");
    EXPECT_FALSE(child<QAction>(&again, "mnuMatchCase")->isChecked());
}

// Off is what tells this way out from the search button; the keyword typed before cancelling still
// reaches the criteria and shows up in the next dialog.
TEST_F(SearchDialog, CancelSwitchesOffButKeepsTheTypedCriteria)
{
    {
        frmBrowserSearch dialog(criteria, store, "P");
        child<QLineEdit>(&dialog, "txtCharacterKeyword0")->setText("Place");
        child<QPushButton>(&dialog, "cmdCancel")->click();
        EXPECT_EQ(dialog.searchSwitch(), SearchSwitch::Off);
    }
    EXPECT_EQ(criteria.searchCharacter[0].Keyword, "Place");
    SearchCriteria reloaded;
    frmBrowserSearch again(reloaded, store, "P");
    EXPECT_EQ(child<QLineEdit>(&again, "txtCharacterKeyword0")->text(), "Place");
}

TEST_F(SearchDialog, TheCloseBoxLeavesTheSwitchAndStillStores)
{
    frmBrowserSearch dialog(criteria, store, "P");
    dialog.show();
    child<QLineEdit>(&dialog, "txtNumericKeyword1")->setText("Elevation");
    dialog.close();
    // The dialog still exists during these checks, so the storing has to happen on closing and not
    // wait for the destructor.
    EXPECT_EQ(dialog.searchSwitch(), SearchSwitch::Unchanged);
    EXPECT_EQ(criteria.searchNumeric[1].Keyword, "Elevation");
    EXPECT_TRUE(storedLines().contains("searchNumeric(i).Keyword1=Elevation"));
}

TEST_F(SearchDialog, ResetDoesNothingAndThePersonalPageIsOff)
{
    frmBrowserSearch dialog(criteria, store, "P");
    child<QLineEdit>(&dialog, "txtNumericKeyword0")->setText("Rating");
    child<QPushButton>(&dialog, "cmdReset")->click();
    // The typed keyword has to survive the click, so giving the button an effect on the fields
    // would break this check.
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtNumericKeyword0")->text(), "Rating");
    EXPECT_FALSE(dialog.isHidden() && dialog.result() == QDialog::Accepted);
    auto* tabs = child<QTabWidget>(&dialog, "SSTab1");
    EXPECT_EQ(tabs->tabText(0), "Custom Search");
    EXPECT_EQ(tabs->tabText(1), "Personal Information");
    EXPECT_FALSE(tabs->isTabEnabled(1));
}

// A value that cannot be used is replaced as a whole: "12abc" gives -1 rather than 12, and 70000
// gives -1 although it is a number. Each key is judged alone, so the good value 9 of spectrum
// entry 4 is kept while its ValueHigh, which was not stored, is -1.
TEST_F(SearchDialog, DamagedStoredValuesTakeTheirDefaults)
{
    store.set("SearchSettings", "matchCase", "perhaps");
    store.set("SearchSettings", "searchNumeric(i).value2", "12abc");
    store.set("SearchSettings", "searchNumeric(i).ValueHigh2", "70000");
    store.set("SearchSettings", "searchSpectrum(i).CHECKED4", "True");
    store.set("SearchSettings", "searchSpectrum(i).value4", "9");
    LoadSearchSettings(store, criteria);
    EXPECT_FALSE(criteria.matchCase);
    EXPECT_EQ(criteria.searchNumeric[2].value, -1);
    EXPECT_EQ(criteria.searchNumeric[2].ValueHigh, -1);
    EXPECT_TRUE(criteria.searchSpectrum[4].CHECKED);
    EXPECT_EQ(criteria.searchSpectrum[4].value, 9);
    EXPECT_EQ(criteria.searchSpectrum[4].ValueHigh, -1);
}

// The program's own dialog works on the process-wide criteria and the program's store.
TEST(SearchDialogOfTheProgram, UsesTheProcessCriteriaAndTheProgramStore)
{
    // Has to come before the dialog, so that the program's settings file lies below the temporary
    // configuration directory; the check on filePathFor confirms it.
    TempUserDirs home;
    // The criteria belong to the whole process and outlive the test, so they are reset here
    // against earlier tests and again at the end for later ones.
    searchCriteria() = SearchCriteria{};
    {
        frmBrowserSearch dialog("Lumora Explorer");
        dialog.findChild<QLineEdit*>("txtCharacterInfo3")->setText("lake");
        dialog.findChild<QPushButton*>("cmdOkay")->click();
    }
    EXPECT_EQ(searchCriteria().searchCharacter[3].String, "lake");
    platform::SettingsStore& store = platform::SettingsStore::forApplication("Lumora Explorer");
    store.reload();
    EXPECT_EQ(store.get("SearchSettings", "searchCharacter(i).String3"), "lake");
    EXPECT_TRUE(platform::SettingsStore::filePathFor("Lumora Explorer").startsWith(home.configHome()));
    searchCriteria() = SearchCriteria{};
}

} // namespace
