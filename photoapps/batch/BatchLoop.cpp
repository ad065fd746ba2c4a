#include "photoapps/batch/BatchLoop.h"

#include <QFileInfo>
#include <future>
#include <optional>

#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/headers/ImageInfo.h"

namespace photoapps {

namespace {

struct Loaded
{
    platform::imaging::Image image;
    bool ok = false;
    QString error;
};

Loaded loadPhoto(const QString& path, const SizeNeeded& needed)
{
    Loaded loaded;
    loaded.ok = LoadBatchPhoto(path, loaded.image, &loaded.error, needed);
    return loaded;
}

/// What the photo's work needs of its pixels: invalid for the whole picture.
QSize leastSize(const QString& path, const SizeNeeded& needed)
{
    if (!needed)
        return {};
    const auto info = platform::imaging::ReadImageInfo(path);
    return info ? needed(QSize(info->width, info->height)) : QSize();
}

} // namespace

bool LoadBatchPhoto(const QString& path, platform::imaging::Image& image, QString* error, const SizeNeeded& needed)
{
    if (!platform::imaging::CheckFilePixelBudget(path, error))
        return false;
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("the file is empty");
        return false;
    }
    const QSize atLeast = leastSize(path, needed);
    if (atLeast.isValid() ? image.loadAtLeast(path, atLeast) : image.load(path))
        return true;
    if (error)
        *error = image.lastError();
    return false;
}

BatchReport RunBatch(const QStringList& paths, const BatchSteps& steps, bool overlap)
{
    BatchReport report;
    auto skipped = [&](int i) { return steps.skip && steps.skip(paths[i]); };
    auto sizeNeeded = [&] { return steps.sizeNeeded ? steps.sizeNeeded() : SizeNeeded(); };
    auto launch = [&](int i) -> std::future<Loaded> {
        if (i >= paths.size() || skipped(i))
            return {};
        const QString path = paths[i];
        return std::async(overlap ? std::launch::async : std::launch::deferred,
                          [path, needed = sizeNeeded()] { return loadPhoto(path, needed); });
    };
    std::future<Loaded> next = launch(0);
    for (int i = 0; i < paths.size(); ++i) {
        if (steps.stopRequested && steps.stopRequested()) {
            report.stopped = true;
            break; // the pending load finishes with the future and is dropped
        }
        if (skipped(i)) {
            report.skipped << paths[i];
            if (!next.valid())
                next = launch(i + 1);
            continue;
        }
        if (steps.started)
            steps.started(i, paths[i]);
        Loaded current = next.valid() ? next.get() : loadPhoto(paths[i], sizeNeeded());
        next = launch(i + 1);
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
