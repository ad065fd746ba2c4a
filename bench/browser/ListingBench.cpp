// Lists folders of generated 12-MP JPEGs (with and without an EXIF thumbnail) through the
// main window's own listing code, offscreen: a first visit to a folder copied fresh, the
// second visit (from the desktop thumbnail cache) against decoding the cached entries alone,
// and rounds of a first visit with the page cache warm alternating with vipsthumbnail over
// the same files at equal threads (CPU and wall time a photo, ratios); the first painted
// screen of a 10,000-photo listing on its first and second visit, and its resident memory;
// the peak of a folder of decompression bombs; the detail view of 10,000 files. With
// --search: listings with the metadata search filter on against exiv2 reading the same
// descriptions, and what the thumbnail cache kept of the photos the search turned away.
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/browser/ListingVisit.h"
#include "bench/common/CameraPhotos.h"
#include "bench/common/Interleaved.h"
#include "bench/common/PeerTools.h"
#include "bench/common/ProcessCounters.h"
#include "browser/app/RegisteredTools.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/listing/ImagingBridge.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"
#include "browser/window/frmBrowserMain.h"
#include "metadata/search/MetadataSearch.h"
#include "platform/component/ProgramModule.h"
#include "platform/imaging/thumbnails/ThumbnailCache.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/GeneralDate.h"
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

// A visit and the CPU time the whole process spent on it (the window's thread included).
struct TimedVisit
{
    bench::VisitResult visit;
    double cpuMs = 0;
};

TimedVisit Visit(bench::ListingVisitor& visitor, const QString& folder)
{
    const double cpu = bench::CpuSeconds();
    TimedVisit timed;
    timed.visit = visitor.visit(folder);
    timed.cpuMs = (bench::CpuSeconds() - cpu) * 1000;
    return timed;
}

// The cached entries decoded and nothing else, on as many threads as the listing has
// workers: what a second visit cannot go below.
double DecodeCachedEntries(const QString& cacheHome, int threads)
{
    const QDir normal(QDir(cacheHome).filePath(QStringLiteral("thumbnails/normal")));
    QStringList entries;
    for (const QString& name : normal.entryList({QStringLiteral("*.png")}, QDir::Files))
        entries << normal.filePath(name);
    std::atomic<int> next{0};
    std::atomic<int> decoded{0};
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = next++; i < entries.size(); i = next++)
                decoded += QImageReader(entries.at(i), "png").read().isNull() ? 0 : 1;
        });
    for (std::thread& worker : workers)
        worker.join();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return decoded == entries.size() && !entries.isEmpty() ? ms : -1;
}

// The same entries read by the cache's own reader (what a second visit does before it
// fits the picture to the cell), found by the folder's files as a listing finds them.
double ReadCachedEntries(const QString& cacheHome, const QString& folder, int threads)
{
    const platform::imaging::ThumbnailCache cache(QDir(cacheHome).filePath(QStringLiteral("thumbnails")));
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        files << QDir(folder).filePath(name);
    std::atomic<int> next{0};
    std::atomic<int> read{0};
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = next++; i < files.size(); i = next++)
                read += cache.find(files.at(i), 128, platform::imaging::FileMTime(files.at(i))).isNull() ? 0 : 1;
        });
    for (std::thread& worker : workers)
        worker.join();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return read == files.size() && !files.isEmpty() ? ms : -1;
}

void PrintVisit(const char* what, const TimedVisit& t)
{
    const bench::VisitResult& v = t.visit;
    const double n = qMax(1, v.listed);
    std::printf("  %s: %d thumbnails\n", what, v.listed);
    std::printf("    first painted screen (%d cells): %7lld ms\n", v.perScreen,
                static_cast<long long>(v.firstPaintedMs));
    std::printf("    last thumbnail:                 %7lld ms (%.2f ms a photo; CPU %.2f ms a photo)\n",
                static_cast<long long>(v.lastMs), double(v.lastMs) / n, t.cpuMs / n);
    std::printf("    read per photo: %.1f KB from the device (read_bytes), %.1f KB by read calls (rchar)\n",
                double(v.io.readBytes) / 1024.0 / n, double(v.io.rchar) / 1024.0 / n);
}

