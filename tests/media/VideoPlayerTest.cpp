/*
 * Checks a media player window and the free functions behind its menus, clock and picture size.
 * The logic tests call those functions with plain values, two tests open the window over a
 * GStreamer control with real files, and the fixture tests drive it through a fake control. The
 * fake's fields set what the window reads, and its call list records what the window asked for.
 * The window receives ownership of the fake, so the fixture's raw pointer is good while the window
 * lives. Message boxes and file dialogs are scripted: their answers are queued before the action
 * that needs them.
 */
#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include "ClipFolder.h"
#include "media/common/NameFilters.h"
#include "media/player/SelectionSlider.h"
#include "media/player/VideoPlayerLogic.h"
#include "media/player/frmVideoPlayer.h"
#include "platform/media/play/FakePlayControl.h"
#include "platform/media/play/GstPlayControl.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

using namespace media;
using namespace platform::media;

TEST(VideoPlayerLogic, FormatPlayTimeRoundsHalfToEven)
{
    // A tie goes to the even second: 0.5 gives 0 and 1.5 gives 2. Rounding comes before the split
    // into fields, so 3599.6 turns into 3600 and reads 01:00:00, not 00:59:60. Hours do not wrap
    // at a day: 360000 seconds read 100:00:00.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"},    {90.2, "00:01:30"},   {3725, "01:02:05"}, {360000, "100:00:00"}, {59.5, "00:01:00"},
        {89.5, "00:01:30"}, {3599.6, "01:00:00"}, {0.5, "00:00:00"},  {1.5, "00:00:02"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(player::FormatPlayTime(seconds), QLatin1String(text)) << seconds;
}

TEST(VideoPlayerLogic, MenuTablesFollowStateVolumeAndVideo)
{
    // Stop and full screen follow different rules: in state 1 a video may go full screen although
    // there is nothing to stop, so one flag could not serve both.
    struct Case
    {
        int state;
        bool playPause, stop, fullScreen;
    } cases[] = {{0, false, false, false},
                 {1, true, false, true},
                 {2, true, true, true},
                 {3, true, true, true},
                 {7, false, false, false}};
    for (const Case& c : cases) {
        const player::ControlMenu menu = player::ControlMenuFor(c.state, 1, -50, false);
        EXPECT_EQ(menu.playPause, c.playPause) << c.state;
        EXPECT_EQ(menu.stop, c.stop) << c.state;
        EXPECT_EQ(player::FullScreenEnabled(true, c.state), c.fullScreen) << c.state;
        // Without a video, full screen stays off in each state of the table.
        EXPECT_FALSE(player::FullScreenEnabled(false, c.state));
    }
    // Volume runs from -4000 to 0. At 0 the up item is off while down stays on, and at -4000 down
    // is off.
    EXPECT_FALSE(player::ControlMenuFor(1, 0, 0, true).volumeUp);
    EXPECT_TRUE(player::ControlMenuFor(1, 0, 0, true).volumeDown);
    EXPECT_TRUE(player::ControlMenuFor(1, 0, 0, true).repeatChecked);
    EXPECT_FALSE(player::ControlMenuFor(1, 0, -4000, true).volumeDown);
    EXPECT_EQ(player::SteppedVolume(-50, +1), 0);
    EXPECT_EQ(player::SteppedVolume(-3950, -1), -4000);
    // A selection whose end lies before its start has length 0, not 2000 - 5000 = -3000.
    EXPECT_EQ(player::SelectionLength(5000, 2000), 0);
    EXPECT_EQ(player::SelectionLength(2000, 5000), 3000);
}

TEST(VideoPlayerLogic, VideoAreaIsThePictureOrTheLargestThatFitsTheScreen)
{
    const struct
    {
        // The chrome is taken off the available size before scaling, and the shape is kept. For
        // 1600x1200 the room is 1024 - 24 = 1000 by 768 - 168 = 600, so the height decides and the
        // width becomes 800. For 1920x800 the width decides: 800 * 1000 / 1920 = 416.7, cut down
        // to 416.
        QSize video, chrome, available, area;
    } cases[] = {
        {{320, 240}, {20, 150}, {1024, 768}, {320, 240}},   // room: its own size
        {{1600, 1200}, {24, 168}, {1024, 768}, {800, 600}}, // too tall: scaled to the height left
        {{1920, 800}, {24, 168}, {1024, 768}, {1000, 416}}, // too wide: scaled to the width left
        {{0, 0}, {24, 168}, {1024, 768}, {}},               // sound only
        {{640, 480}, {24, 168}, {664, 648}, {640, 480}},    // exactly fits
    };
    for (const auto& c : cases)
        EXPECT_EQ(player::VideoAreaSize(c.video, c.chrome, c.available), c.area) << c.video.width();
    const QRect screen(0, 0, 1024, 768);
    // The rectangle is moved, not shrunk. A right edge at 600 + 700 = 1300 goes back to x = 1024 -
    // 700 = 324, and the bottom likewise to y = 768 - 400 = 368. When it is larger than the screen
    // the top left corner wins, so 1200x900 lands at 0,0.
    EXPECT_EQ(player::PlacedInside(QRect(600, 500, 700, 400), screen), QPoint(324, 368));
    EXPECT_EQ(player::PlacedInside(QRect(-50, 10, 300, 200), screen), QPoint(0, 10));
    EXPECT_EQ(player::PlacedInside(QRect(100, 100, 1200, 900), screen), QPoint(0, 0));
}

// The window opened on a real video shows the picture at its own size when the screen has
// room, and at the largest size of its shape that keeps the window on the screen when not.
TEST(VideoPlayerRealWindow, TheVideoAreaFitsThePictureWithinTheScreen)
{
    ClipFolder& clips = ClipFolder::instance();
    ASSERT_TRUE(clips.ready);
    QTemporaryDir dir;
    const QString large = dir.filePath("large.avi");
    ASSERT_TRUE(mediaclips::ffmpeg(
        {"-f", "lavfi", "-i", "testsrc=size=1600x1200:rate=5:duration=1", "-c:v", "mjpeg", "-q:v", "10", large}));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // On a taller screen the large clip could fit at its own size, and the checks on scaling below
    // would prove nothing.
    ASSERT_LT(available.height(), 1200) << "the screen must be smaller than the large clip";
    for (const QString& path : {clips.avi, large}) {
        SCOPED_TRACE(path.toStdString());
        auto owned = std::make_unique<GstPlayControl>(GstPlayControl::Options{"fakesink"});
        // Taken before the move, because owned is empty once the window has the control.
        GstPlayControl* control = owned.get();
        frmVideoPlayer window(std::move(owned));
        // The window lives on the stack, so closing it must not delete it.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.Form_Load(path);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Frames arrive some time after Form_Load returns, and the picture rectangle means
        // something only once one has been shown.
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->surface()->framesShown() > 0; }, 10000));
        const QRect picture = control->surface()->pictureRect();
        const QSize area = control->surface()->size();
        if (path == clips.avi) {
            EXPECT_EQ(picture.size(), QSize(320, 240));
            // The area's width is left out, so the window may be wider than the picture.
            EXPECT_EQ(area.height(), 240);
        } else {
            EXPECT_TRUE(available.contains(window.frameGeometry()));
            // 1600x1200 is 4:3, and the tolerance allows for whole pixels. The next check wants
            // the picture to touch the area in at least one direction, so that it is not scaled
            // smaller than needed.
            EXPECT_NEAR(double(picture.width()) / picture.height(), 4.0 / 3.0, 0.01);
            EXPECT_TRUE(picture.height() == area.height() || picture.width() == area.width());
            EXPECT_GT(picture.height(), available.height() / 2) << "the picture takes the room the screen leaves";
        }
    }
}

