/*
 * Hands image requests to the imaging layer and turns its answers into the types the window knows,
 * so a picture that could not be made arrives as a null image or with loaded left false. The free
 * functions answer for one file per call and keep nothing between calls. ThumbnailSource takes a
 * whole list through one Thumbnailer and relays its signals with each result converted. Its
 * running flag ties start, prefer, cancel and the relayed end together, so it must change before
 * finished() goes out.
 */
#include "browser/listing/ImagingBridge.h"

#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "platform/imaging/thumbnails/ThumbnailCache.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"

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
    // Even at an eighth of its size a camera photo is a decode of every byte of it (tens of
    // milliseconds), and the panel shows the same photo on every visit: the preview is kept
    // in the desktop's thumbnail cache (its large size) too.
    const platform::imaging::ThumbnailCache cache(platform::imaging::ThumbnailCache::defaultRoot());
    const platform::imaging::Thumbnail preview
        = platform::imaging::MakeListingThumbnail(path, box, &cache, platform::imaging::ListingReads::ThumbnailOnly);
    return preview.status == platform::imaging::ThumbnailStatus::Loaded ? preview.image : QImage();
}

// No cache is handed over here, unlike in LoadPreviewPicture and MakeListedCell.
QImage MakeThumbnailImage(const QString& path, QSize cell)
{
    const platform::imaging::Thumbnail thumbnail = platform::imaging::MakeThumbnail(path, cell);
    return thumbnail.status == platform::imaging::ThumbnailStatus::Loaded ? thumbnail.image : QImage();
}

// Only the picture is asked for, so factsRead, readable and keywordText keep their defaults and
// say nothing about the file. The encoded form is made here from the image, whereas a listing gets
// it ready-made in the thumbnail.
ListedFile MakeListedCell(const QString& path, QSize cell)
{
    const platform::imaging::ThumbnailCache cache(platform::imaging::ThumbnailCache::defaultRoot());
    const platform::imaging::Thumbnail thumbnail
        = platform::imaging::MakeListingThumbnail(path, cell, &cache, platform::imaging::ListingReads::ThumbnailOnly);
    ListedFile file;
    file.loaded = thumbnail.status == platform::imaging::ThumbnailStatus::Loaded;
    if (file.loaded) {
        file.image = thumbnail.image;
        file.encoded = platform::imaging::EncodeCellPicture(thumbnail.image);
    }
    return file;
}

QByteArray EncodeCellPicture(const QImage& picture)
{
    return platform::imaging::EncodeCellPicture(picture);
}

// running holds from start() until the list ends or is cancelled. withFacts remembers how the
// current list was started, for the results still to come.
struct ThumbnailSource::Impl
{
    platform::imaging::Thumbnailer thumbnailer;
    bool running = false;
    bool withFacts = false;
};

ThumbnailSource::ThumbnailSource(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>())
{
    // Thumbnails are shared with the desktop's other programs through its thumbnail cache.
    d->thumbnailer.setCache(
        std::make_shared<platform::imaging::ThumbnailCache>(platform::imaging::ThumbnailCache::defaultRoot()));
    // Copied into both connections below, so a picture shown ahead and the same one handed over in
    // turn are converted alike. withFacts is looked up at each hand-over, not when the connection
    // is made.
    const auto listed = [this](const platform::imaging::Thumbnail& thumbnail) {
        ListedFile file;
        file.loaded = thumbnail.status == platform::imaging::ThumbnailStatus::Loaded;
        if (file.loaded) {
            file.image = thumbnail.image;
            file.encoded = thumbnail.encoded;
        }
        file.factsRead = d->withFacts;
        file.readable = thumbnail.info.has_value();
        file.keywordText = thumbnail.keywordText;
        return file;
    };
    connect(&d->thumbnailer, &platform::imaging::Thumbnailer::thumbnailReady, this,
            [this, listed](int index, const QString& path, const platform::imaging::Thumbnail& thumbnail) {
                emit thumbnailReady(index, path, listed(thumbnail));
            });
    connect(&d->thumbnailer, &platform::imaging::Thumbnailer::thumbnailAhead, this,
            [this, listed](int index, const QString&, const platform::imaging::Thumbnail& thumbnail) {
                emit thumbnailAhead(index, listed(thumbnail));
            });
    connect(&d->thumbnailer, &platform::imaging::Thumbnailer::finished, this, [this] {
        // Cleared before the signal: a slot that calls start() from finished() would otherwise
        // have cancel() see a running list and emit finished() again.
        d->running = false;
        emit finished();
    });
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
ThumbnailSource::~ThumbnailSource() = default;

bool ThumbnailSource::isRunning() const
{
    return d->running;
}

// A list still running is cancelled first, so its finished() reaches the slots inside this call,
// before the new list begins. Reads and filter are set before the thumbnailer starts.
void ThumbnailSource::start(const QStringList& paths, QSize cell, bool withFacts, Wanted wanted)
{
    cancel();
    d->running = true;
    d->withFacts = withFacts;
    d->thumbnailer.setReads(withFacts ? platform::imaging::ListingReads::ThumbnailAndFacts
                                      : platform::imaging::ListingReads::ThumbnailOnly);
    // The filter judges by keyword text, which is read only with facts. Without them an empty
    // filter replaces the one an earlier list may have left.
    d->thumbnailer.setFilter(withFacts ? std::move(wanted) : Wanted());
    d->thumbnailer.start(paths, cell);
}

void ThumbnailSource::prefer(int first, int last)
{
    if (d->running)
        d->thumbnailer.prefer(first, last);
}

void ThumbnailSource::setWorkHook(std::function<void(int index, int turn)> hook)
{
    d->thumbnailer.setWorkHook(std::move(hook));
}

// Emits finished() itself, before returning. With no list running it does nothing, so a second
// call gives no second signal.
void ThumbnailSource::cancel()
{
    if (!d->running)
        return;
    d->running = false;
    d->thumbnailer.cancel();
    emit finished();
}

} // namespace browser
