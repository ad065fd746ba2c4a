// Lists folders of generated 12-MP JPEGs (with and without an EXIF thumbnail) through the
// main window's own listing code: the first painted screen and the last thumbnail of a
// first visit to a folder copied fresh, of the second visit (from the desktop thumbnail
// cache) and of a first visit against vipsthumbnail with as many processes as the listing
// has threads; the bytes read per photo; the resident memory of a 10,000-photo listing and
// the peak of a folder of decompression bombs; the detail view of 10,000 files.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "bench/browser/ListingVisit.h"
#include "bench/common/CameraPhotos.h"
#include "bench/common/PeerTools.h"
#include "bench/common/ProcessCounters.h"
#include "browser/BrowserGlobals.h"
#include "browser/DetailView.h"
#include "browser/ThumbnailView.h"
#include "browser/app/RegisteredTools.h"
#include "browser/frmBrowserMain.h"
#include "platform/imaging/ThumbnailCache.h"
#include "platform/imaging/Thumbnailer.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/BombFixtures.h"

namespace {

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
QString LinkedPhotos(const QString& folder, const QStringList& photos, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count && !photos.isEmpty(); ++i)
        QFile::link(photos.at(i % photos.size()),
                    QStringLiteral("%1/IMG_%2.JPG").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
    return folder;
}

// The thumbnailer alone over the folder, with the listing's thumbnail cache and no window:
// what the listing's visit costs beyond it is the window's.
qint64 BareThumbnailer(const QStringList& photos, const QString& cacheHome)
{
    platform::imaging::Thumbnailer thumbnailer;
    thumbnailer.setCache(
        std::make_shared<platform::imaging::ThumbnailCache>(QDir(cacheHome).filePath(QStringLiteral("thumbnails"))));
    QEventLoop loop;
    QObject::connect(&thumbnailer, &platform::imaging::Thumbnailer::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    thumbnailer.start(photos, QSize(100, 100));
    loop.exec();
    return clock.elapsed();
}

void PrintVisit(const char* what, const bench::VisitResult& v)
{
    std::printf("  %s: %d thumbnails\n", what, v.listed);
    std::printf("    first painted screen (%d cells): %7lld ms\n", v.perScreen,
                static_cast<long long>(v.firstPaintedMs));
    std::printf("    last thumbnail:                 %7lld ms\n", static_cast<long long>(v.lastMs));
    std::printf("    read per photo: %.1f KB from the device (read_bytes), %.1f KB by read calls (rchar)\n",
                double(v.io.readBytes) / 1024.0 / qMax(1, v.listed), double(v.io.rchar) / 1024.0 / qMax(1, v.listed));
}

void PrintRatio(const char* what, const bench::VisitResult& slow, const bench::VisitResult& fast)
{
    std::printf("    %s: last thumbnail %.1fx faster, first painted screen %.1fx faster\n", what,
                double(slow.lastMs) / double(qMax<qint64>(fast.lastMs, 1)),
                double(slow.firstPaintedMs) / double(qMax<qint64>(fast.firstPaintedMs, 1)));
}

// One kind of photo: a first visit to a fresh copy (cold page cache, empty thumbnail
// cache), the second visit from the thumbnail cache, and a first visit with the page cache
// warm against vipsthumbnail in as many processes as the listing has worker threads.
void CompareVisits(bench::ListingVisitor& visitor, const char* label, const QStringList& photos, const QString& scratch,
                   bool compareVips)
{
    std::printf("\n%lld photos %s\n", static_cast<long long>(photos.size()), label);
    const QString folder = QDir(scratch).filePath(QStringLiteral("fresh"));
    const QStringList copies = bench::CopyFresh(photos, folder);
    if (copies.isEmpty())
        return;
    visitor.clearThumbnailCache();
    const bench::VisitResult first = visitor.visit(folder);
    PrintVisit("first visit, folder copied fresh, empty thumbnail cache", first);
    const bench::VisitResult second = visitor.visit(folder);
    PrintVisit("second visit, from the desktop thumbnail cache", second);
    PrintRatio("second visit against the first", first, second);
    std::printf("    the thumbnailer alone from the cache, no window: %lld ms\n",
                static_cast<long long>(BareThumbnailer(copies, visitor.cacheHome())));
    visitor.clearThumbnailCache();
    const bench::VisitResult warm = visitor.visit(folder);
    PrintVisit("first visit again, page cache warm, empty thumbnail cache", warm);
    PrintRatio("second visit against this one", warm, second);
    if (compareVips) {
        const int threads = QThread::idealThreadCount();
        const QString out = QDir(scratch).filePath(QStringLiteral("vips"));
        QDir().mkpath(out);
        bench::RunVipsThumbnail(copies.mid(0, 2 * threads), 100, out, threads); // warm-up
        const double vips = bench::RunVipsThumbnail(copies, 100, out, threads);
        bench::PrintPairing(QStringLiteral("listing, %1 worker threads").arg(threads), double(warm.lastMs),
                            QStringLiteral("vipsthumbnail, %1 processes").arg(threads), vips, int(copies.size()));
    }
    QDir(folder).removeRecursively();
}

// Two copies each of a 20,000 x 20,000 bilevel TIFF and a DICOM declaring 30,000 x 30,000,
// among a few photos: the listing's peak memory must stay far from what a full decode takes.
void ListBombs(bench::ListingVisitor& visitor, const QStringList& photos, const QString& scratch)
{
    const QString folder = QDir(scratch).filePath(QStringLiteral("bombs"));
    QDir().mkpath(folder);
    bool written = true;
    for (int copy = 0; copy < 2; ++copy) {
        written = !fixtures::WriteBilevelBomb(QStringLiteral("%1/bomb%2.tif").arg(folder).arg(copy), 64).isEmpty()
            && !fixtures::WriteDicomBomb(QStringLiteral("%1/bomb%2.dcm").arg(folder).arg(copy)).isEmpty() && written;
    }
    for (int i = 0; i < 4 && i < photos.size(); ++i)
        QFile::copy(photos.at(i), QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i));
    if (!written) {
        std::printf("\ndecompression bombs: the fixtures could not be written\n");
        return;
    }
    visitor.clearThumbnailCache();
    const qint64 before = bench::ResidentMegabytes();
    const bool reset = bench::ResetPeakResident();
    const bench::VisitResult v = visitor.visit(folder);
    std::printf("\ndecompression bombs (2 TIFFs of 20,000 x 20,000, 2 DICOMs declaring 30,000 x 30,000, 4 photos):\n");
    std::printf("  %d thumbnails in %lld ms; resident memory %lld MB before, peak %lld MB during the listing%s\n",
                v.listed, static_cast<long long>(v.lastMs), static_cast<long long>(before),
                static_cast<long long>(bench::PeakResidentMegabytes()),
                reset ? "" : " (peak since the program started: it cannot be reset here)");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Folder listing benchmark of the main window"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("photos"), QStringLiteral("Folder of JPEGs (generated when missing)."),
                      QStringLiteral("folder"), QDir::tempPath() + QStringLiteral("/lumora-bench-photos")});
    parser.addOption(
        {QStringLiteral("count"), QStringLiteral("Photos of each kind."), QStringLiteral("n"), QStringLiteral("1000")});
    parser.addOption({QStringLiteral("files"), QStringLiteral("Files in the detail-view folder."), QStringLiteral("n"),
                      QStringLiteral("10000")});
    parser.addOption({QStringLiteral("memory-count"),
                      QStringLiteral("Photos in the resident-memory listing (0: none)."), QStringLiteral("n"),
                      QStringLiteral("10000")});
    parser.addOption({QStringLiteral("compare-vips"), QStringLiteral("Also time vipsthumbnail on the same photos.")});
    parser.addOption({QStringLiteral("kind"),
                      QStringLiteral("Photos to list: embedded (with an EXIF thumbnail), plain or both."),
                      QStringLiteral("kind"), QStringLiteral("both")});
    parser.process(app);
    const QString kind = parser.value(QStringLiteral("kind"));
    const bool listEmbedded = kind != QStringLiteral("plain"), listPlain = kind != QStringLiteral("embedded");

    const QString root = parser.value(QStringLiteral("photos"));
    const int count = parser.value(QStringLiteral("count")).toInt();
    const QSize size(4000, 3000);
    const QStringList embedded = bench::EnsureCameraPhotos(QDir(root).filePath(QStringLiteral("embedded")), count, size,
                                                           bench::EmbeddedThumbnail::With);
    const QStringList plain = listPlain ? bench::EnsureCameraPhotos(QDir(root).filePath(QStringLiteral("plain")), count,
                                                                    size, bench::EmbeddedThumbnail::Without)
                                        : QStringList();
    if (embedded.isEmpty() || (listPlain && plain.isEmpty()))
        return 1;

    QTemporaryDir scratch;
    // A private thumbnail cache, emptied before each first visit.
    const QString cacheHome = scratch.filePath(QStringLiteral("cache"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome));
    platform::SettingsStore store(scratch.filePath(QStringLiteral("bench.ini")));
    browser::frmBrowserMain window;
    window.setSettingsStore(&store);
    // The window as the program assembles it.
    window.setToolRegistration(browser::RegisterTools);
    store.set(QStringLiteral("Globals"), QStringLiteral("gsPath"), scratch.path() + QLatin1Char('/'));
    window.Form_Load();
    while (window.listingRunning())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    bench::ListingVisitor visitor(window, cacheHome);
    std::printf("thumbnail listing of 4000 x 3000 JPEGs, %d worker threads\n", QThread::idealThreadCount());

    const bool compareVips = parser.isSet(QStringLiteral("compare-vips"));
    if (listEmbedded)
        CompareVisits(visitor, "with a 160 x 120 EXIF thumbnail", embedded, scratch.path(), compareVips);
    if (listPlain) {
        CompareVisits(visitor, "without an EXIF thumbnail", plain, scratch.path(), compareVips);
        ListBombs(visitor, plain, scratch.path());
    }

    const int memoryCount = parser.value(QStringLiteral("memory-count")).toInt();
    if (memoryCount > 0) {
        const QString many = LinkedPhotos(scratch.filePath(QStringLiteral("many")), embedded, memoryCount);
        const bench::VisitResult v = visitor.visit(many);
        std::printf("\nresident memory after listing %d photos as thumbnails: %lld MB\n", v.listed,
                    static_cast<long long>(bench::ResidentMegabytes()));
    }

    const QString plainFiles = scratch.filePath(QStringLiteral("plain"));
    const int files = parser.value(QStringLiteral("files")).toInt();
    EnsurePlainFiles(plainFiles, files);
    browser::globals().gsPath = plainFiles + QLatin1Char('/');
    QElapsedTimer clock;
    clock.start();
    window.BrowseImages(0);
    while (window.listingRunning())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("detail view: %d files without keyword columns: %lld ms\n", window.detailView()->rowCount(),
                static_cast<long long>(clock.elapsed()));
    return 0;
}
