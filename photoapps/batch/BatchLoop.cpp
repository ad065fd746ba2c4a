#include "photoapps/batch/BatchLoop.h"

#include <QFileInfo>

#include "photoapps/batch/PhotoReadAhead.h"
#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/headers/ImageInfo.h"

namespace photoapps {

namespace {

// Two photos decode at once beside the one in hand, each at most two ahead of it: a whole
// camera photo takes longer to decode than most functions take to apply.
constexpr int kLoadThreads = 2;
constexpr int kAhead = 2;
// Photos near the pixel limit take up to a gigabyte each: beyond the next photo, no more
// are loaded ahead than take this much.
constexpr qint64 kAheadBytes = qint64(512) << 20;

/// What the photo's work needs of its pixels: invalid for the whole picture.
QSize leastSize(const QString& path, const SizeNeeded& needed)
{
    if (!needed)
        return {};
    const auto info = platform::imaging::ReadImageInfo(path);
    return info ? needed(QSize(info->width, info->height)) : QSize();
}

/// The memory the photo's whole picture takes once decoded (four bytes a pixel at most); 0
/// when its headers do not say.
qint64 pictureBytes(const QString& path)
{
    const auto info = platform::imaging::ReadImageInfo(path);
    return info ? qint64(info->width) * info->height * 4 : 0;
}

} // namespace

bool LoadBatchPhoto(const QString& path, platform::imaging::Image& image, QString* error, const SizeNeeded& needed,
                    platform::imaging::DecodeBuffers* buffers)
{
    if (!platform::imaging::CheckFilePixelBudget(path, error))
        return false;
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("the file is empty");
        return false;
    }
    const QSize atLeast = leastSize(path, needed);
    // An invalid size loads the whole picture, as load() does.
    if (image.loadAtLeast(path, atLeast, platform::imaging::Image::Damaged::Refuse, buffers))
        return true;
    if (error)
        *error = image.lastError();
    return false;
}

BatchReport RunBatch(const QStringList& paths, const BatchSteps& steps, bool overlap)
{
    BatchReport report;
    auto skipped = [&](int i) { return steps.skip && steps.skip(paths[i]); };
    PhotoReadAhead ahead(overlap ? kLoadThreads : 0, overlap ? kAhead : 1, kAheadBytes);
    int queued = 0; // the photos before it are queued or skipped
    auto queueAhead = [&] {
        for (; queued < paths.size() && !ahead.full(); ++queued)
            if (!skipped(queued))
                ahead.queue(paths[queued], steps.sizeNeeded ? steps.sizeNeeded() : SizeNeeded(),
                            overlap ? pictureBytes(paths[queued]) : 0);
    };
    queueAhead();
    for (int i = 0; i < paths.size(); ++i) {
        if (steps.stopRequested && steps.stopRequested()) {
            report.stopped = true;
            break; // the loads under way end with the read-ahead, the others are dropped
        }
        if (skipped(i)) {
            report.skipped << paths[i];
            continue;
        }
        if (steps.started)
            steps.started(i, paths[i]);
        LoadedPhoto current = ahead.take();
        queueAhead();
        QString error = current.error;
        const bool done = current.ok && steps.process && steps.process(paths[i], current.image, &error);
        current.image.clear();
        if (done) {
            ++report.processed;
            continue;
        }
        report.failed << paths[i];
        report.reasons << error;
        if (steps.failed)
            steps.failed(paths[i], error);
    }
    return report;
}

} // namespace photoapps
