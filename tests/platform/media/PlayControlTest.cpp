/*
 * Plays short clips through the playback control and checks its states, positions, pictures, sound
 * levels and error reports. The sound goes to a measuring sink, so levels can be compared without
 * a sound device. Each test has its own control and opens a file with setSourceFile() before it
 * runs, pauses or steps. Waiting is done with runUntil() or qWait(), which keep the event loop
 * turning so that the control's events arrive.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ClipFolder.h"
#include "platform/media/common/MediaError.h"
#include "platform/media/play/GstPlayControl.h"

using namespace platform::media;

namespace {

const QString kLevelSink = QStringLiteral("level post-messages=true interval=100000000 ! fakesink sync=true");

class PlayControlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(clips.ready) << "ffmpeg could not make the test clips"; }

    // Lets the control's events run until `done` holds or the bound passes.
    template <class Done> bool runUntil(Done done, int boundMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < boundMs)
            QTest::qWait(20);
        // Asked once more, so a condition met during the last wait still counts although the bound
        // has passed.
        return done();
    }

    ClipFolder& clips = ClipFolder::instance();
    GstPlayControl control{GstPlayControl::Options{kLevelSink}};
};

// Plays the tone for a moment and returns its per-channel levels in dB.
QVector<double> LevelsOf(GstPlayControl& control)
{
    // Stopping first rewinds, so each measurement hears the same stretch from the start. The
    // levels are read before the pause, while the tone still plays.
    control.stop();
    control.run();
    QTest::qWait(600);
    QVector<double> levels = control.channelLevels();
    control.pause();
    return levels;
}

} // namespace

TEST_F(PlayControlTest, AnAviOpensStoppedWithItsPictureAndPlaysToItsEnd)
{
    // The spies are attached before the file opens, so they also record what opening it signals.
    QSignalSpy states(&control, &PlayControl::stateChanged);
    QSignalSpy positions(&control, &PlayControl::positionChanged);
    control.setSourceFile(clips.avi);
    EXPECT_EQ(control.playState(), kStateStopped);
    EXPECT_EQ(control.videoWidth(), 320);
    EXPECT_EQ(control.videoHeight(), 240);
    EXPECT_NEAR(control.length(), 2.0, 0.1);
    EXPECT_EQ(control.seekingCapabilities(15), 15);
    control.run();
    EXPECT_EQ(control.playState(), kStateRunning);
    ASSERT_TRUE(runUntil([&] { return control.playState() == kStateStopped; }));
    QList<int> seen;
    for (const QList<QVariant>& p : positions)
        seen << p.first().toInt();
    EXPECT_GE(seen.size(), 5);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end() - 1)) << "positions rise until the stop rewinds";
    // 2 s at 15 frames a second are 30 pictures; the margin allows for some that a busy machine
    // drops.
    EXPECT_GE(control.surface()->framesShown(), 20);
    EXPECT_EQ(states.last().at(1).toInt(), kStateStopped);
}

TEST_F(PlayControlTest, RepeatZeroPlaysTheMediaAgainAfterItsEnd)
{
    control.setSourceFile(clips.avi);
    control.setRepeat(0);
    int last = 0;
    bool wrapped = false;
    QObject::connect(&control, &PlayControl::positionChanged, [&](int p) {
        // A fall from above 8000 to below 2000 is the jump back to the start. `last` is updated
        // only after the comparison. A stop rewinds as well, so the test also asks that the
        // control is still running.
        wrapped = wrapped || (last > 8000 && p < 2000);
        last = p;
    });
    control.run();
    ASSERT_TRUE(runUntil([&] { return wrapped; }));
    EXPECT_EQ(control.playState(), kStateRunning);
}

TEST_F(PlayControlTest, FrameStepsMoveOneFrameEachWay)
{
    control.setSourceFile(clips.avi);
    control.pause();
    for (int i = 0; i < 3; ++i)
        control.nextFrame();
    // A frame lasts 1/15 s, about 0.067 s, so a tolerance of 0.04 s still tells one step too many
    // or too few.
    EXPECT_NEAR(control.playPosition(), 3.0 / 15, 0.04);
    control.previousFrame();
    EXPECT_NEAR(control.playPosition(), 2.0 / 15, 0.04);
    // Tracking positions run to 10000 whatever the length: 5000 is half of the 2 s clip.
    control.setTrackingPosition(5000);
    EXPECT_NEAR(control.playPosition(), 1.0, 0.1);
}

TEST_F(PlayControlTest, VolumeAndBalanceAreMeasurableAtTheOutput)
{
    control.setSourceFile(clips.wav);
    const QVector<double> full = LevelsOf(control);
    ASSERT_EQ(full.size(), 2);
    // Volume is in hundredths of a decibel: -2000 lowers both channels by 20 dB.
    control.setVolume(-2000);
    const QVector<double> quieter = LevelsOf(control);
    ASSERT_EQ(quieter.size(), 2);
    EXPECT_NEAR(quieter[0] - full[0], -20.0, 1.0);
    EXPECT_NEAR(quieter[1] - full[1], -20.0, 1.0);
    // Back to full volume, so that the balance is measured alone. At -5000 the right channel drops
    // by 50 dB and the left keeps its level.
    control.setVolume(0);
    control.setBalance(-5000);
    const QVector<double> left = LevelsOf(control);
    EXPECT_NEAR(left[0], full[0], 1.0);
    EXPECT_NEAR(left[1] - full[1], -50.0, 1.0);
    control.setBalance(0);
    control.setMute(true);
    EXPECT_LT(LevelsOf(control)[0], -90);
}

TEST_F(PlayControlTest, AnMp3HasNoPictureAndNoFrameSteps)
{
    control.setSourceFile(clips.mp3);
    EXPECT_NEAR(control.length(), 2.0, 0.15);
    EXPECT_EQ(control.videoWidth(), 0);
    // Of the capabilities asked for with 15, the AVI has all; without a picture only the two seeks
    // remain.
    EXPECT_EQ(control.seekingCapabilities(15), kCanSeekForward | kCanSeekBackward);
    EXPECT_THROW(control.nextFrame(), MediaError);
}

TEST_F(PlayControlTest, DamagedOrForeignFilesAreRefusedWithAReason)
{
    const std::pair<QString, QString> refusals[] = {
        {clips.textAvi, "The file is not a playable media file."},
        {clips.path("missing.avi"), "File not found: " + clips.path("missing.avi")},
    };
    for (const auto& [path, opening] : refusals) {
        try {
            control.setSourceFile(path);
            // FAIL() returns from the test and throws nothing, so the handler below sees only the
            // control's own error.
            FAIL() << path.toStdString() << " opened";
        } catch (const MediaError& e) {
            EXPECT_TRUE(e.description().startsWith(opening)) << e.description().toStdString();
        }
        // A refused file leaves the control with no media, so run() has nothing to play and
        // throws.
        EXPECT_EQ(control.playState(), kStateNone);
        EXPECT_THROW(control.run(), MediaError);
    }
    // A truncated file plays what it has; whatever happens, the control stays usable.
    try {
        control.setSourceFile(clips.truncatedAvi);
        control.run();
        // The result is ignored on purpose: either ending is accepted, and the check is that the
        // next file opens.
        runUntil([&] { return control.playState() != kStateRunning; });
    } catch (const MediaError& e) {
        EXPECT_FALSE(e.description().isEmpty());
    }
    control.setSourceFile(clips.avi);
    EXPECT_EQ(control.playState(), kStateStopped);
}

// A file cut inside its header is reported once, whether the opening already finds the
// damage or playback breaks off on it; the control is then ready for another file.
TEST_F(PlayControlTest, ACutHeaderIsReportedAtOpeningOrWhilePlaying)
{
    QFile whole(clips.avi);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString cut = clips.path(QStringLiteral("cut-in-header.avi"));
    QFile part(cut);
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(whole.read(3000));
    // Closing writes out the buffered bytes before the control opens the file.
    part.close();

    // Set up before the opening, so a failure signalled in either phase is counted.
    QSignalSpy failures(&control, &PlayControl::playbackFailed);
    int reports = 0;
    try {
        control.setSourceFile(cut);
        control.run();
        runUntil([&] { return control.playState() != kStateRunning; });
    } catch (const MediaError& e) {
        EXPECT_FALSE(e.description().isEmpty());
        ++reports;
    }
    for (const QList<QVariant>& failure : failures) {
        EXPECT_FALSE(failure.front().toString().isEmpty());
        ++reports;
    }
    // Exceptions and signals share one count: damage reported both ways would give 2, and damage
    // passed over in silence 0.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(control.playState(), kStateNone);
    control.setSourceFile(clips.avi);
    EXPECT_EQ(control.playState(), kStateStopped);
}