struct Range
{
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    QString text(const char* format = "%.2f") const
    {
        if (values.empty())
            return QStringLiteral("-");
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const auto f = [format](double v) { return QString::asprintf(format, v); };
        return QStringLiteral("%1-%2, median %3")
            .arg(f(sorted.front()), f(sorted.back()), f(sorted[sorted.size() / 2]));
    }
};

// The second visit against decoding the cached entries alone, in turns.
void SecondVisits(bench::ListingVisitor& visitor, const QString& folder, int rounds)
{
    const int threads = QThread::idealThreadCount();
    Range ratios, visits, decodes, paints, cpus, reads, readRatios;
    for (int r = 0; r < rounds; ++r) {
        double decode = -1, read = -1;
        if (r % 2 == 1) {
            decode = DecodeCachedEntries(visitor.cacheHome(), threads);
            read = ReadCachedEntries(visitor.cacheHome(), folder, threads);
        }
        const TimedVisit second = Visit(visitor, folder);
        if (r % 2 == 0) {
            decode = DecodeCachedEntries(visitor.cacheHome(), threads);
            read = ReadCachedEntries(visitor.cacheHome(), folder, threads);
        }
        if (decode <= 0 || read <= 0)
            return;
        visits.add(double(second.visit.lastMs));
        paints.add(double(second.visit.firstPaintedMs));
        cpus.add(second.cpuMs / qMax(1, second.visit.listed));
        decodes.add(decode);
        ratios.add(double(second.visit.lastMs) / decode);
        reads.add(read);
        readRatios.add(double(second.visit.lastMs) / read);
    }
    std::printf("  second visit, %d rounds alternating with decoding the cached entries alone (%d threads):\n"
                "    second visit %s ms (first painted screen %s ms; CPU %s ms a photo)\n"
                "    the entries decoded by Qt's reader %s ms; read by the cache's own reader %s ms\n"
                "    ratio second visit / decoding the entries (Qt's reader): %s\n"
                "    ratio second visit / reading the entries (the cache's reader): %s\n",
                rounds, threads, qPrintable(visits.text("%.0f")), qPrintable(paints.text("%.0f")),
                qPrintable(cpus.text()), qPrintable(decodes.text("%.0f")), qPrintable(reads.text("%.0f")),
                qPrintable(ratios.text()), qPrintable(readRatios.text()));
}

// Rounds of a first visit with the page cache warm and the thumbnail cache emptied,
// alternating with vipsthumbnail over the same files in as many processes of one thread as
// the listing has workers; which side goes first alternates.
void AgainstVips(bench::ListingVisitor& visitor, const QString& folder, const QStringList& copies,
                 const QString& scratch, int rounds)
{
    const int threads = QThread::idealThreadCount();
    const QString out = QDir(scratch).filePath(QStringLiteral("vips"));
    QDir().mkpath(out);
    if (bench::RunVipsThumbnail(copies.mid(0, 2 * threads), 100, out, threads) < 0) { // warm-up
        std::printf("  vipsthumbnail not found: no comparison\n");
        return;
    }
    const double n = double(copies.size());
    Range wallRatios, cpuRatios, paints;
    for (int r = 0; r < rounds; ++r) {
        double vipsWall = -1, vipsCpu = 0;
        const auto runVips = [&] {
            const double cpu = bench::CpuSeconds(true);
            vipsWall = bench::RunVipsThumbnail(copies, 100, out, threads);
            vipsCpu = (bench::CpuSeconds(true) - cpu) * 1000;
        };
        if (r % 2 == 1)
            runVips();
        visitor.clearThumbnailCache();
        const TimedVisit ours = Visit(visitor, folder);
        if (r % 2 == 0)
            runVips();
        if (vipsWall <= 0 || ours.visit.listed != copies.size())
            return;
        wallRatios.add(double(ours.visit.lastMs) / vipsWall);
        cpuRatios.add(ours.cpuMs / vipsCpu);
        paints.add(double(ours.visit.firstPaintedMs));
        std::printf("    round %d: listing %.2f ms a photo (CPU %.2f) | vipsthumbnail %.2f ms a photo (CPU %.2f) | "
                    "ratio wall %.2fx, CPU %.2fx\n",
                    r + 1, double(ours.visit.lastMs) / n, ours.cpuMs / n, vipsWall / n, vipsCpu / n,
                    double(ours.visit.lastMs) / vipsWall, ours.cpuMs / vipsCpu);
    }
    std::printf("  ratio listing / vipsthumbnail (above 1: the listing is slower), %d threads each side:\n"
                "    wall %s; CPU %s\n    first painted screen of the listing: %s ms\n",
                threads, qPrintable(wallRatios.text()), qPrintable(cpuRatios.text()), qPrintable(paints.text("%.0f")));
}

