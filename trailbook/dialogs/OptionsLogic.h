#pragma once

#include <QStringList>

namespace trailbook {

class MarkerCommands;

/// The options dialog's logic. One instance lives as long as the program, so the last
/// applied style and colour are offered again at the next opening.
class OptionsLogic
{
public:
    explicit OptionsLogic(MarkerCommands& commands);

    /// The dialog opens: its fields from the shared defaults and the last applied choice.
    void load();
    /// A style or colour position chosen in the symbol lists.
    void chooseStyle(int style);
    void chooseColour(int colour);
    /// The style list takes the focus: a whole-symbol style is chosen again.
    void styleFocused();
    /// Writes the defaults; with show-all changed the maps are drawn again.
    void apply();

    // The fields, as the dialog shows them.
    int shape = 1;
    int colour = 255;
    bool showAll = true;
    int styleIndex = 0;
    int colourIndex = -1; ///< -1 when the style offers no colours
    QStringList colourItems;
    bool colourListShown = false;

    // Kept for the program's lifetime.
    QString SymbolText = QStringLiteral("redstar");
    QString StyleWord;
    QString ColorWord;
    int SavedStyleIndex = 0;
    int SavedColorIndex = 0;
    bool ShowAllAtOpen = true;

private:
    MarkerCommands& m_commands;
};

} // namespace trailbook
