// Lists a folder of generated 12-MP JPEGs through the main window's own listing code and
// prints the time to the first screen of thumbnails and to the last thumbnail; then
// lists a folder of 10,000 files in the detail view without keyword columns.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>
#include <cstdio>

#include "browser/BrowserGlobals.h"
#include "browser/DetailView.h"
#include "browser/ThumbnailView.h"
#include "browser/frmBrowserMain.h"
#include "platform/settings/SettingsStore.h"

namespace {

// A camera-like picture: smooth colour with fine noise, so that the file has about the
// entropy (and the decoding cost) of a real photograph.
void MakePhoto(const QString& path, int index, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(quint32(index) + 1);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.generate() & 31) - 16;
            const int r = std::clamp((x * 255) / size.width() + noise, 0, 255);
            const int g = std::clamp((y * 255) / size.height() + noise, 0, 255);
            const int b = std::clamp(((index * 37) & 255) + noise, 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    image.save(path, "JPEG", 90);
}

void EnsurePhotos(const QString& folder, int count, QSize size)
{
    QDir().mkpath(folder);
    QList<int> missing;
    for (int i = 0; i < count; ++i) {
        if (!QFile::exists(QStringLiteral("%1/IMG_%2.JPG").arg(folder).arg(i, 4, 10, QLatin1Char('0'))))
            missing.append(i);
    }
    if (missing.isEmpty())
        return;
    std::printf("generating %lld photos of %dx%d in %s ...\n", static_cast<long long>(missing.size()), size.width(),
                size.height(), qPrintable(folder));
    std::fflush(stdout);
    QtConcurrent::blockingMap(missing, [&](int i) {
        MakePhoto(QStringLiteral("%1/IMG_%2.JPG").arg(folder).arg(i, 4, 10, QLatin1Char('0')), i, size);
    });
}

void EnsurePlainFiles(const QString& folder, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile f(QStringLiteral("%1/file_%2.jpg").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.write("x");
    }
}

// Names of as many photos as asked for in a folder of their own, each a link to one of
// the generated photos, so that a big listing needs no more disk than the small one.
QString LinkedPhotos(const QString& folder, const QString& photos, int count)
{
    QDir().mkpath(folder);
    const QStringList names = QDir(photos).entryList({QStringLiteral("*.JPG")}, QDir::Files, QDir::Name);
    for (int i = 0; i < count && !names.isEmpty(); ++i)
        QFile::link(photos + QLatin1Char('/') + names.at(i % names.size()),
                    QStringLiteral("%1/IMG_%2.JPG").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
    return folder + QLatin1Char('/');
}

// The process's resident memory in MB, as the kernel counts it.
long ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    }
    return -1;
}

} // namespace

