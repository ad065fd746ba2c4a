// Thumbnails and comment-slot reads over a folder of camera-sized JPEGs, against
// vipsthumbnail and the exiv2 tool on the same files in the same run.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "platform/imaging/CommentSlots.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/Thumbnailer.h"

using namespace platform::imaging;

namespace {

constexpr int kVariants = 8;

// A camera-like picture: smooth light with fine texture, so it compresses like a photo.
QImage cameraPicture(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB888);
    QRandomGenerator random(quint32(seed) * 7919u + 1);
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(24u)) - 12;
            line[3 * x] = uchar(qBound(0, (x * 200 / size.width()) + 30 + noise + seed * 5, 255));
            line[3 * x + 1] = uchar(qBound(0, (y * 180 / size.height()) + 40 + noise, 255));
            line[3 * x + 2] = uchar(qBound(0, ((x + y) * 120 / (size.width() + size.height())) + 60 + noise, 255));
        }
    }
    return image;
}

bool generate(const QString& folder, int count, QSize size, QStringList* paths)
{
    QStringList variants;
    for (int v = 0; v < kVariants && v < count; ++v) {
        Image image;
        image.setPixels(cameraPicture(size, v));
        image.setComment(5, QStringLiteral("Bench Camera"));
        image.setComment(6, QStringLiteral("Model %1").arg(v));
        const QString path = QDir(folder).filePath(QStringLiteral("variant%1.jpg").arg(v));
        // Cameras store a 160 x 120 thumbnail beside the picture.
        if (!image.saveWithStamp(path, format::ExifJpeg422, 24, 25, 160, 120, 24)) {
            fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(image.lastError()));
            return false;
        }
        variants << path;
    }
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        QFile::remove(path);
        if (!QFile::copy(variants[i % variants.size()], path))
            return false;
        const QString date = QStringLiteral("2024:05:%1 10:%2:%3")
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0'))
                                 .arg((i * 7) % 60, 2, 10, QLatin1Char('0'));
        QString error;
        if (!WriteCommentsInPlace(
                path,
                {{kDescriptionSlot, QStringLiteral("Place=Spot %1\r\nWho=Ann\r\n").arg(i)}, {kDateTakenSlot, date}},
                &error)) {
            fprintf(stderr, "cannot tag %s: %s\n", qPrintable(path), qPrintable(error));
            return false;
        }
        *paths << path;
        if ((i + 1) % 100 == 0)
            fprintf(stderr, "  %d files\n", i + 1);
    }
    for (const QString& v : variants)
        QFile::remove(v);
    return true;
}

double runTool(const QString& program, const QStringList& fixed, const QStringList& files, int batch,
               QByteArray* output = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    for (int at = 0; at < files.size(); at += batch) {
        QProcess process;
        process.start(program, fixed + files.mid(at, batch));
        if (!process.waitForFinished(600000)) {
            process.kill();
            process.waitForFinished();
            fprintf(stderr, "%s did not finish\n", qPrintable(program));
            return -1;
        }
        if (output)
            *output += process.readAllStandardOutput();
    }
    return timer.nsecsElapsed() / 1e6;
}