// One kind of photo: a first visit to a fresh copy (cold page cache, empty thumbnail
// cache), the second visit from the thumbnail cache against decoding the entries, and for
// photos without an embedded thumbnail (work of the same kind as vipsthumbnail's) rounds
// against vipsthumbnail.
void CompareVisits(bench::ListingVisitor& visitor, const char* label, const QStringList& photos, const QString& scratch,
                   int rounds, bool againstVips)
{
    std::printf("\n%lld photos %s\n", static_cast<long long>(photos.size()), label);
    const QString folder = QDir(scratch).filePath(QStringLiteral("fresh"));
    const QStringList copies = bench::CopyFresh(photos, folder);
    if (copies.isEmpty())
        return;
    visitor.clearThumbnailCache();
    PrintVisit("first visit, folder copied fresh, empty thumbnail cache", Visit(visitor, folder));
    PrintVisit("second visit, from the desktop thumbnail cache", Visit(visitor, folder));
    if (rounds > 0)
        SecondVisits(visitor, folder, rounds);
    if (againstVips && rounds > 0) {
        std::printf("  first visit with the page cache warm and the thumbnail cache emptied, against vipsthumbnail:\n");
        AgainstVips(visitor, folder, copies, scratch, rounds);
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

// Files under a folder of the thumbnail cache, sub-folders included.
int CacheEntryCount(const QString& folder)
{
    int entries = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++entries;
    }
    return entries;
}

// The photos turned away that have an entry of any size in the thumbnail cache.
int RejectedInCache(const QString& cacheHome, const QStringList& rejected)
{
    const platform::imaging::ThumbnailCache cache(QDir(cacheHome).filePath(QStringLiteral("thumbnails")));
    int kept = 0;
    for (const QString& path : rejected) {
        bool found = false;
        for (int size : {128, 256})
            found = found || QFileInfo::exists(cache.entryPath(path, size));
        kept += found ? 1 : 0;
    }
    return kept;
}

// A listing of the folder with the search on, timed from the request to its end, and the
// CPU time of the whole process meanwhile; each from an empty thumbnail cache.
struct SearchedVisit
{
    double ms = 0;
    double cpuMs = 0;
    int listed = 0;
};

SearchedVisit SearchedListing(bench::ListingVisitor& visitor, const QString& folder)
{
    visitor.clearThumbnailCache();
    QElapsedTimer clock;
    const double cpu = bench::CpuSeconds();
    clock.start();
    const bench::VisitResult v = visitor.visit(folder);
    return {double(clock.nsecsElapsed()) / 1e6, (bench::CpuSeconds() - cpu) * 1000, v.listed};
}

// The main window lists the photos with the metadata search filter on, once a search that
// matches none and once one that matches a tenth of them, against `exiv2 -K
// Exif.Image.ImageDescription -Pv` reading the same descriptions. Each side runs over all
// the photos and over the first alone in each round; the difference over the other photos
// is its cost per photo, without the fixed costs (the window's folder read and clearing,
// exiv2's start). Before the rounds, a listing into an empty thumbnail cache shows what the
// cache kept: nothing of a photo the search turned away (it was not decoded).
void SearchAgainstExiv2(bench::ListingVisitor& visitor, browser::frmBrowserMain& window, const QStringList& photos,
                        const QString& scratch, int rounds)
{
    // Hard links: the listing and exiv2 see plain files, as in a camera's folder, with no
    // symbolic link to follow, and no disk is spent on copies.
    const auto linkedFolder = [&](const QString& name, const QStringList& targets) {
        const QString folder = QDir(scratch).filePath(name);
        QDir().mkpath(folder);
        for (const QString& target : targets) {
            const QString link = QDir(folder).filePath(QFileInfo(target).fileName());
            if (::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) != 0)
                QFile::copy(target, link);
        }
        return folder;
    };
    const QString all = linkedFolder(QStringLiteral("searched"), photos);
    const auto listedIn = [](const QString& folder) {
        QStringList files;
        for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
            files << QDir(folder).filePath(name);
        return files;
    };
    const QStringList files = listedIn(all);
    const double n = double(files.size());
    if (files.size() < 2) {
        std::printf("search: at least 2 photos are needed\n");
        return;
    }
    const QString key = QStringLiteral("Exif.Image.ImageDescription");
    const QStringList exiv2Fixed{QStringLiteral("-K"), key, QStringLiteral("-Pv")};
    QByteArray out;
    if (bench::RunTimed(QStringLiteral("exiv2"), exiv2Fixed + files, &out).wallMs < 0
        || int(out.count("Rating=")) != files.size()) {
        std::printf("search: exiv2 is missing or did not read every description (%lld of %lld)\n",
                    static_cast<long long>(out.count("Rating=")), static_cast<long long>(files.size()));
        return;
    }
    window.findChild<QAction*>(QStringLiteral("mnuSearchOn"))->setChecked(true);
    browser::globals().gSearchOn = true;

    struct Case
    {
        const char* label;
        int rating;
    };
    // Rating is the photo's number modulo 10: 7 matches a tenth, 20 none.
    for (const Case& c :
         {Case{"a search that matches none (Rating 20)", 20}, Case{"a search that matches a tenth (Rating 7)", 7}}) {
        metadata::SearchCriteria criteria;
        criteria.searchNumeric[0] = {qint16(c.rating), qint16(c.rating), QStringLiteral("Rating"), {}, true};
        metadata::searchCriteria() = criteria;
        QStringList rejected;
        for (const QString& path : files)
            if (!metadata::MatchesSearch(path, criteria))
                rejected << path;
        const int matching = int(files.size() - rejected.size());
        // The photo of the one-photo listing is one the search keeps, when there is one: a listing
        // that keeps a photo shows it in the panel too, a fixed cost of either size.
        const auto kept
            = std::find_if(files.begin(), files.end(), [&](const QString& p) { return !rejected.contains(p); });
        const QString one = linkedFolder(QStringLiteral("searched-one-%1").arg(c.rating),
                                         {kept == files.end() ? files.first() : *kept});
        const QStringList first = listedIn(one);

        std::printf("\n%lld photos, %s: %d match\n", static_cast<long long>(files.size()), c.label, matching);
        // Where the checked listing's time went: when the workers took their first and last file.
        QElapsedTimer sinceRequest;
        std::atomic<qint64> firstTaken{-1}, lastTaken{-1};
        window.thumbnailSource()->setWorkHook([&](int, int) {
            const qint64 now = sinceRequest.nsecsElapsed();
            qint64 none = -1;
            firstTaken.compare_exchange_strong(none, now);
            lastTaken = std::max(lastTaken.load(), now);
        });
        sinceRequest.start();
        const SearchedVisit check = SearchedListing(visitor, all);
        window.thumbnailSource()->setWorkHook({});
        std::printf("  one listing: %.1f ms; the workers took their first file after %.1f ms and their last after "
                    "%.1f ms\n",
                    check.ms, double(firstTaken) / 1e6, double(lastTaken) / 1e6);
        const QString entries = QDir(visitor.cacheHome()).filePath(QStringLiteral("thumbnails/%1"));
        const int normal = CacheEntryCount(entries.arg(QStringLiteral("normal")));
        const int large = CacheEntryCount(entries.arg(QStringLiteral("large")));
        const int rejectedKept = RejectedInCache(visitor.cacheHome(), rejected);
        std::printf("  fresh thumbnail cache: 0 entries before; after: %d thumbnails (%d listed), %d of the panel's "
                    "preview, %d in all; entries of the %lld photos turned away: %d -> %s\n",
                    normal, check.listed, large, CacheEntryCount(entries.arg(QString())),
                    static_cast<long long>(rejected.size()), rejectedKept,
                    check.listed == matching && rejectedKept == 0 && normal <= matching
                        ? "none decoded or cached"
                        : "FAULT: a photo turned away was decoded or cached, or the listing is wrong");

        std::vector<double> cpuRatios, oursUs, peerUs, oursCpuUs, peerCpuUs;
        const bench::Rounds interleaved = bench::RunInterleaved(
            rounds,
            [&] {
                const SearchedVisit whole = SearchedListing(visitor, all);
                const SearchedVisit single = SearchedListing(visitor, one);
                oursCpuUs.push_back((whole.cpuMs - single.cpuMs) * 1e3 / (n - 1));
                return (whole.ms - single.ms) * 1e3 / (n - 1);
            },
            [&] {
                const bench::ProcessTimes whole = bench::RunTimed(QStringLiteral("exiv2"), exiv2Fixed + files);
                const bench::ProcessTimes single = bench::RunTimed(QStringLiteral("exiv2"), exiv2Fixed + first);
                peerCpuUs.push_back((whole.cpuMs - single.cpuMs) * 1e3 / (n - 1));
                return (whole.wallMs - single.wallMs) * 1e3 / (n - 1);
            });
        for (size_t r = 0; r < interleaved.ours.size(); ++r) {
            cpuRatios.push_back(oursCpuUs[r] / std::max(1e-3, peerCpuUs[r]));
            std::printf("    round %2zu: window %7.1f us a photo (CPU %7.1f) | exiv2 %6.1f us a photo (CPU %6.1f) | "
                        "ratio %.2f\n",
                        r + 1, interleaved.ours[r], oursCpuUs[r], interleaved.peer[r], peerCpuUs[r],
                        interleaved.ratios()[r]);
        }
        std::printf("  per photo, us: window %s; exiv2 %s\n", qPrintable(bench::RangeText(interleaved.ours, "%.1f")),
                    qPrintable(bench::RangeText(interleaved.peer, "%.1f")));
        std::printf("  ratio window / exiv2 (above 1: the window is slower): wall %s; CPU %s\n",
                    qPrintable(bench::RangeText(interleaved.ratios())), qPrintable(bench::RangeText(cpuRatios)));
    }
    metadata::searchCriteria() = metadata::SearchCriteria{};
    window.findChild<QAction*>(QStringLiteral("mnuSearchOn"))->setChecked(false);
    browser::globals().gSearchOn = false;
}

} // namespace

