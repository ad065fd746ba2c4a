// The marker list commands: adding, editing, deleting, the duplicate-name rules, the
// buttons, and the list file commands.
#include <QFile>
#include <QTemporaryDir>

#include "MarkerFixture.h"
#include "markers/MarkerListFile.h"
#include "platform/ui/FileDialogs.h"
#include "trailbook/state/Messages.h"
#include "trailbook/window/MarkerFileCommands.h"

using namespace trailbook;

using MarkerCommandsTest = MarkerFixture;

TEST_F(MarkerCommandsTest, AddStoresANamedMarkerAtTheCentre)
{
    dialogs.markerSteps.push_back(cancel());
    commands.CmdMarkerAdd_Click();
    // An empty name keeps the one the form proposes, here Mark0 again.
    add({});
    EXPECT_EQ(dialogs.markerFormNames, (QStringList{"Mark0", "Mark0"})); // a cancelled add uses no number
    ASSERT_EQ(state.gMarkerCount(), 1);
    const markers::MarkerRecord& m = state.gMarkers.at(0);
    EXPECT_EQ(m.Name, QStringLiteral("Mark0"));
    EXPECT_EQ(m.Latitude, 40.44162);
    EXPECT_EQ(list.selectedRows(), QList<int>{0});
    EXPECT_EQ(view.count, QStringLiteral("1 Marker"));
    EXPECT_EQ(view.name, QStringLiteral("Mark0"));
    EXPECT_EQ(markers::markerfile::Encode(state.gMarkers.records()).size(), 67);
}

TEST_F(MarkerCommandsTest, ListIsSortedArrayKeepsStoringOrder)
{
    for (const char* name : {"C", "a", "B"})
        add(QString::fromLatin1(name));
    // The list ignores case when sorting, while the array keeps the order of adding. A list row is
    // therefore not an array index.
    EXPECT_EQ(list.names(), (QStringList{"a", "B", "C"}));
    EXPECT_EQ(arrayNames(), (QStringList{"C", "a", "B"}));
    EXPECT_EQ(view.count, QStringLiteral("3 Markers"));
    // Counts the markers stored, even though none of them took a proposed name.
    EXPECT_EQ(state.gNameCounter, 3);
}

TEST_F(MarkerCommandsTest, DuplicateNameAnswers)
{
    struct Case
    {
        int answer;
        QStringList names; // array afterwards
        double firstLatitude;
    };
    // Answer 1 replaces the stored marker, so its latitude becomes the 10 typed in the form.
    // Answers 3 and 0 drop the new marker, and the old 40.44162 stays.
    const Case cases[] = {{1, {"Home"}, 10}, {3, {"Home"}, 40.44162}, {0, {"Home"}, 40.44162}};
    for (const Case& c : cases) {
        // The cases share one test body, so each has to start over by hand. The state is assigned
        // in place because the commands go on working with that same object, and the list is
        // emptied separately as it is not part of the state.
        MarkerFixture::SetUp();
        TrailbookState fresh;
        state = fresh;
        list.setNames({});
        add(QStringLiteral("Home"));
        dialogs.dupAnswers = {c.answer};
        dialogs.markerSteps.push_back(okWith(QStringLiteral("Home"), QStringLiteral("10")));
        commands.CmdMarkerAdd_Click();
        EXPECT_EQ(dialogs.dupCounts.back(), 1);
        EXPECT_EQ(arrayNames(), c.names) << c.answer;
        EXPECT_EQ(state.gMarkers.at(0).Latitude, c.firstLatitude) << c.answer;
        EXPECT_EQ(list.count(), 1);
    }
}

TEST_F(MarkerCommandsTest, EditAnswerKeepsTheDialogOpenWithANewName)
{
    add(QStringLiteral("Home"));
    dialogs.dupAnswers = {2};
    // The first step types the taken name; the second accepts whatever the form proposes after
    // answer 2, which is the name with "_NEW" added.
    dialogs.markerSteps = {okWith(QStringLiteral("Home")), okWith()};
    commands.CmdMarkerAdd_Click();
    EXPECT_EQ(dialogs.markerFormNames.back(), QStringLiteral("Home_NEW"));
    EXPECT_EQ(arrayNames(), (QStringList{"Home", "Home_NEW"}));
    // The first "Add Marker" belongs to the add that stored Home. The second add is listed once
    // although it used two steps, since its form stays open across the question.
    EXPECT_EQ(dialogs.shown, (QStringList{"Add Marker", "Add Marker", "Duplicate Marker Name"}));
}