// The process's peak resident memory (the kernel's high-water mark).
qint64 PeakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Folder listing benchmark of the main window"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("photos"), QStringLiteral("Folder of JPEGs (generated when missing)."),
                      QStringLiteral("folder"), QDir::tempPath() + QStringLiteral("/lumora-bench-photos")});
    parser.addOption(
        {QStringLiteral("count"), QStringLiteral("Number of photos."), QStringLiteral("n"), QStringLiteral("1000")});
    parser.addOption({QStringLiteral("files"), QStringLiteral("Files in the detail-view folder."), QStringLiteral("n"),
                      QStringLiteral("10000")});
    parser.addOption({QStringLiteral("memory-count"),
                      QStringLiteral("Photos in the resident-memory listing (0: none)."), QStringLiteral("n"),
                      QStringLiteral("10000")});
    parser.addOption({QStringLiteral("compare-vips"), QStringLiteral("Also time vipsthumbnail on the same photos.")});
    parser.process(app);

    const QString photos = parser.value(QStringLiteral("photos"));
    const int count = parser.value(QStringLiteral("count")).toInt();
    EnsurePhotos(photos, count, QSize(4000, 3000));

    QTemporaryDir scratch;
    // A private thumbnail cache: the first visit is cold, the second is served from it.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("cache"))));
    platform::SettingsStore store(scratch.filePath(QStringLiteral("bench.ini")));
    browser::frmBrowserMain window;
    window.setSettingsStore(&store);
    store.set(QStringLiteral("Globals"), QStringLiteral("gsPath"), scratch.path() + QLatin1Char('/'));
    window.Form_Load();
    window.resize(1024, 768);
    QApplication::processEvents();

    browser::ThumbnailView* view = window.thumbnailView();
    const QSize grid = view->gridSize();
    const int perScreen = std::max(1, (view->viewport()->width() / grid.width()))
        * std::max(1, (view->viewport()->height() / grid.height()));
    QElapsedTimer clock;
    qint64 firstScreen = -1;
    qint64 firstThumbnail = -1;
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, [&] {
        if (firstThumbnail < 0)
            firstThumbnail = clock.elapsed();
        if (firstScreen < 0 && view->count() >= std::min(perScreen, count))
            firstScreen = clock.elapsed();
    });
    const auto visit = [&] {
        firstScreen = firstThumbnail = -1;
        browser::globals().gsPath = QDir(photos).absolutePath() + QLatin1Char('/');
        clock.start();
        window.BrowseImages(1);
        return clock.elapsed();
    };

    const qint64 last = visit();
    std::printf("thumbnails: %d photos of 4000x3000 in %s\n", view->count(), qPrintable(photos));
    const QStringList shown = view->paths();
    for (const QString& name : QDir(photos).entryList({QStringLiteral("*.JPG")}, QDir::Files)) {
        const QString path = browser::globals().gsPath + name;
        if (!shown.contains(path))
            std::printf("  no thumbnail for %s\n", qPrintable(path));
    }
    std::printf("  first thumbnail:             %lld ms\n", static_cast<long long>(firstThumbnail));
    std::printf("  first screen (%d thumbnails): %lld ms\n", perScreen, static_cast<long long>(firstScreen));
    std::printf("  last thumbnail:              %lld ms\n", static_cast<long long>(last));
    const qint64 firstScreenCold = firstScreen;
    const qint64 lastWarm = visit();
    std::printf("second visit (desktop thumbnail cache):\n");
    std::printf("  first screen:                %lld ms\n", static_cast<long long>(firstScreen));
    std::printf("  last thumbnail:              %lld ms (%.1fx faster than the first visit; first screen %.1fx)\n",
                static_cast<long long>(lastWarm), double(last) / double(std::max<qint64>(lastWarm, 1)),
                double(firstScreenCold) / double(std::max<qint64>(firstScreen, 1)));
    std::printf("  peak resident memory so far: %lld MB\n", static_cast<long long>(PeakResidentMegabytes()));

    const int memoryCount = parser.value(QStringLiteral("memory-count")).toInt();
    if (memoryCount > 0) {
        browser::globals().gsPath = LinkedPhotos(scratch.filePath(QStringLiteral("many")), photos, memoryCount);
        window.BrowseImages(1);
        std::printf("resident memory after listing %d photos as thumbnails: %ld MB\n", view->count(),
                    ResidentMegabytes());
    }

    const QString plain = scratch.filePath(QStringLiteral("plain"));
    const int files = parser.value(QStringLiteral("files")).toInt();
    EnsurePlainFiles(plain, files);
    browser::globals().gsPath = plain + QLatin1Char('/');
    clock.restart();
    window.BrowseImages(0);
    std::printf("detail view: %d files without keyword columns: %lld ms\n", window.detailView()->rowCount(),
                static_cast<long long>(clock.elapsed()));

    if (parser.isSet(QStringLiteral("compare-vips"))
        && !QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail")).isEmpty()) {
        const QString out = scratch.filePath(QStringLiteral("vips"));
        QDir().mkpath(out);
        QStringList arguments = {QStringLiteral("--size"), QStringLiteral("100x100"), QStringLiteral("-o"),
                                 out + QStringLiteral("/%s.jpg")};
        for (const QString& name : QDir(photos).entryList({QStringLiteral("*.JPG")}, QDir::Files))
            arguments.append(photos + QLatin1Char('/') + name);
        clock.restart();
        QProcess vips;
        vips.start(QStringLiteral("vipsthumbnail"), arguments);
        vips.waitForFinished(-1);
        std::printf("vipsthumbnail on the same photos (one process, sequential): %lld ms\n",
                    static_cast<long long>(clock.elapsed()));
    }
    return 0;
}
