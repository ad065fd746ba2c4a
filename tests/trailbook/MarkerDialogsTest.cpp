// The marker dialogs' logic: the form's fields and checks, the duplicate texts, the
// marker choice.
#include "MarkerFixture.h"
#include "support/CommaLocale.h"
#include "trailbook/dialogs/SmallDialogs.h"
#include "trailbook/state/Messages.h"

using namespace trailbook;

using MarkerFormTest = MarkerFixture;

// Runs the dialogs' logic directly, with no parent window. A MarkerFormLogic built over the
// fixture's commands turns the current record in `state` into text fields, and its ok() turns
// fields back into a record or refuses them with a message and a field to focus. The duplicate
// texts depend only on a count, and the marker choice only on what was clicked before select().
TEST_F(MarkerFormTest, FillShowsTheRecordAndBlanksLatitudesAbove180)
{
    // Both coordinates are out of range, but only the latitude is blanked: 200 is above 180 and
    // gives an empty field, while the longitude still shows as -200.
    state.gCurrentMarker = {QStringLiteral("N"), 200, -200, -65, QStringLiteral("c"), 3, 0xFF00, {}, true, 4};
    state.gMarkerDialogMode = 4;
    MarkerFormLogic form(commands);
    const MarkerFields f = form.FillMarkerForm();
    EXPECT_EQ(f.name, QStringLiteral("N"));
    EXPECT_EQ(f.latitude, QString());
    EXPECT_EQ(f.longitude, QStringLiteral("-200"));
    EXPECT_EQ(f.altitude, QStringLiteral("-65"));
    EXPECT_EQ(f.shape, 3);
    EXPECT_EQ(f.colour, 0xFF00);
    EXPECT_EQ(MarkerShapeItems().at(2), QStringLiteral("2- Big Circle"));
}

TEST_F(MarkerFormTest, OkChecksInOrderAndKeepsTheDialogOpen)
{
    struct Case
    {
        MarkerFields fields;
        MarkerFormLogic::Field focus;
        QString message;
    };
    // Each row has one bad field. An altitude of 1.5e10 is a number and is still refused, and an
    // empty altitude is refused rather than read as 0.
    const Case cases[] = {
        {{"A", "91", "0", "0", {}}, MarkerFormLogic::Field::Latitude, messages::kBadLatitude},
        {{"A", "1", "x", "0", {}}, MarkerFormLogic::Field::Longitude, messages::kBadLongitude},
        {{"A", "1", "2", "1.5e10", {}}, MarkerFormLogic::Field::Altitude, messages::kBadAltitude},
        {{"A", "1", "2", "", {}}, MarkerFormLogic::Field::Altitude, messages::kBadAltitude},
        {{"", "1", "2", "0", {}}, MarkerFormLogic::Field::Name, messages::kNoMarkerName},
    };
    // With this mode an accepted form adds a record, which is why the last check finds one at
    // index 0 after five refusals added none.
    state.gMarkerDialogMode = -3;
    for (const Case& c : cases) {
        MarkerFormLogic form(commands);
        const auto outcome = form.ok(c.fields, nullptr);
        EXPECT_FALSE(outcome.close);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(boxes.texts.back(), c.message);
    }
    EXPECT_EQ(state.gMarkerCount(), 0);
    MarkerFormLogic form(commands);
    EXPECT_TRUE(form.ok({" ", "1", "2", "2.5", {}}, nullptr).close); // blanks are a name; fractions round
    // 2.5 ends as 2, so a change to rounding halves up would give 3 and fail here.
    EXPECT_EQ(state.gMarkers.at(0).Altitude, 2);
}

TEST_F(MarkerFormTest, CommaLocaleIsReadAndShownButTheFileKeepsPeriods)
{
    CommaLocale comma;
    ASSERT_TRUE(comma.active());
    // The fixture's own commands use the C locale, so a second set is built over the same state
    // and list. QLocale() takes the default locale at this moment, so `comma` has to exist first.
    MarkerCommands german(MarkerParts{state, list, view, maps, dialogs, boxes, nullptr, QLocale()});
    dialogs.markerSteps = {[](MarkerFields& f) {
        EXPECT_EQ(f.latitude, QStringLiteral("40,44162"));
        f.latitude = QStringLiteral("40,5");
        return true;
    }};
    german.CmdMarkerAdd_Click();
    ASSERT_EQ(state.gMarkerCount(), 1);
    EXPECT_EQ(state.gMarkers.at(0).Latitude, 40.5);
}

TEST(DupNames, TextsForOneAndMany)
{
    // One duplicate has its own singular wording; 12 puts the number into the plural text. The
    // line breaks are "\n\r" in that order, and the comparison is exact.
    const DupNamesTexts one = DupNamesTextsFor(1);
    EXPECT_EQ(one.label, QStringLiteral("There is 1 duplicate marker name found!"));
    EXPECT_EQ(one.overwrite, QStringLiteral("Overwrite\n\rExisting\n\rMarker"));
    EXPECT_EQ(one.edit, QStringLiteral("Edit\n\rMarker\n\rName"));
    const DupNamesTexts many = DupNamesTextsFor(12);
    EXPECT_EQ(many.label, QStringLiteral("There are 12 duplicate marker names found!"));
    EXPECT_EQ(many.overwrite, QStringLiteral("Overwrite\n\rAll\n\rMarkers"));
    EXPECT_EQ(many.edit, QStringLiteral("Edit\n\rAll\n\rNames"));
}

TEST(MultiMarkers, SelectNeedsAChoice)
{
    // The logic is never handed these boxes, yet its message lands in them, so they must be alive
    // before select() is called.
    platform::ScriptedMessageBoxes boxes;
    MultiMarkersLogic logic;
    EXPECT_FALSE(logic.select(nullptr));
    EXPECT_EQ(boxes.texts, QStringList{"Please select a marker from the list, \r\nor click the 'Add Marker' button."});
    logic.clicked(QStringLiteral("Home"));
    EXPECT_TRUE(logic.selectEnabled);
    EXPECT_TRUE(logic.select(nullptr));
    EXPECT_EQ(logic.choice, QStringLiteral("Home"));
}
