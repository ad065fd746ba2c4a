#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>
#include <optional>

#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/codecs/DicomFile.h"
#include "platform/imaging/codecs/JpegCodec.h"
#include "platform/imaging/headers/OpenedPhoto.h"
#include "platform/imaging/headers/PhotoHeadReader.h"
#include "platform/imaging/metadata/SlotNumbers.h"
#include "platform/imaging/thumbnails/ThumbnailCache.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"
#include "platform/imaging/thumbnails/TiffThumbnail.h"

namespace platform::imaging {

namespace {

Q_LOGGING_CATEGORY(lcThumbnails, "lumora.imaging.thumbnails")

QSize fitted(QSize image, QSize cell)
{
    if (image.width() <= cell.width() && image.height() <= cell.height())
        return image; // small pictures are shown as they are, not blown up
    return image.scaled(cell, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

Thumbnail failed(ThumbnailStatus status)
{
    Thumbnail thumbnail;
    thumbnail.status = status;
    return thumbnail;
}

bool sameShape(QSize a, QSize b)
{
    // Cameras pad thumbnails of other aspect ratios with black bars: those are not used.
    return qAbs(double(a.width()) / a.height() - double(b.width()) / b.height()) < 0.03;
}

// Every decode for a thumbnail stays within the budget: above it the file is unreadable here.
constexpr qint64 kThumbnailPixels = kThumbnailDecodeBudget / 4;

Thumbnail jpegThumbnail(OpenedPhoto& photo, QSize cell, bool useEmbedded)
{
    const auto& header = photo.jpegHeader();
    if (!header)
        return failed(ThumbnailStatus::Corrupt);
    const QSize full(header->width, header->height);
    const QSize wanted = fitted(full, cell);
    if (useEmbedded) {
        const QByteArray embedded = photo.embeddedThumbnail();
        const auto small = embedded.isEmpty() ? std::nullopt : ParseJpegHeader(embedded);
        if (small && small->width >= wanted.width() && small->height >= wanted.height()
            && sameShape(QSize(small->width, small->height), full)) {
            const QImage image = DecodeJpeg(embedded, wanted, nullptr, kThumbnailPixels, nullptr, JpegPixels::Display);
            if (!image.isNull())
                return FitThumbnail(image, cell);
        }
    }
    // The smallest DCT scale is an eighth: a JPEG larger than that allows is not decoded here.
    if (qint64((full.width() + 7) / 8) * ((full.height() + 7) / 8) > kThumbnailPixels)
        return failed(ThumbnailStatus::Unreadable);
    // Decoded straight into the format the scaling, the cache's PNG writer and the view take.
    return FitThumbnail(DecodeJpeg(photo.wholeBytes(), wanted, nullptr, kThumbnailPixels, nullptr, JpegPixels::Display),
                        cell);
}

Thumbnail qtThumbnail(OpenedPhoto& photo, QSize cell, QSize full)
{
    // Qt's readers of these formats decode every pixel before scaling.
    if (qint64(full.width()) * full.height() > kThumbnailPixels)
        return failed(ThumbnailStatus::Unreadable);
    QByteArray bytes = photo.wholeBytes();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(fitted(full, cell));
    return FitThumbnail(reader.read(), cell);
}

// A decoder that refused for the budget marks the file unreadable; damaged data is corrupt.
Thumbnail budgeted(const BudgetedDecode& decoded, QSize cell)
{
    if (decoded.overBudget)
        return failed(ThumbnailStatus::Unreadable);
    return FitThumbnail(decoded.image, cell);
}

} // namespace

Thumbnail FitThumbnail(const QImage& decoded, QSize cell)
{
    if (decoded.isNull())
        return failed(ThumbnailStatus::Corrupt);
    const QSize size = fitted(decoded.size(), cell);
    Thumbnail thumbnail;
    thumbnail.image
        = size == decoded.size() ? decoded : decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Scaling allocates: without the memory for it there is no thumbnail, which is no success.
    thumbnail.status = thumbnail.image.isNull() ? ThumbnailStatus::Unreadable : ThumbnailStatus::Loaded;
    return thumbnail;
}

Thumbnail MakeThumbnail(OpenedPhoto& photo, QSize cell, ThumbnailSource source)
{
    if (!cell.isValid() || cell.isEmpty())
        cell = QSize(100, 100);
    if (!photo.isOpen())
        return failed(ThumbnailStatus::Unreadable);
    switch (photo.container()) {
    case Container::Empty:
        return failed(ThumbnailStatus::Corrupt);
    case Container::Unknown:
        return failed(ThumbnailStatus::NotAnImage);
    case Container::Jpeg:
        return jpegThumbnail(photo, cell, source == ThumbnailSource::EmbeddedOrScaled);
    default:
        break;
    }
    const auto& info = photo.info();
    if (!info)
        return failed(ThumbnailStatus::Corrupt);
    const QSize full(info->width, info->height);
    if (photo.container() == Container::Tiff)
        return budgeted(DecodeTiffThumbnail(photo.wholeBytes(), fitted(full, cell)), cell);
    if (photo.container() == Container::Dicom)
        return budgeted(DecodeDicomThumbnail(photo.path()), cell);
    return qtThumbnail(photo, cell, full);
}

Thumbnail MakeThumbnail(const QString& path, QSize cell, ThumbnailSource source)
{
    OpenedPhoto photo(path);
    return MakeThumbnail(photo, cell, source);
}

Thumbnail MakeThumbnail(const QString& path, QSize cell)
{
    return MakeThumbnail(path, cell, ThumbnailSource::EmbeddedOrScaled);
}

Thumbnail MakeListingThumbnail(const QString& path, QSize cell, const ThumbnailCache* cache, ListingReads reads,
                               const ListingFilter& wanted)
{
    if (!cell.isValid() || cell.isEmpty())
        cell = QSize(100, 100);
    const bool withFacts = reads == ListingReads::ThumbnailAndFacts;
    // Opened on first need: a picture from the cache without facts never opens the file.
    std::optional<OpenedPhoto> photo;
    const auto opened = [&]() -> OpenedPhoto& {
        if (!photo)
            photo.emplace(path);
        return *photo;
    };
    Thumbnail facts;
    if (withFacts) {
        // A search that rejects most of a folder must not pay for opening those photos: one
        // read of the head into a buffer the thread keeps decides first.
        if (wanted) {
            thread_local PhotoHeadReader head;
            PhotoHeadReader::TextRead read = head.readText(path, kDescriptionSlot);
            if (!wanted(path, read.text, read.readable)) {
                facts.status = ThumbnailStatus::Unwanted;
                facts.keywordText = std::move(read.text);
                return facts;
            }
        }
        ReadListingFacts(opened(), facts);
    }
    const auto withTheFacts = [&](Thumbnail thumbnail) {
        thumbnail.info = std::move(facts.info);
        thumbnail.keywordText = std::move(facts.keywordText);
        return thumbnail;
    };
    const int cachedSize = cache && cache->accepts(path) ? ThumbnailCache::sizeFor(cell) : 0;
    const qint64 mtime = cachedSize ? FileMTime(path) : -1;
    if (const QImage kept = mtime >= 0 ? cache->find(path, cachedSize, mtime) : QImage(); !kept.isNull())
        return withTheFacts(FitThumbnail(kept, cell));
    Thumbnail thumbnail;
    if (mtime >= 0) {
        // Made at the cache's size, kept, then fitted to the cell.
        thumbnail = MakeThumbnail(opened(), QSize(cachedSize, cachedSize));
        if (thumbnail.status == ThumbnailStatus::Loaded) {
            QString error;
            if (!cache->store(path, cachedSize, mtime, thumbnail.image, &error))
                qCDebug(lcThumbnails) << "thumbnail not kept:" << error;
            thumbnail = FitThumbnail(thumbnail.image, cell);
        }
    } else {
        thumbnail = MakeThumbnail(opened(), cell);
    }
    return withTheFacts(std::move(thumbnail));
}

void ReadListingFacts(OpenedPhoto& photo, Thumbnail& thumbnail)
{
    if (!photo.isOpen() || photo.container() == Container::Unknown || photo.container() == Container::Empty)
        return;
    thumbnail.info = photo.info();
    thumbnail.keywordText = photo.slot(kDescriptionSlot).toText();
}

} // namespace platform::imaging