TEST_F(MarkerCommandsTest, EditKeepingTheNameSkipsTheCheckRenamingOntoAnotherAsks)
{
    add(QStringLiteral("A"));
    add(QStringLiteral("B"));
    list.select({0}, 0);
    // The empty name leaves "A" as it was and changes the latitude, so the marker is not taken for
    // a duplicate of itself.
    dialogs.markerSteps = {okWith({}, QStringLiteral("12"))};
    commands.CmdMarkerEdit_Click();
    EXPECT_TRUE(dialogs.dupCounts.empty());
    EXPECT_EQ(state.gMarkers.at(0).Latitude, 12);
    EXPECT_EQ(arrayNames(), (QStringList{"A", "B"}));

    list.select({0}, 0);
    // Renaming A to B meets another marker's name. Answer 3 gives up the edit, so both names stay
    // as they were.
    dialogs.dupAnswers = {3};
    dialogs.markerSteps = {okWith(QStringLiteral("B"))};
    commands.CmdMarkerEdit_Click();
    EXPECT_EQ(dialogs.dupCounts.size(), 1u);
    EXPECT_EQ(arrayNames(), (QStringList{"A", "B"}));
}

TEST_F(MarkerCommandsTest, CancelledEditDoesNotSpareTheNextAddTheCheck)
{
    add(QStringLiteral("A"));
    list.select({0}, 0);
    dialogs.markerSteps = {cancel()};
    commands.CmdMarkerEdit_Click(); // leaves the original name behind
    dialogs.dupAnswers = {3};
    // The typed name equals the original name left by the cancelled edit. If the add compared
    // against that leftover, it would skip the question and store a second "A".
    dialogs.markerSteps = {okWith(QStringLiteral("A"))};
    commands.CmdMarkerAdd_Click();
    EXPECT_EQ(dialogs.dupCounts.size(), 1u);
    EXPECT_EQ(state.gMarkerCount(), 1);
}

TEST_F(MarkerCommandsTest, EditActsOnTheSelectedEntryNotTheFocusedOne)
{
    add(QStringLiteral("A"));
    add(QStringLiteral("B"));
    list.select({1}, 0); // B selected, focus left on A
    // Cancelling is enough, since the name the form opened with tells which entry was taken.
    dialogs.markerSteps = {cancel()};
    commands.CmdMarkerEdit_Click();
    EXPECT_EQ(dialogs.markerFormNames.back(), QStringLiteral("B"));
}

TEST_F(MarkerCommandsTest, PhotoNameIsProposedForTheFirstNewMarkerOnly)
{
    state.gsImageName = state.gsCentreName = QStringLiteral("img.jpg");
    // Marks the photo's name as still free. The first add takes it, and the next one falls back to
    // the counter, which already stands at 1, hence Mark1.
    state.gCentreNameUsed = false;
    add({});
    EXPECT_EQ(arrayNames(), QStringList{"img.jpg"});
    add({});
    EXPECT_EQ(dialogs.markerFormNames.back(), QStringLiteral("Mark1"));

    state.gCentreNameUsed = false; // an edit never takes the photo's name
    list.select({0}, 0);
    dialogs.markerSteps = {cancel()};
    commands.CmdMarkerEdit_Click();
    EXPECT_EQ(dialogs.markerFormNames.back(), QStringLiteral("img.jpg"));
    list.select({1}, 1);
    commands.CmdMarkerEdit_Click();
    EXPECT_EQ(dialogs.markerFormNames.back(), QStringLiteral("Mark1"));
}

