/*
 * Passes image requests on to platform::imaging and turns the answers into Qt types and
 * PictureInfo. The free functions answer directly, while ThumbnailSource works through a list and
 * re-emits the Thumbnailer's signals as its own. Its running flag is set by start() and cleared by
 * cancel() or at the end of the list.
 */
#include "browser/ImagingBridge.h"

#include "platform/imaging/CommentSlots.h"
#include "platform/imaging/ImageInfo.h"
#include "platform/imaging/ThumbnailCache.h"
#include "platform/imaging/Thumbnailer.h"

namespace browser {

QString ReadDateTaken(const QString& path)
{
    return platform::imaging::ReadComment(path, 0, platform::imaging::kDateTakenSlot);
}

std::optional<PictureInfo> ReadPictureInfo(const QString& path)
{
    const std::optional<platform::imaging::ImageInfo> info = platform::imaging::ReadImageInfo(path);
    if (!info)
        return std::nullopt;
    return PictureInfo{info->width, info->height, info->bitsPerPixel, info->formatCode};
}

QImage LoadPreviewPicture(const QString& path, QSize box)
{
    // Passes on whatever image comes back without looking at the status, unlike
    // MakeThumbnailImage.
    return platform::imaging::MakeThumbnail(path, box).image;
}

QImage MakeThumbnailImage(const QString& path, QSize cell)
{
    const platform::imaging::Thumbnail thumbnail = platform::imaging::MakeThumbnail(path, cell);
    return thumbnail.status == platform::imaging::ThumbnailStatus::Loaded ? thumbnail.image : QImage();
}

// Keeps the imaging types out of the header, so users of ThumbnailSource need not include them.
struct ThumbnailSource::Impl
{
    platform::imaging::Thumbnailer thumbnailer;
    bool running = false;
};

ThumbnailSource::ThumbnailSource(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>())
{
    // Thumbnails are shared with the desktop's other programs through its thumbnail cache.
    d->thumbnailer.setCache(
        std::make_shared<platform::imaging::ThumbnailCache>(platform::imaging::ThumbnailCache::DefaultRoot()));
    connect(&d->thumbnailer, &platform::imaging::Thumbnailer::thumbnailReady, this,
            [this](int index, const QString& path, const platform::imaging::Thumbnail& thumbnail) {
                const bool loaded = thumbnail.status == platform::imaging::ThumbnailStatus::Loaded;
                // Files without a thumbnail are reported too, with a null image, so the receiver
                // can account for each index.
                emit thumbnailReady(index, path, loaded ? thumbnail.image : QImage(), loaded);
            });
    connect(&d->thumbnailer, &platform::imaging::Thumbnailer::finished, this, [this] {
        // Cleared before the signal, so a slot that asks isRunning() gets false and may start a
        // new list.
        d->running = false;
        emit finished();
    });
}

// Defined here because unique_ptr needs the complete Impl to delete it.
ThumbnailSource::~ThumbnailSource() = default;

bool ThumbnailSource::isRunning() const
{
    return d->running;
}

void ThumbnailSource::start(const QStringList& paths, QSize cell)
{
    // A run still going is ended first and sends its finished() before the new one begins.
    cancel();
    d->running = true;
    d->thumbnailer.start(paths, cell);
}

void ThumbnailSource::cancel()
{
    // Without a run there is nothing to end, so no finished() goes out.
    if (!d->running)
        return;
    d->running = false;
    d->thumbnailer.cancel();
    emit finished();
}

} // namespace browser
