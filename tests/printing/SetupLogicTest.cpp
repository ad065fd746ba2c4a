/*
 * Checks the logic behind the setups without opening a window: the choice lists, loading and
 * saving controls in a settings store, gathering them into print values, and refusing unusable
 * numbers. The usual path is to load the first-use defaults from an empty store, change a few
 * controls, then gather or save them and compare. An option group reports -1 as chosen when none
 * of its options is on.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/settings/SettingsStore.h"
#include "printing/setup/ChoiceLists.h"
#include "printing/setup/GatherPrintValues.h"
#include "printing/setup/SetupSettings.h"

using namespace printing;

namespace {

// Gives each test an empty store in a folder of its own, so the first load shows the defaults. The
// folder is declared first because the store's path comes from it.
class SetupLogic : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    platform::SettingsStore store{dir.filePath("Lumora Explorer.ini")};
};

TEST(ChoiceLists, PaperCodesSkipB5AndNoEntryGivesZero)
{
    // Up to position 11 the code is the position plus 1; from 12 on it is the position plus 2,
    // because code 13 is passed over. So 11 gives 12, but 12 gives 14. Positions -1 and 16 lie
    // outside the 16 entries and give 0.
    const QList<std::pair<int, int>> cases{{0, 1}, {11, 12}, {12, 14}, {13, 15}, {14, 16}, {15, 17}, {-1, 0}, {16, 0}};
    for (const auto& [position, code] : cases)
        EXPECT_EQ(PaperCodeAt(position), code) << position;
    EXPECT_EQ(PaperEntries().size(), 16);
    EXPECT_EQ(PaperEntries().at(12), "Folio, 8.5 X 13 in mm");
    EXPECT_EQ(OrientationCodeAt(1), 2);
    EXPECT_EQ(OrientationCodeAt(-1), 0);
    EXPECT_EQ(FontEntries().at(8), "Times New Roman");
    EXPECT_EQ(PointEntries().last(), "36");
}

TEST_F(SetupLogic, FirstUseSingleImageDefaults)
{
    SingleSetupControls c;
    LoadPrinterSetupSingleSettings(c, store);
    EXPECT_EQ(c.optImgSize.chosen, 0);
    // The size fields have defaults of their own even though a fixed size, option 0, is the one
    // chosen.
    EXPECT_EQ(c.txtImgWidth, "4.5");
    EXPECT_EQ(c.txtImgHeight, "6.5");
    EXPECT_EQ(c.txtColOffset, "0.125");
    EXPECT_EQ(c.txtRowOffset, "0.125");
    EXPECT_EQ(c.txtCopies, "1");
    EXPECT_EQ(c.cboPaperSize, 0);
    EXPECT_EQ(c.cboOrientation, 0);
    EXPECT_EQ(c.cboFontType.text, "Times New Roman");
    EXPECT_EQ(c.cboFontPoint.text, "12");
    EXPECT_EQ(c.cboCaptionFont.text, "Times New Roman");
    EXPECT_EQ(c.cboCaptionPoint.text, "10");
    EXPECT_EQ(c.optCaptionType.chosen, 4);
    EXPECT_EQ(c.optCaptionType2.chosen, 4);
    // Check states are not negative, so a sum of 0 means that all four are off.
    EXPECT_EQ(c.chkHeader + c.chkHeader2 + c.chkFooter + c.chkCopyright, 0);
}

TEST_F(SetupLogic, FirstUseMultiImageDefaults)
{
    MultiSetupControls c;
    LoadPrinterSetupSettings(c, store);
    EXPECT_EQ(c.optMIS.chosen, 0);
    EXPECT_TRUE(c.spacingVisible);
    EXPECT_EQ(c.optSelect.chosen, 0);
    EXPECT_TRUE(c.fraColumnsVisible); // the click of the restored option beats the frame keys
    EXPECT_FALSE(c.fraDimensionsVisible);
    EXPECT_EQ(c.txtNumOfCols, "5");
    EXPECT_EQ(c.txtNumOfRows, "6");
    EXPECT_EQ(c.txtImgWidth, "1");
    EXPECT_EQ(c.source.chosen, 0);
    EXPECT_EQ(c.optCaptionType.chosen, 3);
    EXPECT_EQ(c.optCaptionType2.chosen, 4);
    EXPECT_EQ(c.cboCaptionPoint.text, "10");
    EXPECT_TRUE(c.header1.entries.isEmpty());
}

TEST_F(SetupLogic, TheThreeByFiveSizeIsKeptUnderAKeyOfItsOwn)
{
    SingleSetupControls c;
    LoadPrinterSetupSingleSettings(c, store);
    c.optImgSize.setValue(3, true);
    SavePrinterSetupSingleSettings(c, store);
    // The exact spelling of the key is part of the check, since settings saved under another
    // spelling would no longer be found.
    EXPECT_EQ(store.get("PrinterSetupSingle", "optImgSize(3).value"), "True");
    SingleSetupControls back;
    LoadPrinterSetupSingleSettings(back, store);
    EXPECT_EQ(back.optImgSize.chosen, 3);
}

TEST_F(SetupLogic, AStoreWithNoSizeChosenOpensOnEightByTen)
{
    for (int i = 0; i < 6; ++i)
        store.set("PrinterSetupSingle", QStringLiteral("optImgSize(%1).value").arg(i), "False");
    // The first size is switched off under both spellings of its key, so that neither can choose
    // it while loading.
    store.set("PrinterSetupSingle", "optImgSize.Item(0)", "False");
    SingleSetupControls c;
    LoadPrinterSetupSingleSettings(c, store);
    EXPECT_EQ(c.optImgSize.chosen, -1);
    // Loading leaves the group without a choice; this separate call then picks option 0.
    c.chooseSizeWhenNone();
    EXPECT_EQ(c.optImgSize.chosen, 0);
}

TEST_F(SetupLogic, HistoriesKeepFiveAndAreFilledOncePerLoad)
{
    MultiSetupControls c;
    LoadPrinterSetupSettings(c, store);
    // Seven entries go in and the first five come back, so f and g are dropped.
    c.header1.entries = QStringList{"a", "b", "c", "d", "e", "f", "g"};
    c.footer2.entries = QStringList{"x", "y", "z"};
    SavePrinterSetupSettings(c, store);
    // Places beyond the end of a history are stored as empty text. Counting from 0, Text3 is the
    // fourth place of a history with three entries.
    EXPECT_EQ(store.get("PrinterSetup", "cboCopyright.Text3", "missing"), "");
    MultiSetupControls back;
    LoadPrinterSetupSettings(back, store);
    EXPECT_EQ(back.header1.entries, (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(back.footer2.entries, (QStringList{"x", "y", "z"}));
    // With false as the last argument the histories are not filled again; otherwise this second
    // load into the same controls could list x, y and z twice.
    LoadPrinterSetupSettings(back, store, false);
    EXPECT_EQ(back.footer2.entries, (QStringList{"x", "y", "z"}));
}

TEST_F(SetupLogic, UnusableStoredValuesReadAsDefaults)
{
    // Each value fails in its own way: an index past the last of 16 papers, text where a number
    // belongs, a check state above 2, a negative index and a word that is no truth value.
    const QList<std::pair<QString, QString>> stored{{"cboPaperSize.ListIndex", "99"},
                                                    {"cboOrientation.ListIndex", "abc"},
                                                    {"chkHeader.value", "7"},
                                                    {"cboFontType.ListIndex", "-5"},
                                                    {"optCaptionType2(4).value", "maybe"}};
    for (const auto& [key, value] : stored)
        store.set("PrinterSetupSingle", key, value);
    SingleSetupControls c;
    LoadPrinterSetupSingleSettings(c, store);
    EXPECT_EQ(c.cboPaperSize, 0);
    EXPECT_EQ(c.cboOrientation, 0);
    EXPECT_EQ(c.chkHeader, 0);
    EXPECT_EQ(c.cboFontType.index, 8);
    EXPECT_EQ(c.optCaptionType2.chosen, 4);
}

TEST_F(SetupLogic, SingleGatheringFollowsTheControls)
{
    SingleSetupControls c;
    LoadPrinterSetupSingleSettings(c, store);
    PrintValues v;
    // Option 5 takes the size from the two text fields; the fixed sizes ignore them, as option 3
    // shows further down.
    c.optImgSize.setValue(5, true);
    // A number is read as far as it goes, so "5abc" gives 5, and text without a leading number
    // gives 0.
    c.txtImgWidth = "5abc";
    c.txtImgHeight = "letters";
    c.txtColOffset = "0.25";
    c.txtRowOffset = "0.5";
    c.txtCopies = "2";
    c.chkBold = 2;
    c.chkHeader = 1;
    c.header1.text = "Title";
    GatherPrintValues(c, v);
    EXPECT_FLOAT_EQ(v.imageWidth, 5);
    EXPECT_FLOAT_EQ(v.imageHeight, 0);
    EXPECT_FLOAT_EQ(v.columnGap, 0.25f);
    EXPECT_FLOAT_EQ(v.rowGap, 0.5f);
    EXPECT_FLOAT_EQ(v.copies, 2);
    EXPECT_TRUE(v.headerBold); // grayed counts as bold
    EXPECT_FALSE(v.pageNumbers);
    EXPECT_EQ(v.headerText, "Title");
    // Unchecked: the text of the previous gathering stays, the flag goes off.
    c.chkHeader = 0;
    c.header1.text = "Other";
    c.optImgSize.setValue(3, true);
    // Gathers into the same values a second time on purpose, to show which of them are overwritten
    // and which stay.
    GatherPrintValues(c, v);
    EXPECT_EQ(v.headerText, "Title");
    EXPECT_FALSE(v.showHeader);
    EXPECT_FLOAT_EQ(v.imageWidth, 3);
    EXPECT_FLOAT_EQ(v.imageHeight, 5);
}

TEST_F(SetupLogic, MultiGatheringBySizingModeAndDisplay)
{
    MultiSetupControls c;
    LoadPrinterSetupSettings(c, store);
    c.txtColOffset = c.txtRowOffset = "0.25";
    c.txtNumOfCols = "3";
    c.txtNumOfRows = "4";
    c.chkPageNumbers = 2;
    PrintValues v;
    c.setMIS(1, true);
    GatherPrintValues(c, v);
    // This sizing mode prints without gaps, so the 0.25 typed above is not used until mode 0 is
    // set below.
    EXPECT_FLOAT_EQ(v.columnGap, 0);
    EXPECT_EQ(v.columns, 3);
    EXPECT_EQ(v.rows, 4);
    EXPECT_FALSE(v.pageNumbers); // grayed is not checked
    c.setMIS(0, true);
    c.setSelect(1, true);
    c.txtImgWidth = "2.5";
    c.txtImgHeight = "3";
    GatherPrintValues(c, v);
    EXPECT_FLOAT_EQ(v.columnGap, 0.25f);
    // With sizes given instead of counts, columns is 0, although 3 is still in its field.
    EXPECT_EQ(v.columns, 0);
    EXPECT_FLOAT_EQ(v.imageWidth, 2.5f);
    EXPECT_FLOAT_EQ(v.imageHeight, 3);
}

TEST_F(SetupLogic, NumbersTheEngineMustNotReceiveAreRefused)
{
    struct Case
    {
        QString copies, gap, width;
        bool refused;
    };
    // The first row is accepted, and each later row changes just one field of it, so a refusal can
    // only come from that field. Both ends are covered: 0 and 1000 copies, 0 and 900 for the
    // width.
    const QList<Case> cases{{"1", "0.125", "4.5", false}, {"0", "0.125", "4.5", true},   {"1.5", "0.125", "4.5", true},
                            {"x", "0.125", "4.5", true},  {"1", "-1", "4.5", true},      {"1", "0.125", "0", true},
                            {"1", "0.125", "900", true},  {"1000", "0.125", "4.5", true}};
    for (const Case& k : cases) {
        SingleSetupControls c;
        LoadPrinterSetupSingleSettings(c, store);
        // The free size has to be chosen for the typed width to count.
        c.optImgSize.setValue(5, true);
        c.txtCopies = k.copies;
        c.txtColOffset = k.gap;
        c.txtImgWidth = k.width;
        EXPECT_EQ(!RefusedNumber(c).isEmpty(), k.refused) << k.copies.toStdString() << " " << k.gap.toStdString();
    }
    MultiSetupControls m;
    LoadPrinterSetupSettings(m, store);
    // The first-use choice counts columns and rows, so a count of 0 matters here.
    m.txtNumOfCols = "0";
    EXPECT_FALSE(RefusedNumber(m).isEmpty());
}

} // namespace
