// Keywords written into camera-size JPEGs through the photo metadata job (read-back check
// included) against one exiv2 process doing the same edit over the same files, and the
// date/GPS/moon stamp over camera-size photos against `gm convert -draw` stamping the
// same texts. See README.md for the command.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

#include "photoapps/metapanel/PhotoKeywordWrite.h"
#include "photoapps/stamp/StampJob.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/codecs/Quality.h"

namespace {

QTextStream out(stdout);

constexpr int kWidth = 4000, kHeight = 3000; // 12 MP
const QString kFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// Camera-like detail, so the JPEG is of a camera's size and decodes at a camera's cost.
QImage Textured()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = int(noise >> 29);
            line[x] = qRgb((x / 16 + n) & 255, (y / 12 + n) & 255, ((x + y) / 20) & 255);
        }
    }
    return image;
}

// One 12-MP JPEG with a date taken and a keyword text, copied count times into folder.
QStringList MakePhotos(const QString& folder, int count)
{
    QDir().mkpath(folder);
    const QString first = folder + QStringLiteral("/IMG_0000.JPG");
    platform::imaging::Image image;
    image.setPixels(Textured(), 24);
    image.setComment(3, QStringLiteral("Name=Ann\r\nEvent=Trip\r\n"));
    image.setComment(22, QStringLiteral("2004:03:05 14:07:09"));
    image.save(first, platform::imaging::format::ExifJpeg422, 24, 10);
    QStringList paths{first};
    for (int i = 1; i < count; ++i) {
        paths << folder + QStringLiteral("/IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
        QFile::copy(first, paths.last());
    }
    return paths;
}

// Reads every file once, so each contender meets the same warm page cache, and puts what
// the last one wrote on the disk first, so that none pays for another's writes.
void WarmCache(const QStringList& paths)
{
    ::sync();
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    }
}

long g_toolPeakKilobytes = 0; // the largest resident peak seen of a reference tool

// The resident peak (VmHWM) of a running process; a forked child's own getrusage figure
// would count the parent's pages it held before exec.
long ResidentPeakKilobytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

bool RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return false;
    while (!process.waitForFinished(10))
        g_toolPeakKilobytes = std::max(g_toolPeakKilobytes, ResidentPeakKilobytes(process.processId()));
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double Seconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// The entropy-coded data from the first start of scan: a metadata-only write keeps it.
QByteArray ScanData(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return bytes.mid(bytes.indexOf(QByteArray("\xFF\xDA", 2)));
}

void PrintRow(const char* what, int count, double seconds)
{
    out << "  " << what << ": " << QString::number(seconds, 'f', 2) << " s, "
        << QString::number(seconds * 1000 / count, 'f', 1) << " ms a photo\n";
}

void PrintMemory()
{
    out << "  peak resident: ours " << PeakKilobytes() / 1024 << " MiB (this process so far), tool "
        << g_toolPeakKilobytes / 1024 << " MiB (sampled every 10 ms)\n";
    g_toolPeakKilobytes = 0;
}

// One run of a reference tool over every photo, from a warm cache; its seconds.
double TimeTool(const QString& program, const QStringList& arguments, const QStringList& photos, bool* ok)
{
    WarmCache(photos);
    QElapsedTimer timer;
    timer.start();
    *ok = RunTool(program, arguments + photos);
    return Seconds(timer);
}

