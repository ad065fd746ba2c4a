/*
 * Starts a throwaway PulseAudio daemon in a temporary folder and records two seconds of sound from
 * it, then checks the resulting file. The server object points the test process at its socket
 * through PULSE_SERVER, so it has to exist before the capture control that lists the devices. The
 * recording is then judged by its stream count, its length and its peak level. Where the daemon or
 * its helper programs can't be started, the test is skipped rather than failed.
 */
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

#include "MediaClips.h"
#include "platform/media/capture/GstCaptureControl.h"

using namespace platform::media;
using namespace mediaclips;

namespace {

// Devices are matched by this descriptive name, not by the source name virtmic that the module is
// loaded with.
constexpr const char* kVirtualInput = "Remapped Monitor of Null Output";

// A private sound server of the test's own: a null output, its monitor remapped as an
// input, and a 440 Hz tone at a quarter of full scale played into the output. The test
// process talks to it alone.
class PrivateSoundServer
{
public:
    PrivateSoundServer()
    {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty() || !m_home.isValid())
            return;
        m_env = QProcessEnvironment::systemEnvironment();
        // The daemon keeps its socket and pid file under the runtime folder, which is why both are
        // looked for below m_home later on.
        m_env.insert("XDG_RUNTIME_DIR", m_home.path());
        m_env.insert("HOME", m_home.path());
        // An inherited PULSE_SERVER would send pactl and the tone to another server; without it
        // they find the socket through the runtime folder.
        m_env.remove("PULSE_SERVER");
        if (!runQuietly("pulseaudio",
                        {"-n", "--daemonize=yes", "--exit-idle-time=-1", "--use-pid-file=yes",
                         "--load=module-native-protocol-unix auth-anonymous=1",
                         "--load=module-null-sink sink_name=nullsink"}))
            return;
        const QString socket = m_home.filePath("pulse/native");
        // Waits at most 50 times 100 ms, so 5 s. If the socket still isn't there, the pactl call
        // that follows fails and the server stays not ready.
        for (int i = 0; i < 50 && !QFile::exists(socket); ++i)
            QThread::msleep(100);
        if (!runQuietly("pactl",
                        {"load-module", "module-remap-source", "master=nullsink.monitor", "source_name=virtmic"}))
            return;
        m_tone.setProcessEnvironment(m_env);
        m_tone.start(
            "gst-launch-1.0",
            {"-q", "audiotestsrc", "is-live=true", "freq=440", "volume=0.25", "!", "pulsesink", "device=nullsink"});
        m_ready = m_tone.waitForStarted();
        // m_env reaches the child processes alone, so the address is set in the test's own
        // environment as well.
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    }

    ~PrivateSoundServer()
    {
        qunsetenv("PULSE_SERVER");
        m_tone.kill();
        m_tone.waitForFinished(3000);
        QFile pid(m_home.filePath("pulse/pid"));
        if (pid.open(QIODevice::ReadOnly)) {
            const qint64 id = pid.readAll().trimmed().toLongLong();
            // An unreadable number parses as 0, and kill() with 0 would signal the test's own
            // process group.
            if (id > 0)
                endDaemon(pid_t(id));
        }
    }

    bool ready() const { return m_ready; }

private:
    // The daemon is no child of ours; it is waited for all the same, since while it ends it
    // still writes into the home folder, which would then outlive the test.
    static void endDaemon(pid_t id)
    {
        ::kill(id, SIGTERM);
        QDeadlineTimer bound(10000);
        // Signal 0 delivers nothing and just tells whether the process still exists.
        while (::kill(id, 0) == 0 && !bound.hasExpired())
            QThread::msleep(20);
    }

    bool runQuietly(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start(program, arguments);
        // With --daemonize=yes the launched process returns once the daemon is up, so this wait
        // ends for the daemon too. A program that can't be started also gives false.
        return process.waitForFinished(10000) && process.exitCode() == 0;
    }

    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QProcess m_tone;
    bool m_ready = false;
};

TEST(PulseCaptureTest, ASoundInputIsRecordedThroughTheCaptureChain)
{
    // Declared before the control, so it is destroyed after it and the daemon outlives the
    // capture.
    PrivateSoundServer server;
    if (!server.ready())
        GTEST_SKIP() << "no private PulseAudio server could be started";
    GstCaptureControl::Options options;
    options.testDevices = false;
    GstCaptureControl control(options);
    int input = -1;
    for (int i = 0; i < control.audioDevices().count(); ++i)
        if (control.audioDevices().name(i) == QLatin1String(kVirtualInput))
            input = i;
    ASSERT_GE(input, 0) << "the remapped input is not listed";
    for (int i = 0; i < control.audioDevices().count(); ++i)
        EXPECT_NE(control.audioDevices().name(i), "Monitor of Null Output"); // monitors are no inputs
    control.audioDevices().setSelection(input);
    control.applySelections();
    QTemporaryDir dir;
    const QString file = dir.filePath("voice.wav");
    control.setCaptureFile(file);
    control.setTimeLimit(2);
    // The spy is connected before start(), so an early end can't be missed.
    QSignalSpy ended(&control, &CaptureControl::ended);
    control.start(kCaptureAudioOnly);
    ASSERT_TRUE(ended.wait(15000));
    const QJsonObject report = probe(file);
    EXPECT_EQ(streamCount(report, "audio"), 1);
    EXPECT_NEAR(duration(report), 2.0, 0.1);
    // A sine at volume 0.25 peaks at 20 * log10(0.25), about -12.04 dB. Silence or sound from
    // another device would fall outside the 1.5 dB margin.
    EXPECT_NEAR(maxVolumeDb(file), -12.0, 1.5);
}

} // namespace
