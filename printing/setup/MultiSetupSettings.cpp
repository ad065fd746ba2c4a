/*
 * Ties the multi-image setup's control values to their settings keys and loads, saves and lists
 * them through one ordered table. The table exists twice, with and without the history keys;
 * loading picks one, while saving and listing use the full one. Keys are applied in the order they
 * are added, and some write the same value or run click handling that changes another, so moving a
 * line can change what a load ends with.
 */
#include "platform/settings/SettingsStore.h"
#include "printing/setup/ChoiceLists.h"
#include "printing/setup/SettingsTable.h"
#include "printing/setup/SetupSettings.h"

namespace printing {

namespace {

using C = MultiSetupControls;

// The keys before the first history (steps 1 to 17).
void addLayoutKeys(SettingsTable<C>& t)
{
    // The frame flags come before the optSelect keys because setSelect overwrites both when it
    // chooses an option anew. If option 1 is stored as chosen and option 0 as not, a fresh load
    // ends with fraColumnsVisible false and fraDimensionsVisible true, whatever was read here.
    t.flag("fraColumns.Visible", false, &C::fraColumnsVisible);
    t.flag("fraDimensions.Visible", false, &C::fraDimensionsVisible);
    t.option("optMIS.Item(0).value", "True", &C::optMIS, 0, &C::setMIS);
    t.position("cboOrientation.ListIndex", 0, int(OrientationEntries().size()), &C::cboOrientation);
    t.position("cboPaperSize.ListIndex", 0, int(PaperEntries().size()), &C::cboPaperSize);
    t.option("optSelect.Item(0)", "True", &C::optSelect, 0, &C::setSelect);
    t.state("chkHeader.value", 0, &C::chkHeader);
    t.state("chkFooter.value", 0, &C::chkFooter);
    t.state("chkCopyright.value", 0, &C::chkCopyright);
    t.boxText("cboHeader.Text", &C::header1);
    t.boxText("cboFooter.Text", &C::footer1);
    t.boxText("cboCopyright.Text", &C::footer2);
    t.option("optSelect(0).value", "1", &C::optSelect, 0, &C::setSelect);
    t.option("optSelect(1).value", "False", &C::optSelect, 1, &C::setSelect);
    t.text("txtNumOfCols.Text", "5", &C::txtNumOfCols);
    t.text("txtNumOfRows.Text", "6", &C::txtNumOfRows);
    t.text("txtImgWidth.Text", "1", &C::txtImgWidth);
    t.text("txtImgHeight.Text", "1", &C::txtImgHeight);
    t.state("chkBold.value", 0, &C::chkBold);
    t.state("chkItalic.value", 0, &C::chkItalic);
    t.text("txtColOffset.Text", "0.125", &C::txtColOffset);
    t.text("txtRowOffset.Text", "0.125", &C::txtRowOffset);
    t.option("optMIS(0).value", "True", &C::optMIS, 0, &C::setMIS);
    t.option("optMIS(1).value", "False", &C::optMIS, 1, &C::setMIS);
    // The three keys share one group, so the last one read as true wins: with all three stored as
    // true, option 2 ends up chosen.
    t.option("optCurrentDir.value", "True", &C::source, 0);
    t.option("optPrintSelected.value", "False", &C::source, 1);
    t.option("optSelectList.value", "False", &C::source, 2);
    t.text("txtCopies.Text", "1", &C::txtCopies);
    // The stored position is checked against the box's entries, so these must be filled before
    // loading, as the SetupControls constructor does. With an empty list even the default 8 would
    // choose nothing.
    t.boxPosition("cboFontType.ListIndex", 8, &C::cboFontType);
    t.boxPosition("cboFontPoint.ListIndex", 2, &C::cboFontPoint);
    t.state("chkPageNumbers.Value", 0, &C::chkPageNumbers);
}

// Steps 19 to 27.
void addCaptionKeys(SettingsTable<C>& t)
{
    for (int i = 0; i < 3; ++i)
        t.option(QStringLiteral("optCaptionType(%1).value").arg(i), "False", &C::optCaptionType, i);
    t.text("txtCaption.text", QString(), &C::txtCaption);
    t.state("chkCaption.value", 0, &C::chkCaption);
    t.state("chkCaptionBold.value", 0, &C::chkCaptionBold);
    t.state("chkCaptionItalic.value", 0, &C::chkCaptionItalic);
    t.boxPosition("cboCaptionFont.ListIndex", 8, &C::cboCaptionFont);
    t.boxPosition("cboCaptionPoint.ListIndex", 1, &C::cboCaptionPoint);
    t.flag("ShowHeader", false, &C::ShowHeader);
    t.flag("ShowFooter", false, &C::ShowFooter);
    t.flag("ShowCopyright", false, &C::ShowCopyright);
    t.state("chkHeader2.value", 0, &C::chkHeader2);
    t.flag("ShowHeader2", false, &C::ShowHeader2);
    t.boxText("cboHeader2.Text", &C::header2);
}

// Steps 29 to 36.
void addLastCaptionKeys(SettingsTable<C>& t)
{
    // Read after kinds 0 to 2, so a true value here replaces their choice, while a false one
    // leaves it alone. With an empty store the first caption line ends at kind 3 and the second at
    // kind 4, their only true defaults.
    t.option("optCaptionType(3).value", "True", &C::optCaptionType, 3);
    for (int i = 0; i < 4; ++i)
        t.option(QStringLiteral("optCaptionType2(%1).value").arg(i), "False", &C::optCaptionType2, i);
    t.text("txtCaption2.text", QString(), &C::txtCaption2);
    t.state("chkCaption2.value", 0, &C::chkCaption2);
    t.option("optCaptionType(4).value", "False", &C::optCaptionType, 4);
    t.option("optCaptionType2(4).value", "True", &C::optCaptionType2, 4);
    t.option("optCaptionType(5).value", "False", &C::optCaptionType, 5);
    t.option("optCaptionType2(5).value", "False", &C::optCaptionType2, 5);
}

SettingsTable<C> makeTable(bool withHistories)
{
    SettingsTable<C> t;
    addLayoutKeys(t);
    // Positions must go up from 0, because each entry is inserted at its own place and pushes
    // later ones back. Only the first five entries of a box are kept in the store. An empty one is
    // skipped on loading: "A", "", "C" comes back as "A", "C".
    if (withHistories)
        for (int p = 0; p < 5; ++p) {
            t.history(QStringLiteral("cboHeader.Text%1").arg(p), p, &C::header1);
            t.history(QStringLiteral("cboFooter.Text%1").arg(p), p, &C::footer1);
            t.history(QStringLiteral("cboCopyright.Text%1").arg(p), p, &C::footer2);
        }
    addCaptionKeys(t);
    if (withHistories)
        for (int p = 0; p < 5; ++p)
            t.history(QStringLiteral("cboHeader2.Text%1").arg(p), p, &C::header2);
    addLastCaptionKeys(t);
    return t;
}

const SettingsTable<C>& table(bool withHistories)
{
    static const SettingsTable<C> full = makeTable(true);
    static const SettingsTable<C> withoutHistories = makeTable(false);
    return withHistories ? full : withoutHistories;
}

} // namespace

// Loading does not clear the history lists, so fillHistories is meant for boxes that are still
// empty; a second filling would insert the stored entries again. With false the lists stay as they
// are.
void LoadPrinterSetupSettings(MultiSetupControls& controls, const platform::SettingsStore& store, bool fillHistories)
{
    table(fillHistories).load(controls, store, QLatin1String(kMultiSection));
}

void SavePrinterSetupSettings(const MultiSetupControls& controls, platform::SettingsStore& store)
{
    table(true).save(controls, store, QLatin1String(kMultiSection));
}

QStringList PrinterSetupKeys()
{
    return table(true).keys();
}

} // namespace printing