void KeywordBench(const QString& root, int count)
{
    const QStringList photos = MakePhotos(root + QStringLiteral("/keywords"), count);
    const QByteArray scan = ScanData(photos.first());
    out << "Keywords (City, Subject) into " << count << " JPEGs of " << kWidth << " x " << kHeight << " ("
        << QFileInfo(photos.first()).size() / 1024 << " KiB each)\n";
    WarmCache(photos);
    photoapps::metapanel::EditList edits;
    photoapps::metapanel::AddEdit(edits, QStringLiteral("City"), QStringLiteral("Pittsburgh"));
    photoapps::metapanel::AddEdit(edits, QStringLiteral("Subject"), QStringLiteral("Bridges"));
    QElapsedTimer timer;
    timer.start();
    const photoapps::BatchReport report = photoapps::metapanel::WriteKeywordsInto(photos, edits);
    const double ours = Seconds(timer);
    int keptScans = 0;
    for (const QString& photo : photos)
        keptScans += ScanData(photo) == scan ? 1 : 0;

    bool toolOk = false, exiftoolOk = false;
    const double tool = TimeTool(QStringLiteral("exiv2"),
                                 {QStringLiteral("-M"),
                                  QStringLiteral("set Exif.Image.ImageDescription "
                                                 "Name=Ann City=Pittsburgh Subject=Bridges")},
                                 photos, &toolOk);
    const double exiftool = TimeTool(QStringLiteral("exiftool"),
                                     {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                      QStringLiteral("-ImageDescription=Name=Ann City=Pittsburgh Subject=Bridges")},
                                     photos, &exiftoolOk);
    PrintRow("photo metadata job (with read-back)", count, ours);
    PrintRow("exiv2 -M\"set Exif.Image.ImageDescription ...\"", count, tool);
    PrintRow("exiftool -ImageDescription=... (one process)", count, exiftool);
    out << "  written " << report.processed << ", failed " << report.failed.size() << "; image data unchanged in "
        << keptScans << "; exiv2 " << (toolOk ? "ok" : "FAILED") << ", exiftool " << (exiftoolOk ? "ok" : "FAILED")
        << "\n";
    out << "  ratio exiv2 / ours: " << QString::number(tool / ours, 'f', 2)
        << ", exiftool / ours: " << QString::number(exiftool / ours, 'f', 2) << " (above 1: ours is faster)\n";
    PrintMemory();
    out.flush();
    QDir(root + QStringLiteral("/keywords")).removeRecursively();
}

photoapps::stamp::StampChoices Choices(const QString& outputFolder)
{
    photoapps::stamp::StampChoices choices;
    choices.dateOption = 0; // the photo's own date
    choices.gpsOption = 1;  // typed
    choices.typedLat = QStringLiteral("40.44162");
    choices.typedLong = QStringLiteral("-80.01096");
    choices.moon = true;
    choices.outputFolder = outputFolder + QLatin1Char('/');
    return choices;
}

// The same two texts drawn by GraphicsMagick near the same corners, at the same quality.
QStringList GmArguments(const QString& in, const QString& output)
{
    const QString quality = QString::number(platform::imaging::JpegQualityFromKitFactor(25));
    return {QStringLiteral("convert"),
            in,
            QStringLiteral("-font"),
            kFont,
            QStringLiteral("-pointsize"),
            QStringLiteral("18"),
            QStringLiteral("-fill"),
            QStringLiteral("yellow"),
            QStringLiteral("-draw"),
            QStringLiteral("text %1,%2 '3/5/2004 2:07:09 PM'").arg(kWidth - 220).arg(kHeight - 12),
            QStringLiteral("-draw"),
            QStringLiteral("text 12,%1 'Lat: 40.44162   Long: -80.01096'").arg(kHeight - 12),
            QStringLiteral("-quality"),
            quality,
            output};
}

void StampBench(const QString& root, int count)
{
    const QStringList photos = MakePhotos(root + QStringLiteral("/stamp-in"), count);
    QDir().mkpath(root + QStringLiteral("/stamp-ours"));
    QDir().mkpath(root + QStringLiteral("/stamp-gm"));
    out << "Date, GPS and moon stamp on " << count << " JPEGs of " << kWidth << " x " << kHeight << "\n";
    WarmCache(photos);
    const photoapps::stamp::StampJob job(Choices(root + QStringLiteral("/stamp-ours")), QLocale::c());
    QElapsedTimer timer;
    timer.start();
    const photoapps::BatchReport report = job.run(photos);
    const double ours = Seconds(timer);

    WarmCache(photos);
    int toolOk = 0;
    timer.restart();
    for (const QString& photo : photos)
        toolOk += RunTool(QStringLiteral("gm"),
                          GmArguments(photo, root + QStringLiteral("/stamp-gm/") + QFileInfo(photo).fileName()))
            ? 1
            : 0;
    const double tool = Seconds(timer);
    PrintRow("stamp job", count, ours);
    PrintRow("gm convert -draw text (one process a photo)", count, tool);
    out << "  stamped " << report.processed << ", failed " << report.failed.size() << "; gm stamped " << toolOk << "\n";
    out << "  ratio gm / ours: " << QString::number(tool / ours, 'f', 2) << " (above 1: ours is faster)\n";
    PrintMemory();
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // the stamp draws text with the font machinery
    const QStringList args = app.arguments();
    const int keywordPhotos = args.size() > 1 ? args[1].toInt() : 1000;
    const int stampPhotos = args.size() > 2 ? args[2].toInt() : 200;
    QTemporaryDir dir;
    if (keywordPhotos > 0)
        KeywordBench(dir.path(), keywordPhotos);
    if (stampPhotos > 0)
        StampBench(dir.path(), stampPhotos);
    return 0;
}
