// Media speed: re-encoding with the convert control's transcoder against the ffmpeg
// command line at the same encoder settings, and opening a 1080p file to its first frame
// with the play control against GStreamer's own playbin from gst-launch-1.0.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdio>

#include "platform/media/convert/StreamCoder.h"
#include "platform/media/convert/Transcoder.h"
#include "platform/media/play/GstPlayControl.h"

using namespace platform::media;

namespace {

// Gives the wall time in seconds with process start-up included, or -1 when the program cannot be
// started, takes over ten minutes or exits with an error. Callers that need the file it makes must
// test for the -1.
double runTool(const QString& program, const QStringList& arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return -1;
    }
    return timer.elapsed() / 1000.0;
}

// ffmpeg generates both the test picture at 30 fps and a 440 Hz tone, so no sample media is
// needed. The sound is stored as stereo PCM. True means that runTool did not give -1.
bool makeSource(const QString& path, const char* size, int seconds)
{
    const QString length = QString::number(seconds);
    return runTool("ffmpeg",
                   {"-y",
                    "-loglevel",
                    "error",
                    "-f",
                    "lavfi",
                    "-i",
                    QStringLiteral("testsrc2=size=%1:rate=30:duration=%2").arg(size, length),
                    "-f",
                    "lavfi",
                    "-i",
                    QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(length),
                    "-ac",
                    "2",
                    "-c:v",
                    "mpeg4",
                    "-q:v",
                    "3",
                    "-c:a",
                    "pcm_s16le",
                    path})
        >= 0;
}

double ours(const TranscodeJob& job)
{
    // Stays false, as nothing here cancels a job; Transcode needs the flag and the progress
    // callback all the same.
    std::atomic<bool> cancel{false};
    QElapsedTimer timer;
    timer.start();
    Transcode(job, cancel, [](int) {});
    return timer.elapsed() / 1000.0;
}

// The ratio is our time over the reference, so below 1 means ours is faster: 3 s against 4 s
// prints 0.75.
void report(const char* what, double mine, double theirs)
{
    std::printf("%-44s ours %7.3f s   reference %7.3f s   ratio %.2f\n", what, mine, theirs, mine / theirs);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    // Offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString clip = dir.filePath("720p.avi");
    const QString full = dir.filePath("1080p.avi");
    std::printf("making a 60 s 720p clip with audio and a 10 s 1080p clip...\n");
    if (!makeSource(clip, "1280x720", 60) || !makeSource(full, "1920x1080", 10))
        return 1;

    const QString out = dir.filePath("out.avi");
    // Input and container are the same for both reference encodes, which add just their codecs.
    // The -y matters because all the encodes write to the same out.avi, and ffmpeg would otherwise
    // stop at an existing file.
    const QStringList common = {"-y", "-loglevel", "error", "-i", clip, "-f", "avi"};
    // Both timings are arguments of one call, so C++ leaves open which runs first, but they do not
    // overlap.
    report("720p 60 s -> MPEG-4 Part 2 + MP3 in AVI", ours({clip, out, 0, "libmp3lame", "mpeg4"}),
           runTool("ffmpeg",
                   common + QStringList{"-c:v", "mpeg4", "-q:v", "4", "-c:a", "libmp3lame", "-b:a", "128k", out}));
    report("720p 60 s -> MJPEG (audio copied) in AVI", ours({clip, out, 0, nullptr, "mjpeg"}),
           runTool("ffmpeg", common + QStringList{"-c:v", "mjpeg", "-q:v", "4", "-c:a", "copy", out}));

    // The fakesink draws nothing, yet with sync=true it holds each frame until its clock time, so
    // the playback below runs at normal speed.
    GstPlayControl control(GstPlayControl::Options{QStringLiteral("fakesink sync=true")});
    QElapsedTimer timer;
    timer.start();
    control.setSourceFile(full);
    // Our control was built before the timer started, while the gst-launch time includes starting
    // its process.
    const double open = timer.elapsed() / 1000.0;
    const QString uri = QStringLiteral("file://") + full;
    // Each sink ends its stream after one buffer, which makes gst-launch exit soon after the first
    // frame instead of playing the clip.
    report("1080p open to first frame (vs gst-launch)", open,
           runTool("gst-launch-1.0",
                   {"-q", "playbin", "uri=" + uri, "video-sink=fakesink num-buffers=1",
                    "audio-sink=fakesink num-buffers=1"}));
    control.run();
    // qWait keeps the event loop turning, which a plain sleep would not. Three seconds of this 30
    // fps clip are about 90 frames, the figure to hold the shown count against.
    QTest::qWait(3000);
    std::printf("1080p playback for 3 s: %llu frames shown, %llu dropped by the sink\n",
                static_cast<unsigned long long>(control.surface()->framesShown()),
                static_cast<unsigned long long>(control.droppedFrames()));
    return 0;
}
