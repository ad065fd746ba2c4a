#include "platform/imaging/Thumbnailer.h"

#include <QFile>
#include <QImageReader>
#include <QThreadPool>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/imaging/DicomFile.h"
#include "platform/imaging/FileSniffer.h"
#include "platform/imaging/ImageInfo.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/JpegHeader.h"
#include "platform/imaging/TiffCodec.h"

namespace platform::imaging {

namespace {

QSize fitted(QSize image, QSize cell)
{
    if (image.width() <= cell.width() && image.height() <= cell.height())
        return image; // small pictures are shown as they are, not blown up
    return image.scaled(cell, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

Thumbnail loaded(const QImage& image, QSize cell)
{
    if (image.isNull())
        return {QImage(), ThumbnailStatus::Corrupt};
    const QSize size = fitted(image.size(), cell);
    QImage out = size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {out, ThumbnailStatus::Loaded};
}

bool sameShape(QSize a, QSize b)
{
    // Cameras pad thumbnails of other aspect ratios with black bars: those are not used.
    return qAbs(double(a.width()) / a.height() - double(b.width()) / b.height()) < 0.03;
}

Thumbnail jpegThumbnail(const QString& path, QSize cell, bool useEmbedded)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QImage(), ThumbnailStatus::Unreadable};
    const auto header = ReadJpegHeader(path);
    if (!header)
        return {QImage(), ThumbnailStatus::Corrupt};
    const QSize full(header->width, header->height);
    const QSize wanted = fitted(full, cell);
    if (useEmbedded && !header->exif.isEmpty()) {
        const QByteArray embedded = ExifThumbnailBytes(header->exif);
        if (!embedded.isEmpty()) {
            const auto small = ParseJpegHeader(embedded);
            if (small && small->width >= wanted.width() && small->height >= wanted.height()
                && sameShape(QSize(small->width, small->height), full)) {
                const QImage image = DecodeJpeg(embedded, wanted);
                if (!image.isNull())
                    return loaded(image, cell);
            }
        }
    }
    const QImage image = DecodeJpeg(file.readAll(), wanted);
    return loaded(image, cell);
}

Thumbnail qtThumbnail(const QString& path, QSize cell, QSize full)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < 8192)
        QImageReader::setAllocationLimit(8192);
    const QSize size = fitted(full, cell);
    if (reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(size);
    return loaded(reader.read(), cell);
}

} // namespace

Thumbnail MakeThumbnail(const QString& path, QSize cell)
{
    return MakeThumbnail(path, cell, ThumbnailSource::EmbeddedOrScaled);
}

Thumbnail MakeThumbnail(const QString& path, QSize cell, ThumbnailSource source)
{
    if (!cell.isValid() || cell.isEmpty())
        cell = QSize(100, 100);
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return {QImage(), ThumbnailStatus::Unreadable};
    const Container container = DetectContainer(probe.read(kSniffLength));
    probe.close();
    switch (container) {
    case Container::Empty:
        return {QImage(), ThumbnailStatus::Corrupt};
    case Container::Unknown:
        return {QImage(), ThumbnailStatus::NotAnImage};
    case Container::Jpeg:
        return jpegThumbnail(path, cell, source == ThumbnailSource::EmbeddedOrScaled);
    default:
        break;
    }
    const auto info = ReadImageInfo(path);
    if (!info)
        return {QImage(), ThumbnailStatus::Corrupt};
    if (container == Container::Tiff)
        return loaded(DecodeTiff(path, 0, nullptr), cell);
    if (container == Container::Dicom)
        return loaded(DecodeDicom(path, 0), cell);
    return qtThumbnail(path, cell, QSize(info->width, info->height));
}

struct Thumbnailer::State
{
    QStringList paths;
    QSize cell;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> deliveryPosted{false};
    std::mutex mutex;
    std::vector<std::optional<Thumbnail>> results;
    int nextToDeliver = 0;
};

Thumbnailer::Thumbnailer(QObject* parent, int workerCount)
    : QObject(parent)
    , m_pool(new QThreadPool(this))
{
    static const int registered = qRegisterMetaType<platform::imaging::Thumbnail>();
    Q_UNUSED(registered);
    m_pool->setMaxThreadCount(workerCount > 0 ? workerCount : qMax(2, QThread::idealThreadCount()));
}

Thumbnailer::~Thumbnailer()
{
    cancel();
    m_pool->waitForDone();
}

bool Thumbnailer::isRunning() const
{
    return m_state && !m_state->cancelled && m_state->nextToDeliver < m_state->paths.size();
}

void Thumbnailer::cancel()
{
    if (m_state)
        m_state->cancelled = true;
    m_state.reset();
    m_pool->clear();
}

void Thumbnailer::start(const QStringList& paths, QSize cell)
{
    cancel();
    auto state = std::make_shared<State>();
    state->paths = paths;
    state->cell = cell;
    state->results.resize(size_t(paths.size()));
    m_state = state;
    if (paths.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [this, state] {
                if (m_state == state) {
                    m_state.reset();
                    emit finished();
                }
            },
            Qt::QueuedConnection);
        return;
    }
    // Queued in listing order: the pool works from the front, so the first screen comes first.
    for (int i = 0; i < paths.size(); ++i) {
        m_pool->start([this, state, i] {
            if (state->cancelled)
                return;
            Thumbnail thumbnail = MakeThumbnail(state->paths.at(i), state->cell);
            {
                std::lock_guard lock(state->mutex);
                state->results[size_t(i)] = std::move(thumbnail);
            }
            if (!state->cancelled && !state->deliveryPosted.exchange(true))
                QMetaObject::invokeMethod(
                    this, [this, state] { deliverReady(state); }, Qt::QueuedConnection);
        });
    }
}

void Thumbnailer::deliverReady(const std::shared_ptr<State>& state)
{
    state->deliveryPosted = false;
    while (m_state == state && !state->cancelled) {
        Thumbnail thumbnail;
        int index = 0;
        {
            std::lock_guard lock(state->mutex);
            if (state->nextToDeliver >= int(state->results.size()))
                break;
            auto& slot = state->results[size_t(state->nextToDeliver)];
            if (!slot)
                break;
            thumbnail = std::move(*slot);
            slot.reset();
            index = state->nextToDeliver++;
        }
        emit thumbnailReady(index, state->paths.at(index), thumbnail);
    }
    if (m_state == state && state->nextToDeliver >= int(state->results.size())) {
        m_state.reset();
        emit finished();
    }
}

} // namespace platform::imaging