TEST_F(MarkerCommandsTest, DeleteOneAndManyAskOnceAndRedrawOnce)
{
    for (const char* name : {"C", "A", "B", "D"})
        add(QString::fromLatin1(name));
    // Row 3 of the sorted list A, B, C, D is D. It was also added last and so is the centre, whose
    // name must turn to NONE once D is gone.
    list.select({3}, 3);
    boxes.answers = {QMessageBox::Ok};
    commands.CmdMarkerDelete_Click();
    EXPECT_EQ(boxes.texts.back(), QStringLiteral("Do you want to delete marker \n\rD ?"));
    EXPECT_EQ(view.name, QStringLiteral("NONE")); // D was the centre
    EXPECT_EQ(arrayNames(), (QStringList{"C", "A", "B"}));

    // Cleared so that the count below covers the group deletion alone: three markers removed, one
    // redraw.
    maps.redraws = 0;
    // Rows 0 to 2 are A, B and C, while the array holds them as C, A, B. Removing one shifts those
    // after it, so the deletion has to find each marker anew.
    list.select({0, 1, 2}, 2);
    boxes.answers = {QMessageBox::Ok};
    commands.CmdMarkerDelete_Click();
    EXPECT_EQ(boxes.texts.back(), QStringLiteral("Do you want to delete the \n\r3 seleced markers?\n\r"));
    EXPECT_EQ(boxes.titles.back(), QStringLiteral("Delete Marker"));
    EXPECT_EQ(state.gMarkerCount(), 0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(maps.redraws, 1);
    EXPECT_EQ(view.count, QStringLiteral("0 Markers"));
    EXPECT_EQ(view.buttons, MarkerButtons{});
}

TEST_F(MarkerCommandsTest, DeletingANameTheArrayLacksChangesNothing)
{
    add(QStringLiteral("A"));
    // The marker to delete is looked up by the pending record's name. With no match, the array,
    // the list and the current index must all stay as they are.
    state.gPendingMarker.Name = QStringLiteral("ghost");
    commands.DeleteMarker();
    EXPECT_EQ(state.gMarkerCount(), 1);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(state.gCurrentIndex, 0);
}

TEST_F(MarkerCommandsTest, EmptyListLeavesTheCentreAlone)
{
    // With no entry to act on, neither command may overwrite the starting centre.
    commands.ListMarkers_DblClick();
    commands.SetCentreFromCurrentMarker();
    EXPECT_EQ(view.name, QStringLiteral("Pittsburgh"));
    EXPECT_EQ(state.gCentreLat, 40.44162);
}

TEST_F(MarkerCommandsTest, ButtonsFollowTheSelection)
{
    commands.UpdateMarkerButtons();
    // A default MarkerButtons has all its flags off, the state expected of an empty list.
    EXPECT_EQ(view.buttons, MarkerButtons{});
    add(QStringLiteral("A"));
    add(QStringLiteral("B"));
    list.select({1}, 1);
    commands.UpdateMarkerButtons();
    EXPECT_EQ(view.buttons, (MarkerButtons{true, true, true, true, true, true}));
    list.select({0, 1}, 1);
    commands.UpdateMarkerButtons();
    // With two rows selected the second and fourth flags go off and the other four stay on.
    EXPECT_EQ(view.buttons, (MarkerButtons{true, false, true, false, true, true}));
}

TEST_F(MarkerCommandsTest, AFullListTakesNoFurtherMarker)
{
    // Fills the array directly up to the cap and leaves the list empty, so the refusal must come
    // from the array's count. It comes before the form opens: no dialog is shown, just the
    // message.
    state.gMarkers.assign(std::vector<markers::MarkerRecord>(size_t(markers::kMaxMarkers)));
    commands.CmdMarkerAdd_Click();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(boxes.texts, QStringList{messages::ListFull()});
}

class MarkerFileCommandsTest : public MarkerFixture
{
protected:
    QTemporaryDir dir;
    platform::ScriptedFileDialogs files;
    MarkerFileCommands fileCommands{commands};

    // Puts the bytes in the test's directory and returns the path. The file is closed as the
    // function returns, so the bytes are on disk before a command reads them.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};

TEST_F(MarkerFileCommandsTest, SaveProposesANameFromTheCentre)
{
    // The ending of a photo name is dropped whatever its case, a name such as "a.b" is kept whole,
    // and a slash becomes a dash because it would otherwise split the path.
    const std::pair<const char*, const char*> cases[] = {{"Pittsburgh", "Pittsburgh.txt"},
                                                         {"IMG_0001.JPG", "IMG_0001.txt"},
                                                         {"photo.jpeg", "photo..txt"},
                                                         {"a.b", "a.b.txt"},
                                                         {"N/S Peak", "N-S Peak.txt"}};
    for (const auto& [centre, proposed] : cases)
        EXPECT_EQ(ProposedListName(QString::fromUtf8(centre)), QString::fromUtf8(proposed));
    // Ends in a slash because the proposed name is joined straight onto it.
    state.gsDefaultFolder = dir.path() + QLatin1Char('/');
    add({});
    // The answer differs from the proposal Mark0.txt, which shows that the file is written where
    // the user chose.
    files.answers = {dir.filePath(QStringLiteral("out.txt"))};
    fileCommands.CmdSaveList_Click();
    EXPECT_EQ(files.requests, QStringList{"save||" + dir.filePath("Mark0.txt") + "|" + kMarkerListFilter});
    QFile saved(dir.filePath(QStringLiteral("out.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), markers::markerfile::Encode(state.gMarkers.records()));
}

TEST_F(MarkerFileCommandsTest, OpenReplacesTheListAfterTheQuestion)
{
    for (const char* name : {"C", "A", "B"})
        add(QString::fromLatin1(name));
    files.answers = {dir.filePath(QStringLiteral("list.txt"))};
    ASSERT_TRUE(markers::markerfile::Save(files.answers.front(), state.gMarkers.records()));
    boxes.answers = {QMessageBox::No};
    fileCommands.CmdLoadList_Click();
    EXPECT_EQ(boxes.texts.back(), messages::kLoadQuestion);
    EXPECT_EQ(state.gMarkerCount(), 3); // No changed nothing
    // The file answer is still unused, so the question is asked before the file dialog opens.
    EXPECT_EQ(files.answers.size(), 1u);

    // D is not in the saved file, so its absence afterwards shows that the load replaces the list
    // and does not add to it.
    add(QStringLiteral("D"));
    boxes.answers = {QMessageBox::Yes};
    fileCommands.CmdLoadList_Click();
    EXPECT_EQ(arrayNames(), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(list.names(), (QStringList{"A", "B", "C"}));
    // The counter restarts at the number of records loaded; it had reached 4 with D.
    EXPECT_EQ(state.gNameCounter, 3);
    EXPECT_EQ(list.selectedRows(), QList<int>{1}); // "B", the last record, at its sorted row
}

TEST_F(MarkerFileCommandsTest, DamagedFileLoadsItsCompleteRecordsQuietly)
{
    const QByteArray one
        = markers::markerfile::Encode({markers::MarkerRecord{QStringLiteral("X"), 1, 2, 0, {}, 1, 255, {}, true, 0}});
    // One whole record followed by the first 20 bytes of a second. The whole one is kept and the
    // piece is dropped without a message.
    files.answers = {write(QStringLiteral("cut.txt"), one + one.left(20))};
    maps.redraws = 0;
    fileCommands.CmdLoadList_Click();
    EXPECT_EQ(state.gMarkerCount(), 1);
    EXPECT_EQ(view.name, QStringLiteral("X"));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(maps.redraws, 0); // a failed load draws nothing

    files.answers = {write(QStringLiteral("empty.txt"), {})};
    // The list now holds a marker, so this load asks first. The one above began with an empty list
    // and needed no answer.
    boxes.answers = {QMessageBox::Yes};
    fileCommands.CmdLoadList_Click();
    EXPECT_EQ(state.gMarkerCount(), 0);
    EXPECT_EQ(view.name, QStringLiteral("X")); // the centre stays where it was
}

TEST_F(MarkerFileCommandsTest, OverlongFileLoadsTheCapWithAMessage)
{
    const QByteArray one
        = markers::markerfile::Encode({markers::MarkerRecord{QStringLiteral("X"), 1, 2, 0, {}, 1, 255, {}, true, 0}});
    // 32768 equal records, one more than the cap of 32767.
    const QString path = write(QStringLiteral("long.txt"), one.repeated(markers::kMaxMarkers + 1));
    files.answers = {path};
    fileCommands.CmdLoadList_Click();
    EXPECT_EQ(state.gMarkerCount(), markers::kMaxMarkers);
    EXPECT_EQ(boxes.texts, QStringList{messages::FileTooLong(path)});
    // The records in the file are identical copies, so an Index of 32766 on the last one must have
    // been set from its position during the load.
    EXPECT_EQ(state.gMarkers.at(markers::kMaxMarkers - 1).Index, markers::kMaxMarkers - 1);
}
