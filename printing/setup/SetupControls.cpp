/*
 * Keeps the choice rules of option groups and editable boxes on plain values, without widgets. The
 * set functions of the multi-image setup build on OptionGroup::setValue, whose result tells them
 * whether to update the visibility flags.
 */
#include "printing/setup/SetupControls.h"

#include "printing/setup/ChoiceLists.h"

namespace printing {

bool OptionGroup::setValue(int index, bool on)
{
    // Unchoosing an option that is not the chosen one changes nothing: with 1 chosen, setValue(2,
    // false) keeps 1.
    if (!on) {
        if (chosen == index)
            chosen = -1;
        return false;
    }
    if (chosen == index)
        return false;
    chosen = index;
    return true;
}

void EditableChoice::choose(int position)
{
    index = position >= 0 && position < entries.size() ? position : -1;
    text = entries.value(index);
}

QString EditableChoice::chosenText() const
{
    return index >= 0 ? entries.value(index) : text;
}

void EditableChoice::replaceChosenText(const QString& newText)
{
    if (index >= 0 && index < entries.size())
        entries[index] = newText;
    text = newText;
}

void EditableChoice::enterIntoHistory()
{
    if (text.isEmpty())
        return;
    // The chosen entry is not replaced but moves down one place: with "A", "B" and index 1,
    // entering "X" gives "A", "X", "B".
    entries.insert(index >= 0 && index <= entries.size() ? index : 0, text);
    text.clear();
    index = -1;
}

void EditableChoice::insertHistory(int position, const QString& entry)
{
    entries.insert(qBound(0, position, int(entries.size())), entry);
}

SetupControls::SetupControls()
{
    cboCaptionFont.entries = FontEntries();
    cboCaptionPoint.entries = PointEntries();
    cboFontType.entries = FontEntries();
    cboFontPoint.entries = PointEntries();
}

void SingleSetupControls::chooseSizeWhenNone()
{
    if (optImgSize.chosen < 0)
        optImgSize.setValue(0, true);
}

void MultiSetupControls::setMIS(int index, bool on)
{
    if (optMIS.setValue(index, on))
        spacingVisible = optMIS.chosen == 0;
}

void MultiSetupControls::setSelect(int index, bool on)
{
    // Unchoosing returns false, so both frames keep their visibility when no option is left
    // chosen.
    if (optSelect.setValue(index, on)) {
        fraColumnsVisible = optSelect.chosen == 0;
        fraDimensionsVisible = optSelect.chosen == 1;
    }
}

} // namespace printing
