/*
 * Checks that a ScriptedColourChooser is the one colourChooser() returns while it lives, that it
 * notes each starting colour, and that it gives an invalid colour, meaning cancel, once its
 * answers run out.
 */
#include <gtest/gtest.h>

#include "platform/ui/ColourChooser.h"

using namespace platform;

TEST(ScriptedColourChooser, RecordsTheStartingColourAnswersThenCancelsAndGoes)
{
    ColourChooser* scripted = nullptr;
    {
        ScriptedColourChooser chooser;
        scripted = &chooser;
        EXPECT_EQ(&colourChooser(), &chooser);
        chooser.answers = {QColor(0, 128, 255)};
        EXPECT_EQ(colourChooser().chooseColour(nullptr, Qt::red), QColor(0, 128, 255));
        EXPECT_FALSE(colourChooser().chooseColour(nullptr, QColor(1, 2, 3)).isValid());
        EXPECT_EQ(chooser.requests, (QStringList{"#ff0000", "#010203"}));
    }
    EXPECT_NE(&colourChooser(), scripted);
}
