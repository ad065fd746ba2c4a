// The options dialog's logic: every style and colour gives its symbol; Apply, OK and
// Cancel.
#include "MarkerFixture.h"
#include "trailbook/dialogs/OptionsLogic.h"
#include "trailbook/dialogs/SymbolTable.h"

using namespace trailbook;

// Walks the whole symbol table, then drives OptionsLogic over the fixture's commands. load()
// brings the defaults in `state` into the dialog's fields, the choose calls change only those
// fields, and apply() writes them back, so a dialog left without apply() leaves the defaults
// alone. Style and colour are positions in the symbol table throughout.
TEST(SymbolTable, EveryStyleAndColour)
{
    // One row for each style, its symbols in colour order. The first three styles have a single
    // symbol and no colours to choose from.
    const char* expected[]
        = {"redstar",
           "bluestar",
           "cross",
           "redpin grnpin blupin purpin brnpin orgpin magpin lgrpin cynpin grypin whtpin",
           "redball grnball bluball",
           "reddot10 grndot10 bludot10 purdot10 brndot10 orgdot10 magdot10 lgrdot10 cyndot10 grydot10 whtdot10",
           "reddot7 grndot7 bludot7 purdot7 brndot7 orgdot7 magdot7 lgrdot7 cyndot7 grydot7 whtdot7",
           "reddot5 grndot5 bludot5 purdot5 brndot5 orgdot5 magdot5 lgrdot5 cyndot5 grydot5 whtdot5",
           "red5 green5 blue5 purple5 brown5 black5",
           "red4 green4 blue4 purple4 brown4 black4",
           "red3 green3 blue3 purple3 brown3 black3"};
    const auto& styles = symbols::Styles();
    ASSERT_EQ(styles.size(), 11u);
    int pairs = 0;
    for (size_t s = 0; s < styles.size(); ++s) {
        QStringList symbolsOfStyle;
        // A style without colours is still asked for its symbol once, at colour 0.
        const size_t colours = std::max<size_t>(1, styles[s].colours.size());
        for (size_t c = 0; c < colours; ++c)
            symbolsOfStyle << symbols::SymbolOf(int(s), int(c));
        pairs += int(styles[s].colours.size());
        EXPECT_EQ(symbolsOfStyle.join(' '), QString::fromLatin1(expected[s])) << s;
    }
    // Counts only real colours, so the first three styles add nothing: 11 pins, 3 balls, 3 times
    // 11 dots and 3 times 6 plain colours make 65.
    EXPECT_EQ(pairs, 65);
    EXPECT_EQ(styles[4].colours.back().item, QStringLiteral("Blue"));
    EXPECT_EQ(styles[3].colours[7].item, QStringLiteral("Lt.Green"));
}

using OptionsTest = MarkerFixture;

TEST_F(OptionsTest, ApplyWritesDefaultsAndTheNextOpeningShowsThem)
{
    OptionsLogic options(commands);
    options.load();
    EXPECT_EQ(options.SymbolText, QStringLiteral("redstar"));
    EXPECT_FALSE(options.colourListShown);
    // Style 3 is the row of pins and colour 2 its third entry, hence "blupin" below.
    options.chooseStyle(3);
    options.chooseColour(2);
    options.shape = 4;
    options.apply();
    EXPECT_EQ(state.gsDefaultSymbol, QStringLiteral("blupin"));
    EXPECT_EQ(state.gDefaultShape, 4);
    options.load();
    EXPECT_EQ(options.styleIndex, 3);
    EXPECT_EQ(options.colourIndex, 2);
    // add() fills in only the name, so the symbol and shape of the new marker can come only from
    // the defaults just applied.
    add(QStringLiteral("New"));
    EXPECT_EQ(state.gMarkers.at(0).Symbol, QStringLiteral("blupin"));
    EXPECT_EQ(state.gMarkers.at(0).Shape, 4);
}

TEST_F(OptionsTest, StyleChoicesFillTheColourList)
{
    OptionsLogic options(commands);
    options.load();
    options.chooseStyle(10);
    options.chooseColour(4);
    // Colour 4 was valid for style 10, but style 4 has just three colours. Changing style goes
    // back to the first colour, giving "redball" instead of an index past the end.
    options.chooseStyle(4);
    EXPECT_EQ(options.colourItems, (QStringList{"Red", "Green", "Blue"}));
    EXPECT_EQ(options.SymbolText, QStringLiteral("redball"));
    options.chooseStyle(8);
    options.chooseColour(5);
    EXPECT_EQ(options.SymbolText, QStringLiteral("black5"));
    // Colour 5 is still chosen from the style before; a style without colours hides the list and
    // gives its one symbol.
    options.chooseStyle(2);
    EXPECT_FALSE(options.colourListShown);
    EXPECT_EQ(options.SymbolText, QStringLiteral("cross"));
}

TEST_F(OptionsTest, ShowAllChangeRedrawsOnceAndCancelChangesNothing)
{
    // The step stands in for the user's actions while the dialog is open. It never calls apply(),
    // so neither the style nor the show-all change reaches `state`.
    dialogs.optionsSteps.push_back([](OptionsLogic& o) {
        o.chooseStyle(1);
        o.showAll = false; // then Cancel
    });
    OptionsLogic options(commands);
    dialogs.options(nullptr, options);
    EXPECT_TRUE(state.gShowAll);
    EXPECT_EQ(state.gsDefaultSymbol, QStringLiteral("redstar"));

    options.load();
    options.showAll = false;
    options.apply(); // with no markers: no crash, the centre stays
    EXPECT_EQ(maps.redraws, 1);
    // Nothing differs from `state` this time, so the redraw count stays at 1.
    options.apply();
    EXPECT_EQ(maps.redraws, 1);
    // The recording view starts with an empty name, so this also shows that the centre was sent to
    // it.
    EXPECT_EQ(view.name, QStringLiteral("Pittsburgh"));
    EXPECT_EQ(state.gCentreLat, 40.44162);
}
