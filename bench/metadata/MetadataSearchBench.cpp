// The metadata search engine over generated photos, against exiv2's command-line tool
// reading the same description of the same files. Both sides do the same work in the same
// way: a process is started, reads the description of every photo and ends; each is also
// run over one photo, and the difference divided by the other photos is its cost per
// photo, start-up left out. The rounds alternate which side goes first, both pinned to the
// same CPUs, and each round's ratio ours / exiv2 is printed with their range.
//
//   metadata_search_bench [--cpus LIST] [--rounds N] [photo count] [folder]
//
// Without a folder the photos go into a temporary folder that is removed afterwards; a
// folder that already holds the photos of an earlier run is used as it is.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench/common/Interleaved.h"
#include "bench/common/ProcessCounters.h"
#include "metadata/search/MetadataSearch.h"
#include "platform/imaging/metadata/CommentSlots.h"
namespace {

QImage samplePhoto()
{
    QImage image(1600, 1200, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    return image;
}

const char* const kPlaces[] = {"Lake Tahoe", "Mountain Hut", "Blue lake", "City Park", "Sea Shore"};

// Photos with a keyword text and a few EXIF fields, written through the imaging layer.
QStringList generatePhotos(const QString& folder, int count)
{
    const QImage photo = samplePhoto();
    const QString first = QDir(folder).filePath("template.jpg");
    photo.save(first, "JPG", 85);
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        QFile::copy(first, path);
        const QString keywords = QStringLiteral("Lat=40.%1\r\nLong=-79.%2\r\nPlace=%3\r\nRating=%4\r\n")
                                     .arg(i)
                                     .arg(i * 7 % 1000)
                                     .arg(kPlaces[i % 5])
                                     .arg(i % 10);
        QString error;
        const bool ok
            = platform::imaging::WriteCommentsInPlace(
                  path, {{0, "Bench"}, {platform::imaging::kDescriptionSlot, keywords}, {5, "Cam"}, {6, "X1"}}, &error)
            && platform::imaging::WriteCommentValuesInPlace(path,
                                                            {{35, platform::imaging::SlotValue::fromNumbers({28, 10})},
                                                             {34, platform::imaging::SlotValue::fromNumbers({1, 60})},
                                                             {162, platform::imaging::SlotValue::fromInteger(100)}},
                                                            &error);
        if (!ok) {
            std::fprintf(stderr, "cannot tag %s: %s\n", qPrintable(path), qPrintable(error));
            return {};
        }
        files << path;
    }
    QFile::remove(first);
    return files;
}

// The search of the listing's filter: Rating from 3 to 5 and a Place holding "lake".
metadata::SearchCriteria benchCriteria()
{
    metadata::SearchCriteria criteria;
    criteria.searchNumeric[0] = {3, 5, "Rating", {}, true};
    criteria.searchCharacter[0] = {0, 0, "Place", "lake", true};
    return criteria;
}

int searchFiles(const QStringList& files)
{
    const metadata::SearchCriteria criteria = benchCriteria();
    int matched = 0;
    for (const QString& f : files)
        matched += metadata::MatchesSearch(f, criteria) ? 1 : 0;
    return matched;
}

// The side of ours that a round runs: this program started again to search the files.
int searchProcessMain(const QStringList& files)
{
    std::printf("%d\n", searchFiles(files));
    return 0;
}

const QString kDescriptionKey = QStringLiteral("Exif.Image.ImageDescription");

struct Options
{
    QString cpus;
    int rounds = 10;
    int count = 1000;
    QString folder;
};

Options parseOptions(const QStringList& args)
{
    Options o;
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--cpus") && i + 1 < args.size())
            o.cpus = args[++i];
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            o.rounds = std::max(2, args[++i].toInt());
        else
            rest << args[i];
    }
    o.count = rest.isEmpty() ? 1000 : std::max(1, rest[0].toInt());
    o.folder = rest.value(1);
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--search-process"))
        return searchProcessMain(args.mid(1));

    const Options o = parseOptions(args);
    // One CPU unless told: both sides are single-threaded.
    const QString cpus = o.cpus.isEmpty() ? bench::AllowedCpus().section(QLatin1Char(','), 0, 0) : o.cpus;
    if (!bench::PinToCpus(cpus))
        return 1;
    QTemporaryDir scratch;
    const QString folder = o.folder.isEmpty() ? scratch.path() : o.folder;
    QDir().mkpath(folder);
    QStringList files;
    for (const QString& name : QDir(folder).entryList({"photo*.jpg"}, QDir::Files, QDir::Name).mid(0, o.count))
        files << QDir(folder).filePath(name);
    if (files.size() < o.count) {
        std::printf("generating %d photos (1600x1200 JPEG, keyword text and EXIF) in %s\n", o.count,
                    qPrintable(folder));
        files = generatePhotos(folder, o.count);
    }
    if (files.size() != o.count)
        return 1;

