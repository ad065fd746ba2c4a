/*
 * Drives ScriptedMessageBoxes through messageBoxes(), which returns the scripted object for as
 * long as it lives. Boxes shown are logged in parallel lists of titles, texts and icons, so one
 * index describes one box. Questions draw on the answers list.
 */
#include <gtest/gtest.h>

#include "platform/ui/MessageBoxes.h"

using namespace platform;

namespace {

TEST(ScriptedMessageBoxes, RecordsBoxesAndAnswersFromTheScriptThenAsAClosedBox)
{
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(&messageBoxes(), &boxes);
    boxes.answers = {QMessageBox::Yes};
    // A notice takes nothing from the script, so the single Yes is still there for the question
    // that follows.
    messageBoxes().inform(nullptr, "Lumora Explorer", "Browsing Directory Canceled.");
    EXPECT_EQ(messageBoxes().ask(nullptr, "Confirm File Delete", "Delete Files?", QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No),
              QMessageBox::Yes);
    // The script is used up: a closed box answers with its way out.
    EXPECT_EQ(messageBoxes().ask(nullptr, "T", "Q", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
              QMessageBox::No);
    // The default button plays no part: Ok is the default here and Cancel comes back, just as No
    // did above with Yes as default.
    EXPECT_EQ(messageBoxes().ask(nullptr, "T", "Q", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok),
              QMessageBox::Cancel);
    EXPECT_EQ(boxes.titles, (QStringList{"Lumora Explorer", "Confirm File Delete", "T", "T"}));
    // Index 0 is the notice, so the first question is at 1.
    EXPECT_EQ(boxes.texts.at(1), "Delete Files?");
    EXPECT_EQ(boxes.icons,
              (QList<BoxIcon>{BoxIcon::Information, BoxIcon::Question, BoxIcon::Question, BoxIcon::Question}));
}

TEST(ScriptedMessageBoxes, RecordsTheIconOfEveryNotice)
{
    ScriptedMessageBoxes boxes;
    const QList<BoxIcon> kinds{BoxIcon::None, BoxIcon::Information, BoxIcon::Critical, BoxIcon::Exclamation,
                               BoxIcon::Question};
    for (BoxIcon kind : kinds)
        messageBoxes().inform(nullptr, "Status", "Text", kind);
    EXPECT_EQ(boxes.icons, kinds);
    EXPECT_EQ(boxes.titles.size(), kinds.size());
}

TEST(ScriptedMessageBoxes, RestoresTheRealBoxesWhenGone)
{
    MessageBoxes* scripted = nullptr;
    {
        ScriptedMessageBoxes boxes;
        scripted = &boxes;
        EXPECT_EQ(&messageBoxes(), scripted);
    }
    EXPECT_NE(&messageBoxes(), scripted);
}

} // namespace
