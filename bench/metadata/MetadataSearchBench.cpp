// Metadata search over generated photos, against exiv2's command-line tool on the same
// files in the same run. Prints the times of each round and the medians.
//
//   metadata_search_bench [photo count] [folder]
//
// Without a folder the photos go into a temporary folder that is removed afterwards; a
// folder that already holds the photos of an earlier run is used as it is.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench/common/ProcessCounters.h"
#include "metadata/search/MetadataSearch.h"
#include "platform/imaging/CommentSlots.h"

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

double searchSeconds(const QStringList& files, const metadata::SearchCriteria& criteria, int* matched)
{
    QElapsedTimer timer;
    timer.start();
    int n = 0;
    for (const QString& f : files)
        n += metadata::MatchesSearch(f, criteria) ? 1 : 0;
    *matched = n;
    return timer.nsecsElapsed() / 1e9;
}

double exiv2Seconds(const QStringList& files, int* described)
{
    QElapsedTimer timer;
    timer.start();
    QProcess exiv2;
    exiv2.start("exiv2", QStringList{"-g", "Exif.Image.ImageDescription"} + files);
    exiv2.waitForFinished(600000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    *described = int(exiv2.readAllStandardOutput().count("Exif.Image.ImageDescription"));
    return seconds;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    QTemporaryDir scratch;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();
    QDir().mkpath(folder);

    QStringList files;
    for (const QString& name : QDir(folder).entryList({"photo*.jpg"}, QDir::Files, QDir::Name).mid(0, count))
        files << QDir(folder).filePath(name);
    if (files.size() < count) {
        std::printf("generating %d photos (1600x1200 JPEG, keyword text and EXIF) in %s\n", count, qPrintable(folder));
        files = generatePhotos(folder, count);
    }
    if (files.size() != count)
        return 1;

    // Two criteria: Rating from 3 to 5 and a Place holding "lake".
    metadata::SearchCriteria criteria;
    criteria.searchNumeric[0] = {3, 5, "Rating", {}, true};
    criteria.searchCharacter[0] = {0, 0, "Place", "lake", true};

    std::vector<double> ours, theirs;
    int matched = 0, described = 0;
    searchSeconds(files, criteria, &matched); // warm the page cache for both sides
    for (int round = 1; round <= 5; ++round) {
        ours.push_back(searchSeconds(files, criteria, &matched));
        theirs.push_back(exiv2Seconds(files, &described));
        std::printf("round %d: MatchesSearch %.3f s (%d of %d listed)   exiv2 -g Exif.Image.ImageDescription %.3f s "
                    "(%d descriptions)\n",
                    round, ours.back(), matched, count, theirs.back(), described);
    }
    const double a = median(ours), b = median(theirs);
    std::printf(
        "median: MatchesSearch %.3f s (%.1f us per photo), exiv2 %.3f s (%.1f us per photo); ratio exiv2/ours %.2f\n",
        a, a * 1e6 / count, b, b * 1e6 / count, b / a);

    // The same search once more on a fresh copy of the folder, dropped from the page cache,
    // with what the search read of each photo.
    const QStringList fresh = bench::CopyFresh(files, scratch.filePath(QStringLiteral("fresh")));
    if (fresh.isEmpty())
        return 1;
    const bench::IoCounters before = bench::ReadIoCounters();
    const double cold = searchSeconds(fresh, criteria, &matched);
    const bench::IoCounters read = bench::ReadIoCounters() - before;
    std::printf("fresh copy: MatchesSearch %.3f s (%.1f us per photo, %d listed); read per photo %.1f KB from the "
                "device (read_bytes), %.1f KB by read calls (rchar)\n",
                cold, cold * 1e6 / count, matched, double(read.readBytes) / 1024.0 / count,
                double(read.rchar) / 1024.0 / count);
    return 0;
}