int main(int argc, char** argv)
{
    platform::PinLocalTimeZone(); // as the program's main does
    QApplication app(argc, argv);
    // DICOM files (the bombs below) are read through the program's module, from its folder.
    platform::component::SetModuleFolder(QStringLiteral(LUMORA_PROGRAM_DIR));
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
    parser.addOption({QStringLiteral("rounds"),
                      QStringLiteral("Rounds of each comparison (second visit against decoding the cache; first "
                                     "visit against vipsthumbnail); 0: none."),
                      QStringLiteral("n"), QStringLiteral("3")});
    parser.addOption({QStringLiteral("cores"),
                      QStringLiteral("Pin the bench and vipsthumbnail to these cores, e.g. 5,6,7 (the listing then "
                                     "has as many workers)."),
                      QStringLiteral("list")});
    parser.addOption({QStringLiteral("kind"),
                      QStringLiteral("Photos to list: embedded (with an EXIF thumbnail), plain or both."),
                      QStringLiteral("kind"), QStringLiteral("both")});
    parser.addOption(
        {QStringLiteral("search"),
         QStringLiteral("Only list --count photos with the metadata search filter on, against exiv2 "
                        "reading their descriptions (photos with an EXIF thumbnail, in <photos>/search).")});
    parser.process(app);
    if (parser.isSet(QStringLiteral("cores")) && !bench::PinToCpus(parser.value(QStringLiteral("cores")))) {
        std::fprintf(stderr, "cannot pin to cores %s\n", qPrintable(parser.value(QStringLiteral("cores"))));
        return 1;
    }
    const QString kind = parser.value(QStringLiteral("kind"));
    const bool listEmbedded = kind != QStringLiteral("plain"), listPlain = kind != QStringLiteral("embedded");

    const QString root = parser.value(QStringLiteral("photos"));
    const int count = parser.value(QStringLiteral("count")).toInt();
    const QSize size(4000, 3000);
    const bool search = parser.isSet(QStringLiteral("search"));
    // The searched photos have a folder of their own: their descriptions carry a Rating.
    const QStringList embedded
        = bench::EnsureCameraPhotos(QDir(root).filePath(search ? QStringLiteral("search") : QStringLiteral("embedded")),
                                    count, size, bench::EmbeddedThumbnail::With);
    const QStringList plain = listPlain && !search
        ? bench::EnsureCameraPhotos(QDir(root).filePath(QStringLiteral("plain")), count, size,
                                    bench::EmbeddedThumbnail::Without)
        : QStringList();
    if (embedded.isEmpty() || (listPlain && !search && plain.isEmpty()))
        return 1;

    // Not under the temporary folder: other programs create and delete files there all the
    // time (on a shared build machine, many a second), and the folder tree, which shows the
    // start folder's parents, would handle each change on the window's thread.
    const QString quietParent = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(quietParent);
    QTemporaryDir scratch;
    // A private thumbnail cache, emptied before each first visit.
    const QString cacheHome = scratch.filePath(QStringLiteral("cache"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome));
    platform::SettingsStore store(scratch.filePath(QStringLiteral("bench.ini")));
    browser::frmBrowserMain window;
    window.setSettingsStore(&store);
    // The window as the program assembles it.
    window.setToolRegistration(browser::RegisterTools);
    // The window starts on a folder of its own: the folder tree shows (and watches) that one,
    // not the folders the bench fills with copies, cache entries and vipsthumbnail's output,
    // whose changes it would otherwise handle in the middle of the listings.
    QTemporaryDir startFolder(QDir(quietParent).filePath(QStringLiteral("lumora-bench-start-XXXXXX")));
    store.set(QStringLiteral("Globals"), QStringLiteral("gsPath"), startFolder.path() + QLatin1Char('/'));
    window.Form_Load();
    while (window.listingRunning())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    bench::ListingVisitor visitor(window, cacheHome);
    std::printf("thumbnail listing of 4000 x 3000 JPEGs, %d worker threads; %s; load average %.1f\n",
                QThread::idealThreadCount(),
                parser.isSet(QStringLiteral("cores"))
                    ? qPrintable(QStringLiteral("pinned to cores ") + parser.value(QStringLiteral("cores")))
                    : "not pinned",
                bench::LoadAverage());

    const int rounds = parser.value(QStringLiteral("rounds")).toInt();
    if (search) {
        SearchAgainstExiv2(visitor, window, embedded, scratch.path(), std::max(2, rounds));
        std::printf("load average at the end %.1f\n", bench::LoadAverage());
        return 0;
    }
    if (listEmbedded)
        CompareVisits(visitor, "with a 160 x 120 EXIF thumbnail", embedded, scratch.path(), rounds, false);
    if (listPlain) {
        CompareVisits(visitor, "without an EXIF thumbnail", plain, scratch.path(), rounds, true);
        ListBombs(visitor, plain, scratch.path());
    }

    const int memoryCount = parser.value(QStringLiteral("memory-count")).toInt();
    if (memoryCount > 0) {
        const QString many = LinkedPhotos(scratch.filePath(QStringLiteral("many")), embedded, memoryCount);
        visitor.clearThumbnailCache();
        const bench::VisitResult first = visitor.visit(many);
        const bench::VisitResult second = visitor.visit(many);
        std::printf("\n%d photos (links to those with an EXIF thumbnail), first painted screen: first visit %lld "
                    "ms, second visit (from the cache) %lld ms; last thumbnail %lld and %lld ms\n",
                    second.listed, static_cast<long long>(first.firstPaintedMs),
                    static_cast<long long>(second.firstPaintedMs), static_cast<long long>(first.lastMs),
                    static_cast<long long>(second.lastMs));
        std::printf("resident memory after listing them as thumbnails: %lld MB\n",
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
    std::printf("load average at the end %.1f\n", bench::LoadAverage());
    return 0;
}
