/*
 * Fills a folder with generated JPEGs for benchmarks to read. A few variant pictures are drawn and
 * encoded in parallel; each missing photo is then a file copy of one variant with its own
 * description and date written in place, so the cost of encoding does not grow with the number of
 * photos. The variants have to be complete before the copying starts, and they are deleted once it
 * is over.
 */
#include "bench/common/CameraPhotos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentMap>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "platform/imaging/metadata/SlotNumbers.h"

namespace bench {

namespace {

using namespace platform::imaging;

// Few distinct pictures are encoded; the files are copies of them with their own tags.
constexpr int kVariants = 8;

// Smooth light with fine texture, so that the file compresses like a photo.
QImage CameraPicture(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB888);
    // The seed fixes the noise, so a variant is drawn the same on every run.
    QRandomGenerator random(quint32(seed) * 7919u + 1);
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(24u)) - 12;
            // The bound matters for red: at the right edge of a wide picture, seed 7 can reach 199
            // + 30 + 11 + 35 = 275, which would wrap to 19 as a uchar.
            line[3 * x] = uchar(qBound(0, (x * 200 / size.width()) + 30 + noise + seed * 5, 255));
            line[3 * x + 1] = uchar(qBound(0, (y * 180 / size.height()) + 40 + noise, 255));
            line[3 * x + 2] = uchar(qBound(0, ((x + y) * 120 / (size.width() + size.height())) + 60 + noise, 255));
        }
    }
    return image;
}

QString PhotoName(const QString& folder, int index)
{
    return QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(index, 4, 10, QLatin1Char('0')));
}

bool WriteVariant(const QString& path, QSize size, int seed, EmbeddedThumbnail thumbnail)
{
    Image image;
    image.setPixels(CameraPicture(size, seed));
    image.setComment(5, QStringLiteral("Bench Camera"));
    image.setComment(6, QStringLiteral("Model %1").arg(seed));
    const bool saved = thumbnail == EmbeddedThumbnail::With
        ? image.saveWithStamp(path, format::ExifJpeg422, 24, 25, 160, 120, 24)
        : image.save(path, format::ExifJpeg422, 24, 25);
    if (!saved)
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(image.lastError()));
    return saved;
}

bool TagCopy(const QString& variant, const QString& path, int index)
{
    // QFile::copy refuses to overwrite, so a file of that name has to go first.
    QFile::remove(path);
    if (!QFile::copy(variant, path))
        return false;
    // The day stays within 1 to 28: index 100 gives day 17 and the time 10:40:40. Photos 420 apart
    // share a date.
    const QString date = QStringLiteral("2024:05:%1 10:%2:%3")
                             .arg(1 + index % 28, 2, 10, QLatin1Char('0'))
                             .arg(index % 60, 2, 10, QLatin1Char('0'))
                             .arg((index * 7) % 60, 2, 10, QLatin1Char('0'));
    QString error;
    const QMap<int, QString> values{
        {kDescriptionSlot, QStringLiteral("Place=Spot %1\r\nWho=Ann\r\nRating=%2\r\n").arg(index).arg(index % 10)},
        {kDateTakenSlot, date}};
    if (WriteCommentsInPlace(path, values, &error))
        return true;
    std::fprintf(stderr, "cannot tag %s: %s\n", qPrintable(path), qPrintable(error));
    return false;
}

} // namespace

QSize SizeOfMegapixels(double megapixels)
{
    // 12 megapixels give sqrt(16,000,000) = 4000 wide and 3000 high.
    const int width = int(std::sqrt(megapixels * 1e6 * 4 / 3) + 0.5);
    return {width, width * 3 / 4};
}

QStringList EnsureCameraPhotos(const QString& folder, int count, QSize size, EmbeddedThumbnail thumbnail)
{
    QDir().mkpath(folder);
    QStringList paths;
    QList<int> missing;
    for (int i = 0; i < count; ++i) {
        paths << PhotoName(folder, i);
        // Only the name is checked, so each picture size and thumbnail choice needs a folder of
        // its own.
        if (!QFile::exists(paths.last()))
            missing << i;
    }
    if (missing.isEmpty())
        return paths;
    std::fprintf(stderr, "generating %lld JPEGs of %d x %d %s an EXIF thumbnail in %s ...\n",
                 static_cast<long long>(missing.size()), size.width(), size.height(),
                 thumbnail == EmbeddedThumbnail::With ? "with" : "without", qPrintable(folder));
    QList<int> seeds;
    for (int v = 0; v < kVariants; ++v)
        seeds << v;
    const auto variantPath = [&](int v) { return QDir(folder).filePath(QStringLiteral(".variant%1.jpg").arg(v)); };
    std::atomic<bool> ok = true;
    // blockingMap returns only when its workers are done, so the copying below never meets a
    // half-written variant.
    QtConcurrent::blockingMap(seeds, [&](int v) { ok = WriteVariant(variantPath(v), size, v, thumbnail) && ok; });
    // Photo 10 is copied from variant 10 % 8 = 2.
    if (ok)
        QtConcurrent::blockingMap(missing,
                                  [&](int i) { ok = TagCopy(variantPath(i % kVariants), paths.at(i), i) && ok; });
    for (int v = 0; v < kVariants; ++v)
        QFile::remove(variantPath(v));
    return ok ? paths : QStringList();
}

} // namespace bench
