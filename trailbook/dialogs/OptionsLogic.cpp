/*
 * Holds the working values of the options dialog between opening and applying. Loading copies the
 * shared defaults in, choosing a style or colour rebuilds the symbol's name, and only applying
 * writes to the shared state. The chosen positions are saved at that point too, which is how the
 * next load finds them.
 */
#include "trailbook/dialogs/OptionsLogic.h"

#include "trailbook/dialogs/SymbolTable.h"
#include "trailbook/window/MarkerCommands.h"

namespace trailbook {

OptionsLogic::OptionsLogic(MarkerCommands& commands)
    : m_commands(commands)
{
}

void OptionsLogic::load()
{
    const TrailbookState& s = m_commands.parts().state;
    shape = s.gDefaultShape;
    colour = s.gDefaultColor;
    // Style 0 is the fallback: a saved index outside the table makes the next call return without
    // changing anything.
    chooseStyle(0);
    chooseStyle(SavedStyleIndex);
    // chooseStyle has just put the colour back to its first entry, so the saved one is chosen
    // again, for styles from 3 upwards.
    if (SavedStyleIndex > 2)
        chooseColour(SavedColorIndex);
    showAll = s.gShowAll;
    ShowAllAtOpen = s.gShowAll;
}

void OptionsLogic::chooseStyle(int style)
{
    const auto& styles = symbols::Styles();
    if (style < 0 || style >= int(styles.size()))
        return;
    styleIndex = style;
    const symbols::Style& chosen = styles[size_t(style)];
    colourItems.clear();
    colourListShown = !chosen.colours.empty();
    if (!colourListShown) {
        colourIndex = -1;
        SymbolText = chosen.word;
        return;
    }
    for (const symbols::Colour& c : chosen.colours)
        colourItems << c.item;
    StyleWord = chosen.word;
    // StyleWord must be set by now, as chooseColour joins it to the colour's word.
    chooseColour(0);
}

void OptionsLogic::chooseColour(int position)
{
    const symbols::Style& chosen = symbols::Styles()[size_t(styleIndex)];
    // Also refuses every position when the style has no colours.
    if (position < 0 || position >= int(chosen.colours.size()))
        return;
    colourIndex = position;
    ColorWord = chosen.colours[size_t(position)].word;
    // The colour comes first: "red" and "star" give "redstar".
    SymbolText = ColorWord + StyleWord;
}

void OptionsLogic::styleFocused()
{
    if (symbols::Styles()[size_t(styleIndex)].colours.empty())
        SymbolText = symbols::SymbolOf(styleIndex, 0);
}

void OptionsLogic::apply()
{
    TrailbookState& s = m_commands.parts().state;
    s.gDefaultColor = colour;
    s.gDefaultShape = shape;
    s.gShowAll = showAll;
    s.gsDefaultSymbol = SymbolText;
    // gShowAll is already written, so the redraw runs with the new value. Updating ShowAllAtOpen
    // afterwards keeps a second apply from redrawing without a change.
    if (s.gShowAll != ShowAllAtOpen) {
        m_commands.ListMarkers_DblClick();
        ShowAllAtOpen = s.gShowAll;
    }
    SavedStyleIndex = styleIndex;
    SavedColorIndex = colourIndex;
}

} // namespace trailbook
