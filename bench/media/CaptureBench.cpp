// Capture and movie speed: a 60 s 640x480 30 fps recording with sound from the test
// devices (frames dropped, drift between sound and picture, both read back with ffprobe);
// opening a 10,000-frame MJPEG AVI and seeking in it; seeking in MPEG-4 with a key frame
// every 250 frames against `ffmpeg -ss` decoding the same frame; Save As of a 10 s movie
// with Cinepak through the capture/play window, and the longest its event loop waited.
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "media/video/frmVideo.h"
#include "platform/media/capture/FakeCaptureControl.h"
#include "platform/media/capture/GstCaptureControl.h"
#include "platform/media/movie/AvMovieControl.h"
#include "platform/media/movie/MovieSource.h"
#include "platform/ui/FileDialogs.h"

using namespace platform::media;

namespace {

QByteArray run(const QString& program, const QStringList& arguments, double* seconds = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(1200000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    if (seconds)
        *seconds = timer.nsecsElapsed() / 1e9;
    return process.readAllStandardOutput();
}

QJsonObject streamOf(const QString& path, const char* type)
{
    const QByteArray json = run("ffprobe", {"-v", "error", "-count_frames", "-show_streams", "-of", "json", path});
    for (const QJsonValue& s : QJsonDocument::fromJson(json)["streams"].toArray())
        if (s["codec_type"].toString() == QLatin1String(type))
            return s.toObject();
    return {};
}

// Where a stream's last packet ends, in seconds, as ffprobe reads the packets.
double streamEnd(const QString& path, const char* selector)
{
    const QByteArray csv = run("ffprobe",
                               {"-v", "error", "-select_streams", selector, "-show_entries",
                                "packet=pts_time,duration_time", "-of", "csv=p=0", path});
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    if (lines.isEmpty())
        return 0;
    const QList<QByteArray> last = lines.last().split(',');
    return last.value(0).toDouble() + last.value(1).toDouble();
}

void benchRecording(const QString& folder)
{
    GstCaptureControl::Options options;
    options.testDevices = true;
    GstCaptureControl control(options);
    control.videoDevices().setSelection(control.videoDevices().count() - 1);
    control.audioDevices().setSelection(control.audioDevices().count() - 1);
    control.applySelections();
    const QString file = folder + "/record.avi";
    control.setCaptureFile(file);
    control.setTimeLimit(60);
    QSignalSpy ended(&control, &CaptureControl::ended);
    control.start(kCaptureVideoAndAudio);
    if (!ended.wait(90000)) {
        std::printf("recording: did not end\n");
        return;
    }
    const int frames = streamOf(file, "video")["nb_read_frames"].toString().toInt();
    const double videoSeconds = streamEnd(file, "v:0");
    const double audioSeconds = streamEnd(file, "a:0");
    std::printf("recording 60 s 640x480@30 + 44.1 kHz stereo: %d frames (%d dropped, control counted %lld), "
                "sound %.3f s, picture %.3f s, drift %.1f ms (target <= 40)\n",
                frames, 1800 - frames, control.statistics().framesDropped, audioSeconds, videoSeconds,
                (audioSeconds - videoSeconds) * 1000.0);
}

void benchSeeks(MovieSource& movie, const char* what, int samples)
{
    QRandomGenerator random(42);
    double worst = 0, total = 0;
    for (int i = 0; i < samples; ++i) {
        const int frame = int(random.bounded(movie.frameCount()));
        QElapsedTimer timer;
        timer.start();
        movie.frame(frame);
        const double ms = timer.nsecsElapsed() / 1e6;
        worst = std::max(worst, ms);
        total += ms;
    }
    std::printf("%s: %d random seeks, mean %.1f ms, worst %.1f ms\n", what, samples, total / samples, worst);
}

void benchMjpeg(const QString& folder)
{
    const QString file = folder + "/mjpeg.avi";
    run("ffmpeg",
        {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc2=size=640x480:rate=30", "-frames:v", "10000", "-c:v",
         "mjpeg", "-q:v", "20", file});
    QElapsedTimer timer;
    timer.start();
    MovieSource movie(file);
    std::printf("10,000-frame MJPEG AVI: index of %d frames opened in %.1f ms (target <= 1000)\n", movie.frameCount(),
                timer.nsecsElapsed() / 1e6);
    benchSeeks(movie, "MJPEG seek (target <= 100 ms)", 100);
}

void benchMpeg4(const QString& folder)
{
    const QString file = folder + "/gop250.avi";
    run("ffmpeg",
        {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc2=size=640x480:rate=30", "-frames:v", "3000", "-c:v",
         "mpeg4", "-g", "250", "-q:v", "4", file});
    MovieSource movie(file);
    benchSeeks(movie, "MPEG-4 key frame every 250", 50);
    // The farthest seek, 249 frames after a key frame: ours and ffmpeg decoding the same frame.
    double ours = 0, theirs = 0;
    const int runs = 10;
    for (int i = 0; i < runs; ++i) {
        const int frame = 250 * (i + 1) + 249;
        movie.frame(0);
        QElapsedTimer timer;
        timer.start();
        movie.frame(frame);
        ours += timer.nsecsElapsed() / 1e6;
        double seconds = 0;
        run("ffmpeg",
            {"-loglevel", "error", "-ss", QString::number(frame / 30.0, 'f', 3), "-i", file, "-frames:v", "1", "-f",
             "null", "-"},
            &seconds);
        theirs += seconds * 1000.0;
    }
    std::printf("MPEG-4 seek 249 frames past a key frame: ours %.1f ms, ffmpeg -ss %.1f ms (with its start-up), "
                "ratio %.2f (target <= 1)\n",
                ours / runs, theirs / runs, ours / theirs);
}

// What a 10 s recording gives (320x240 at 30 fps), saved as AVI with Cinepak from the
// capture/play window: the whole save, and the longest the window's event loop went
// without a turn from Save As until the file was in place (the click itself included).
void benchSave(const QString& folder)
{
    const QString movie = folder + "/ten.avi";
    run("ffmpeg",
        {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30", "-frames:v", "300", "-c:v",
         "mjpeg", "-q:v", "3", movie});
    platform::ScriptedFileDialogs files;
    media::VideoWindowServices services;
    services.currentFile = movie;
    services.currentFolder = folder;
    media::frmVideo window(std::make_unique<FakeCaptureControl>(), std::make_unique<AvMovieControl>(), services);
    window.Form_Load();
    window.show();
    window.gVidComp = QStringLiteral("Cinepak Codec by Radius");
    const QString target = folder + "/saved.avi";
    files.answers.push_back(target);
    QElapsedTimer whole, sinceTurn;
    qint64 longest = 0;
    QTimer turn; // every millisecond, as the map's pause bench ticks
    turn.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTurn.nsecsElapsed());
        sinceTurn.restart();
    });
    turn.start(1);
    whole.start();
    sinceTurn.start();
    window.mnuSaveAs_Click(kMovieAvi);
    const double clickMs = whole.nsecsElapsed() / 1e6;
    while (window.saving())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    longest = std::max(longest, sinceTurn.nsecsElapsed());
    // The same loop for 5 s with nothing running: what the machine's load alone gives.
    const double savedSeconds = whole.nsecsElapsed() / 1e9;
    const qint64 duringSave = longest;
    longest = 0;
    QElapsedTimer idle;
    idle.start();
    sinceTurn.restart();
    while (idle.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const int frames = streamOf(target, "video")["nb_read_frames"].toString().toInt();
    std::printf("Save As AVI (Cinepak) of a 10 s 320x240@30 movie from the capture/play window: %d frames in %.1f s; "
                "the click %.1f ms, longest event-loop pause %.1f ms (target < 100; %.1f ms in 5 s with nothing "
                "running)\n",
                frames, savedSeconds, clickMs, duringSave / 1e6, longest / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (app.arguments().contains(QStringLiteral("--save-only"))) {
        benchSave(folder.path());
        return 0;
    }
    benchMjpeg(folder.path());
    benchMpeg4(folder.path());
    benchSave(folder.path());
    if (!app.arguments().contains(QStringLiteral("--no-recording")))
        benchRecording(folder.path());
    return 0;
}