void report(const char* what, double ms, int count, double referenceMs = 0)
{
    printf("%-48s %9.1f ms  %7.2f ms/file", what, ms, ms / count);
    if (referenceMs > 0 && ms > 0)
        printf("  ratio %.2fx", referenceMs / ms);
    printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Imaging benchmark: thumbnails and comment slots of camera JPEGs");
    parser.addHelpOption();
    QCommandLineOption countOption("count", "Number of JPEGs to generate (default 1000).", "n", "1000");
    QCommandLineOption folderOption(
        "folder", "Use (and keep) this folder; files already there from an earlier run are reused.", "path");
    QCommandLineOption sizeOption("megapixels", "Picture size: 12 gives 4000 x 3000 (default).", "mp", "12");
    QCommandLineOption cellOption("cell", "Thumbnail cell edge in pixels (default 100).", "px", "100");
    parser.addOptions({countOption, folderOption, sizeOption, cellOption});
    parser.process(app);
    const int count = qMax(1, parser.value(countOption).toInt());
    const int cell = qMax(16, parser.value(cellOption).toInt());
    const double megapixels = qMax(0.1, parser.value(sizeOption).toDouble());
    const int width = int(std::sqrt(megapixels * 1e6 * 4 / 3) + 0.5);
    const QSize size(width, width * 3 / 4);

    QTemporaryDir temp;
    const QString folder = parser.isSet(folderOption) ? parser.value(folderOption) : temp.path();
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        if (!QFile::exists(path))
            break;
        files << path;
    }
    if (files.size() < count) {
        files.clear();
        fprintf(stderr, "generating %d JPEGs of %d x %d with EXIF in %s ...\n", count, size.width(), size.height(),
                qPrintable(folder));
        QElapsedTimer g;
        g.start();
        if (!generate(folder, count, size, &files))
            return 1;
        fprintf(stderr, "generated in %.1f s\n", g.elapsed() / 1000.0);
    }
    qint64 bytes = 0;
    for (const QString& f : files)
        bytes += QFileInfo(f).size();
    printf("input: %d JPEGs, %d x %d, %.1f MB each on average, cell %d x %d, %d threads\n", count, size.width(),
           size.height(), bytes / 1e6 / count, cell, cell, QThread::idealThreadCount());

    // --- thumbnails ---------------------------------------------------------------------
    QTemporaryDir vipsOut;
    const double vipsMs = runTool(
        "vipsthumbnail", {"-s", QStringLiteral("%1x%1").arg(cell), "-o", vipsOut.path() + "/%s.jpg"}, files, 100);

    Thumbnailer thumbnailer;
    int delivered = 0, loaded = 0;
    double firstScreenMs = -1;
    QElapsedTimer timer;
    QEventLoop loop;
    QObject::connect(&thumbnailer, &Thumbnailer::thumbnailReady, [&](int index, const QString&, const Thumbnail& t) {
        ++delivered;
        loaded += t.status == ThumbnailStatus::Loaded;
        if (index == qMin(count, 40) - 1)
            firstScreenMs = timer.nsecsElapsed() / 1e6;
    });
    QObject::connect(&thumbnailer, &Thumbnailer::finished, &loop, &QEventLoop::quit);
    timer.start();
    thumbnailer.start(files, QSize(cell, cell));
    QTimer::singleShot(3600000, &loop, &QEventLoop::quit);
    loop.exec();
    const double oursMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    int scaledLoaded = 0;
    for (const QString& f : files)
        scaledLoaded
            += MakeThumbnail(f, QSize(cell, cell), ThumbnailSource::ScaledOnly).status == ThumbnailStatus::Loaded;
    const double scaledOnlyMs = timer.nsecsElapsed() / 1e6;

    printf("\nthumbnails (%d delivered, %d loaded)\n", delivered, loaded);
    report("vipsthumbnail (100 files per process)", vipsMs, count);
    report("Thumbnailer, worker pool, listing order", oursMs, count, vipsMs);
    printf("%-48s %9.1f ms\n", "  first screen (40 cells) delivered after", firstScreenMs);
    report("MakeThumbnail, one thread, DCT scaling only", scaledOnlyMs, count, vipsMs);
    if (scaledLoaded != count)
        printf("  (%d of %d loaded)\n", scaledLoaded, count);

    // --- comment slots 3 and 22 ---------------------------------------------------------
    QByteArray exiv2Output;
    const double exiv2Ms
        = runTool("exiv2", {"-q", "-g", "Exif.Image.ImageDescription", "-g", "Exif.Photo.DateTimeOriginal", "-Pv"},
                  files, 200, &exiv2Output);
    timer.restart();
    int found = 0;
    for (const QString& f : files) {
        const auto values = ReadAllComments(f);
        found += values.contains(3) && values.contains(22);
    }
    const double allMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    int foundSingle = 0;
    for (const QString& f : files)
        foundSingle += !ReadComment(f, 0, kDescriptionSlot).isEmpty() && !ReadComment(f, 0, kDateTakenSlot).isEmpty();
    const double singleMs = timer.nsecsElapsed() / 1e6;

    printf("\ncomment slots 3 and 22 (%d of %d files had both)\n", found, count);
    report("exiv2 -g ... -Pv (200 files per process)", exiv2Ms, count);
    report("ReadAllComments, one call per file", allMs, count, exiv2Ms);
    report("ReadComment twice per file", singleMs, count, exiv2Ms);
    if (foundSingle != found)
        printf("  (ReadComment found %d)\n", foundSingle);
    printf("\nratio = reference time / our time: above 1 means we are faster\n");
    return 0;
}
