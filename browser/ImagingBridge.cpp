#include "browser/ImagingBridge.h"

#include "platform/imaging/CommentSlots.h"
#include "platform/imaging/ImageInfo.h"
#include "platform/imaging/Thumbnailer.h"

namespace browser {

QString ReadSlot(const QString& path, int slot)
{
    return imaging::ReadComment(path, 0, slot);
}

std::optional<PictureInfo> ReadPictureInfo(const QString& path)
{
    const std::optional<imaging::ImageInfo> info = imaging::ReadImageInfo(path);
    if (!info)
        return std::nullopt;
    return PictureInfo{info->width, info->height, info->bitsPerPixel, info->formatCode};
}

QImage LoadPreviewPicture(const QString& path, QSize box)
{
    return imaging::MakeThumbnail(path, box).image;
}

QImage MakeThumbnailImage(const QString& path, QSize cell)
{
    const imaging::Thumbnail thumbnail = imaging::MakeThumbnail(path, cell);
    return thumbnail.status == imaging::ThumbnailStatus::Loaded ? thumbnail.image : QImage();
}

struct ThumbnailSource::Impl
{
    imaging::Thumbnailer thumbnailer;
    bool running = false;
};

ThumbnailSource::ThumbnailSource(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>())
{
    connect(&d->thumbnailer, &imaging::Thumbnailer::thumbnailReady, this,
            [this](int index, const QString& path, const imaging::Thumbnail& thumbnail) {
                const bool loaded = thumbnail.status == imaging::ThumbnailStatus::Loaded;
                emit thumbnailReady(index, path, loaded ? thumbnail.image : QImage(), loaded);
            });
    connect(&d->thumbnailer, &imaging::Thumbnailer::finished, this, [this] {
        d->running = false;
        emit finished();
    });
}

ThumbnailSource::~ThumbnailSource() = default;

bool ThumbnailSource::isRunning() const
{
    return d->running;
}

void ThumbnailSource::start(const QStringList& paths, QSize cell)
{
    cancel();
    d->running = true;
    d->thumbnailer.start(paths, cell);
}

void ThumbnailSource::cancel()
{
    if (!d->running)
        return;
    d->running = false;
    d->thumbnailer.cancel();
    emit finished();
}

} // namespace browser
