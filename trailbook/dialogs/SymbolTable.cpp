/*
 * Holds a fixed table of eleven marker styles and builds the symbol word for a chosen style and
 * colour. Styles() makes the table from two private colour lists, and SymbolOf() joins a colour
 * word to a style word. Callers address both by position, so moving a row or a colour changes the
 * symbol that a given position yields.
 */
#include "trailbook/dialogs/SymbolTable.h"

namespace trailbook::symbols {

namespace {

// Pins, balls and dots take the short colour words; spots the long ones.
std::vector<Colour> shortColours(int count)
{
    // Order matters because callers take a prefix of this list: a count of 3 yields Red, Green and
    // Blue.
    static const std::vector<Colour> all{
        {QStringLiteral("Red"), QStringLiteral("red")},     {QStringLiteral("Green"), QStringLiteral("grn")},
        {QStringLiteral("Blue"), QStringLiteral("blu")},    {QStringLiteral("Purple"), QStringLiteral("pur")},
        {QStringLiteral("Brown"), QStringLiteral("brn")},   {QStringLiteral("Orange"), QStringLiteral("org")},
        {QStringLiteral("Magenta"), QStringLiteral("mag")}, {QStringLiteral("Lt.Green"), QStringLiteral("lgr")},
        {QStringLiteral("Cyan"), QStringLiteral("cyn")},    {QStringLiteral("Gray"), QStringLiteral("gry")},
        {QStringLiteral("White"), QStringLiteral("wht")}};
    // count must lie between 0 and 11, the length of the list.
    return {all.begin(), all.begin() + count};
}

std::vector<Colour> spotColours()
{
    return {{QStringLiteral("Red"), QStringLiteral("red")},     {QStringLiteral("Green"), QStringLiteral("green")},
            {QStringLiteral("Blue"), QStringLiteral("blue")},   {QStringLiteral("Purple"), QStringLiteral("purple")},
            {QStringLiteral("Brown"), QStringLiteral("brown")}, {QStringLiteral("Black"), QStringLiteral("black")}};
}

} // namespace

const std::vector<Style>& Styles()
{
    // Built on the first call and shared by later ones, so references into it stay valid between
    // calls.
    static const std::vector<Style> table{{QStringLiteral("Red Star"), QStringLiteral("redstar"), {}},
                                          {QStringLiteral("Blue Star"), QStringLiteral("bluestar"), {}},
                                          {QStringLiteral("Cross"), QStringLiteral("cross"), {}},
                                          {QStringLiteral("Pin"), QStringLiteral("pin"), shortColours(11)},
                                          {QStringLiteral("Ball"), QStringLiteral("ball"), shortColours(3)},
                                          {QStringLiteral("Large Dot"), QStringLiteral("dot10"), shortColours(11)},
                                          {QStringLiteral("Medium Dot"), QStringLiteral("dot7"), shortColours(11)},
                                          {QStringLiteral("Small Dot"), QStringLiteral("dot5"), shortColours(11)},
                                          {QStringLiteral("Large Spot"), QStringLiteral("5"), spotColours()},
                                          {QStringLiteral("Medium Spot"), QStringLiteral("4"), spotColours()},
                                          {QStringLiteral("Small Spot"), QStringLiteral("3"), spotColours()}};
    return table;
}

QString SymbolOf(int style, int colour)
{
    // at() throws std::out_of_range for a position outside the table; -1, the index of an empty
    // selection, turns into a huge size_t and throws too.
    const Style& s = Styles().at(size_t(style));
    if (s.colours.empty())
        return s.word;
    // The colour word comes first: style 3 with colour 1 gives "grnpin", style 8 with colour 5
    // gives "black5".
    return s.colours.at(size_t(colour)).word + s.word;
}

} // namespace trailbook::symbols