    std::printf("%d photos, CPUs %s for both sides, load average %.1f at the start\n", o.count, qPrintable(cpus),
                bench::LoadAverage());
    const QString self = QCoreApplication::applicationFilePath();
    int matched = 0, described = 0;
    QByteArray out;
    // Warm the page cache for both sides, and check that both read every description.
    bench::RunTimed(self, QStringList{"--search-process"} + files, &out);
    matched = out.trimmed().toInt();
    bench::RunTimed("exiv2", QStringList{"-K", kDescriptionKey, "-Pv"} + files, &out);
    described = int(out.count("Rating="));
    if (described != o.count) {
        std::fprintf(stderr, "exiv2 read %d descriptions of %d photos\n", described, o.count);
        return 1;
    }
    // Each side once over all the photos and once over the first alone, in each round: the
    // difference is what the photos cost beyond starting the process, per photo.
    struct Side
    {
        std::vector<double> wholeMs, perPhotoUs, cpuPerPhotoUs;
    };
    Side ours, peer;
    const auto run = [&](Side& side, const QString& program, const QStringList& fixed) {
        const bench::ProcessTimes all = bench::RunTimed(program, fixed + files);
        const bench::ProcessTimes one = bench::RunTimed(program, fixed + files.mid(0, 1));
        side.wholeMs.push_back(all.wallMs);
        side.perPhotoUs.push_back((all.wallMs - one.wallMs) * 1e3 / std::max(1, o.count - 1));
        side.cpuPerPhotoUs.push_back((all.cpuMs - one.cpuMs) * 1e3 / std::max(1, o.count - 1));
        return side.perPhotoUs.back();
    };
    const QStringList exiv2Fixed{"-K", kDescriptionKey, "-Pv"};
    const bench::Rounds rounds = bench::RunInterleaved(
        o.rounds, [&] { return run(ours, self, {"--search-process"}); },
        [&] { return run(peer, "exiv2", exiv2Fixed); });
    std::vector<double> wholeRatios, cpuRatios;
    for (size_t i = 0; i < rounds.ours.size(); ++i) {
        wholeRatios.push_back(ours.wholeMs[i] / peer.wholeMs[i]);
        cpuRatios.push_back(ours.cpuPerPhotoUs[i] / std::max(1e-3, peer.cpuPerPhotoUs[i]));
        std::printf("round %2zu: search %6.1f us/photo (process %6.1f ms)   exiv2 -K %s -Pv %6.1f us/photo (process "
                    "%6.1f ms)   ratio %.2f\n",
                    i + 1, rounds.ours[i], ours.wholeMs[i], qPrintable(kDescriptionKey), rounds.peer[i],
                    peer.wholeMs[i], rounds.ratios()[i]);
    }
    std::printf("search lists %d of %d; exiv2 read %d descriptions\n", matched, o.count, described);
    std::printf("per photo, ours/exiv2: wall %s, CPU %s   (below 1: the search is faster)\n",
                qPrintable(bench::RangeText(rounds.ratios())), qPrintable(bench::RangeText(cpuRatios)));
    std::printf("per photo, us: search %s, exiv2 %s\n", qPrintable(bench::RangeText(rounds.ours, "%.1f")),
                qPrintable(bench::RangeText(rounds.peer, "%.1f")));
    std::printf("whole process over %d photos (start-up included), ours/exiv2: %s\n", o.count,
                qPrintable(bench::RangeText(wholeRatios)));
    std::printf("load average %.1f at the end\n", bench::LoadAverage());

    // The engine alone, in this process (no start-up), for the per-photo cost.
    QElapsedTimer timer;
    timer.start();
    searchFiles(files);
    std::printf("engine alone in this process: %.1f us per photo\n", timer.nsecsElapsed() / 1e3 / o.count);

    // Once more on a fresh copy of the folder, dropped from the page cache, with what the
    // search read of each photo.
    const QStringList fresh = bench::CopyFresh(files, scratch.filePath(QStringLiteral("fresh")));
    if (fresh.isEmpty())
        return 1;
    const bench::IoCounters before = bench::ReadIoCounters();
    timer.restart();
    matched = searchFiles(fresh);
    const double cold = timer.nsecsElapsed() / 1e9;
    const bench::IoCounters read = bench::ReadIoCounters() - before;
    std::printf("fresh copy: search %.3f s (%.1f us per photo, %d listed); read per photo %.1f KB from the "
                "device (read_bytes), %.1f KB by read calls (rchar)\n",
                cold, cold * 1e6 / o.count, matched, double(read.readBytes) / 1024.0 / o.count,
                double(read.rchar) / 1024.0 / o.count);
    return 0;
}
