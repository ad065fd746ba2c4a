/*
 * Binds each stored key of the single-image setup to its field and default in one table, which
 * both loading and saving walk through. The table is built at first use and shared from then on.
 * The order of its rows matters, because keys are read one after another and several of them can
 * act on the same option group.
 */
#include "platform/settings/SettingsStore.h"
#include "printing/setup/ChoiceLists.h"
#include "printing/setup/SettingsTable.h"
#include "printing/setup/SetupSettings.h"

namespace printing {

namespace {

using C = SingleSetupControls;

const SettingsTable<C>& singleTable()
{
    static const SettingsTable<C> table = [] {
        SettingsTable<C> t;
        // The bound comes from the list itself, so adding an orientation or a paper size needs no
        // change here.
        t.position("cboOrientation.ListIndex", 0, int(OrientationEntries().size()), &C::cboOrientation);
        t.position("cboPaperSize.ListIndex", 0, int(PaperEntries().size()), &C::cboPaperSize);
        // Two keys serve option 0 of this group, both with the default "True", while the other
        // sizes default to "False". With nothing stored, the first size is therefore chosen.
        t.option("optImgSize.Item(0)", "True", &C::optImgSize, 0);
        t.option("optImgSize(0).value", "True", &C::optImgSize, 0);
        t.option("optImgSize(1).value", "False", &C::optImgSize, 1);
        t.option("optImgSize(2).value", "False", &C::optImgSize, 2);
        // "3 X 5" has a key of its own, so that the size is not lost at the next opening.
        t.option("optImgSize(3).value", "False", &C::optImgSize, 3);
        t.state("chkHeader.value", 0, &C::chkHeader);
        t.state("chkHeader2.value", 0, &C::chkHeader2);
        t.state("chkFooter.value", 0, &C::chkFooter);
        t.state("chkCopyright.value", 0, &C::chkCopyright);
        // The keys carry the names of the text boxes, not of the fields: "txtCopyright.Text"
        // belongs to footer2.
        t.boxText("txtHeader.Text", &C::header1);
        t.boxText("txtHeader2.Text", &C::header2);
        t.boxText("txtFooter.Text", &C::footer1);
        t.boxText("txtCopyright.Text", &C::footer2);
        t.flag("ShowHeader", false, &C::ShowHeader);
        t.flag("ShowHeader2", false, &C::ShowHeader2);
        t.flag("ShowFooter", false, &C::ShowFooter);
        t.flag("ShowCopyright", false, &C::ShowCopyright);
        // Measures and copies are kept as text, so their defaults are strings and come back
        // exactly as they were typed.
        t.text("txtColOffset.Text", "0.125", &C::txtColOffset);
        t.text("txtRowOffset.Text", "0.125", &C::txtRowOffset);
        t.text("txtCopies.Text", "1", &C::txtCopies);
        // Makes the keys for options 0 to 4, from "optCaptionType(0).value" up to
        // "optCaptionType(4).value"; option 4 is the default.
        for (int i = 0; i < 5; ++i)
            t.option(QStringLiteral("optCaptionType(%1).value").arg(i), i == 4 ? "True" : "False", &C::optCaptionType,
                     i);
        for (int i = 0; i < 5; ++i)
            t.option(QStringLiteral("optCaptionType2(%1).value").arg(i), i == 4 ? "True" : "False", &C::optCaptionType2,
                     i);
        t.text("txtCaption.text", QString(), &C::txtCaption);
        t.state("chkCaption.value", 0, &C::chkCaption);
        t.text("txtCaption2.text", QString(), &C::txtCaption2);
        t.state("chkCaption2.value", 0, &C::chkCaption2);
        t.state("chkBold.value", 0, &C::chkBold);
        t.state("chkItalic.value", 0, &C::chkItalic);
        // The default is a list index counted from 0, so 8 means the ninth font and, in the next
        // row, 2 means the third point size.
        t.boxPosition("cboFontType.ListIndex", 8, &C::cboFontType);
        t.boxPosition("cboFontPoint.ListIndex", 2, &C::cboFontPoint);
        t.state("chkCaptionBold.value", 0, &C::chkCaptionBold);
        t.state("chkCaptionItalic.value", 0, &C::chkCaptionItalic);
        t.boxPosition("cboCaptionFont.ListIndex", 8, &C::cboCaptionFont);
        t.boxPosition("cboCaptionPoint.ListIndex", 1, &C::cboCaptionPoint);
        // Option 5 has its row down here rather than in the loops above. Moving it there would
        // change the point in the reading order at which it is applied.
        t.option("optCaptionType(5).value", "False", &C::optCaptionType, 5);
        t.option("optCaptionType2(5).value", "False", &C::optCaptionType2, 5);
        t.option("optImgSize(4).value", "False", &C::optImgSize, 4);
        t.option("optImgSize(5).value", "False", &C::optImgSize, 5);
        t.text("txtImgWidth.Text", "4.5", &C::txtImgWidth);
        t.text("txtImgHeight.Text", "6.5", &C::txtImgHeight);
        return t;
    }();
    return table;
}

} // namespace

void LoadPrinterSetupSingleSettings(SingleSetupControls& controls, const platform::SettingsStore& store)
{
    singleTable().load(controls, store, QLatin1String(kSingleSection));
}

// Saving uses the same table and section as loading, so a row added to the table is both written
// and read back.
void SavePrinterSetupSingleSettings(const SingleSetupControls& controls, platform::SettingsStore& store)
{
    singleTable().save(controls, store, QLatin1String(kSingleSection));
}

} // namespace printing