// A file the real control refuses is reported in words a user can act on (the decoders'
// reason goes under them); the window stays without media.
TEST(VideoPlayerRealWindow, ARefusedFileIsReportedAsNotPlayable)
{
    ClipFolder& clips = ClipFolder::instance();
    ASSERT_TRUE(clips.ready);
    // Declared before the window, so it is in place when Form_Load reports the refusal and is
    // destroyed after the window.
    platform::ScriptedMessageBoxes boxes;
    frmVideoPlayer window(std::make_unique<GstPlayControl>(GstPlayControl::Options{"fakesink"}));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.Form_Load(clips.textAvi);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().startsWith("The file is not a playable media file."))
        << boxes.texts.first().toStdString();
    EXPECT_EQ(boxes.titles.first(), "Lumora Explorer");
    EXPECT_EQ(window.ltmmPlay().playState(), kStateNone);
}

// Loads nothing by itself: each test calls Form_Load with the name it needs. boxes and files are
// built before the constructor body creates the window, and the destructor deletes the window
// before they go, so the scripted dialogs cover its whole life.
class VideoPlayerWindow : public ::testing::Test
{
protected:
    VideoPlayerWindow()
    {
        auto owned = std::make_unique<FakePlayControl>();
        fake = owned.get();
        // Set before the window exists and away from zero, so the load test can tell values read
        // from the control from a slider's default.
        fake->volumeValue = -1200;
        fake->balanceValue = 2500;
        window = new frmVideoPlayer(std::move(owned));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    ~VideoPlayerWindow() override { delete window; }

    QToolButton* button(const char* name) { return window->findChild<QToolButton*>(name); }
    QAction* action(const char* name) { return window->actionNamed(QLatin1String(name)); }

    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    FakePlayControl* fake;
    frmVideoPlayer* window;
};

TEST_F(VideoPlayerWindow, LoadTakesSlidersAndAMediaFileOnlyAndStartsNothing)
{
    window->Form_Load("/photos/holiday.jpg");
    EXPECT_EQ(window->windowTitle(), "Kestrane Software               Media Player");
    EXPECT_EQ(window->findChild<QSlider*>("sldVolume")->value(), -1200);
    EXPECT_EQ(window->findChild<QSlider*>("sldBalance")->value(), 2500);
    // The list is compared whole, so a source call for the .jpg, or a request to play, would fail
    // here.
    EXPECT_EQ(fake->calls, QStringList{"autostart 2"});
    EXPECT_FALSE(button("cmdPlay")->isEnabled());

    fake->calls.clear();
    // The fake has to carry length and picture size before the load, as the panel and HasVideo are
    // checked straight after it. The upper-case .AVI shows that the extension is matched without
    // regard to case.
    fake->lengthSeconds = 3725;
    fake->video = QSize(320, 240);
    window->Form_Load("/films/clip.AVI");
    EXPECT_EQ(fake->calls, (QStringList{"autostart 2", "source /films/clip.AVI"}));
    EXPECT_TRUE(button("cmdPlay")->isEnabled());
    EXPECT_FALSE(button("cmdPause")->isEnabled());
    EXPECT_EQ(window->panelText(3), "01:02:05");
    EXPECT_TRUE(window->HasVideo());
}

TEST_F(VideoPlayerWindow, StatesSetTheButtonsAndPanels)
{
    window->Form_Load("");
    // Set ahead of the state change, because the buttons are read right after it with no other
    // event in between.
    fake->capabilities = 1 | 4;
    fake->enterState(kStateRunning);
    EXPECT_FALSE(button("cmdPlay")->isEnabled());
    EXPECT_TRUE(button("cmdPause")->isEnabled());
    EXPECT_TRUE(button("cmdEnd")->isEnabled());
    EXPECT_FALSE(button("cmdStart")->isEnabled());
    EXPECT_TRUE(button("cmdNext")->isEnabled());
    EXPECT_FALSE(button("cmdPrev")->isEnabled());
    fake->enterState(kStateNone);
    EXPECT_FALSE(button("cmdSelStart")->isEnabled());
    EXPECT_EQ(window->panelText(2), "");
    // A failing read of the video must count as no video, and the state change still has to go
    // through.
    fake->videoReadFails = true;
    fake->enterState(kStateStopped);
    EXPECT_FALSE(window->HasVideo());
    // The end, 1000, lies before the start, 6000. The slider keeps the start and gets length 0,
    // the same rule as SelectionLength.
    emit fake->selectionChanged(6000, 1000);
    auto* position = window->findChild<SelectionSlider*>("sldPosition");
    EXPECT_EQ(position->selectionStart(), 6000);
    EXPECT_EQ(position->selectionLength(), 0);
}

TEST_F(VideoPlayerWindow, MenusRepeatMuteAndVolumeAgreeWithTheControl)
{
    window->Form_Load("");
    // The items are refreshed when the menu is about to show, so the test sends that signal
    // instead of opening the menu.
    emit window->menuNamed("mnuControl")->aboutToShow();
    EXPECT_FALSE(action("cmdControlPlay")->isEnabled());
    fake->volumeValue = 0;
    fake->enterState(kStatePaused);
    emit window->menuNamed("mnuControl")->aboutToShow();
    EXPECT_TRUE(action("cmdControlStop")->isEnabled());
    EXPECT_FALSE(action("cmdControlVolumeUp")->isEnabled());
    emit window->menuNamed("mnuControl")->aboutToHide();

    // Repeat is on at setting 0 and off at 1, the reverse of a flag. The check box follows at
    // once, while the context item's mark is checked after the menu's refresh.
    action("cmdControlRepeat")->trigger();
    EXPECT_EQ(fake->repeatSetting, 0);
    EXPECT_TRUE(window->findChild<QCheckBox*>("cmdRepeat")->isChecked());
    emit window->menuNamed("mnuControl")->aboutToShow();
    EXPECT_TRUE(action("cmdContextRepeat")->isChecked());
    emit window->menuNamed("mnuControl")->aboutToHide();
    action("cmdContextRepeat")->trigger();
    EXPECT_EQ(fake->repeatSetting, 1);
    EXPECT_FALSE(window->findChild<QCheckBox*>("cmdRepeat")->isChecked());

    action("cmdControlVolumeMute")->trigger();
    EXPECT_TRUE(fake->muted);
    EXPECT_TRUE(window->findChild<QCheckBox*>("cmdMute")->isChecked());

    window->findChild<QSlider*>("sldVolume")->setValue(-50);
    EXPECT_EQ(fake->volumeValue, -50);
    action("cmdControlVolumeUp")->trigger();
    EXPECT_EQ(fake->volumeValue, 0) << "a step past the top stays on the slider's range";

    fake->calls.clear();
    // The control was left paused, so the first trigger runs it; the second finds it running and
    // pauses it. One action serves for both.
    action("cmdControlPlay")->trigger();
    action("cmdControlPlay")->trigger();
    EXPECT_EQ(fake->calls, (QStringList{"run", "pause"}));
}

TEST_F(VideoPlayerWindow, EscLeavesFullScreenOnlyWhenFullScreen)
{
    window->Form_Load("");
    // The key travels by reference, so the handler can swallow it by setting it to 0. 27 is Esc,
    // and outside full screen it must come back unchanged.
    int key = 27;
    emit fake->keyDown(key, 0);
    EXPECT_EQ(key, 27);
    fake->fullScreenShown = true;
    emit fake->keyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(fake->fullScreenShown);
}

TEST_F(VideoPlayerWindow, RightClickSetsTheContextItems)
{
    window->Form_Load("");
    // Button 2 is the right one. With no media loaded the playing items are off, while Open and
    // Exit stay available.
    emit fake->mouseDown(2, 0, 10, 10);
    EXPECT_FALSE(action("cmdContextPlay")->isEnabled());
    EXPECT_FALSE(action("cmdContextStop")->isEnabled());
    EXPECT_FALSE(action("cmdContextFullScreen")->isEnabled());
    EXPECT_TRUE(action("cmdContextOpen")->isEnabled());
    EXPECT_TRUE(action("cmdContextExit")->isEnabled());
    window->menuNamed("mnuContext")->hide();
}

TEST_F(VideoPlayerWindow, OpenAndDropStopFirstAndARefusalIsReported)
{
    window->Form_Load("");
    // The empty name stands for a cancelled dialog. Playback is stopped regardless of the answer,
    // so stop is the last call although no file was chosen.
    files.answers = {QString(), QString("/films/notes.avi")};
    action("cmdFileOpen")->trigger();
    EXPECT_EQ(fake->calls.last(), "stop");
    EXPECT_EQ(files.requests.first(),
              "open|||Media Files (*.mpg;*.avi;*.mov;*.wav;*.mp2;*.mp3) (*.mpg *.avi *.mov *.wav *.mp2 *.mp3)");
    fake->failing = "source";
    action("cmdFileOpen")->trigger();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.first(), fake->failText);
    EXPECT_EQ(boxes.titles.first(), "Lumora Explorer");

    fake->failing.clear();
    fake->calls.clear();
    QMimeData text;
    text.setText("not a file");
    // A drop stops playback even when it holds no file, so plain text ends the current playback
    // and opens nothing.
    window->dropData(&text);
    EXPECT_EQ(fake->calls, QStringList{"stop"});
    QMimeData two;
    // Of several files the first is taken. Its extension is not filtered as in Form_Load, so
    // one.txt goes to the control.
    two.setUrls({QUrl::fromLocalFile("/a/one.txt"), QUrl::fromLocalFile("/a/two.avi")});
    window->dropData(&two);
    EXPECT_EQ(fake->calls.last(), "source /a/one.txt");
}

TEST_F(VideoPlayerWindow, ControlErrorsNeverEndTheProgram)
{
    window->Form_Load("/films/clip.avi");
    // The fake refuses run, tried through both the button and the menu item, and then full screen.
    // The handlers have to absorb these failures without a box, unlike a refused source, which is
    // shown.
    fake->failing = "run";
    button("cmdPlay")->click();
    action("cmdControlPlay")->trigger();
    fake->failing = "fullscreen";
    action("cmdViewFullScreen")->trigger();
    EXPECT_TRUE(boxes.texts.isEmpty());
}
