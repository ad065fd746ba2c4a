/*
 * Decodes a listing on pool workers and hands the results to the owner's thread in index order.
 * Each start() makes a State that its tasks and queued calls share; a worker fills its slot there
 * and posts a delivery, and deliverReady() emits the unbroken run of filled slots from the next
 * index on. A listing is current only while m_state points to its State, so cancelling comes down
 * to dropping that pointer and setting a flag the workers read.
 */
#include "platform/imaging/Thumbnailer.h"

#include "platform/imaging/ThumbnailCache.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QThreadPool>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::imaging {

struct Thumbnailer::State
{
    // Set before the first task is queued and only read afterwards, so the workers use these
    // without the mutex.
    QStringList paths;
    QSize cell;
    std::shared_ptr<const ThumbnailCache> cache;
    ListingReads reads = ListingReads::ThumbnailOnly;
    ListingFilter filter;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> deliveryPosted{false};
    std::mutex mutex;
    std::vector<std::optional<Thumbnail>> results;
    // Moves forward only in deliverReady(), on the owner's thread; slots before it have been
    // handed over and emptied.
    int nextToDeliver = 0;
};

// JPEG has no alpha channel, so pictures with one go to PNG. A null picture gives empty bytes.
QByteArray EncodeCellPicture(const QImage& picture)
{
    QByteArray bytes;
    if (picture.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.hasAlphaChannel())
        picture.save(&buffer, "PNG");
    else
        picture.save(&buffer, "JPEG", 90);
    return bytes;
}

Thumbnailer::Thumbnailer(QObject* parent, int workerCount)
    : QObject(parent)
    , m_pool(new QThreadPool(this))
{
    static const int registered = qRegisterMetaType<platform::imaging::Thumbnail>();
    Q_UNUSED(registered);
    m_pool->setMaxThreadCount(workerCount > 0 ? workerCount : qMax(2, QThread::idealThreadCount()));
}

// Tasks capture this, so the pool has to be idle before the object goes; a decode already under
// way is waited for.
Thumbnailer::~Thumbnailer()
{
    cancel();
    m_pool->waitForDone();
}

// Like the reads and the filter, copied into the State by start(): a change leaves a running
// listing as it was and counts from the next one.
void Thumbnailer::setCache(std::shared_ptr<const ThumbnailCache> cache)
{
    m_cache = std::move(cache);
}

void Thumbnailer::setReads(ListingReads reads)
{
    m_reads = reads;
}

void Thumbnailer::setFilter(ListingFilter wanted)
{
    m_filter = std::move(wanted);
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
    // Drops the tasks not yet begun. Those running keep their State alive through their own
    // pointer, and postDelivery() ignores what they produce.
    m_pool->clear();
}

void Thumbnailer::start(const QStringList& paths, QSize cell)
{
    cancel();
    auto state = std::make_shared<State>();
    state->paths = paths;
    state->cell = cell;
    state->cache = m_cache;
    state->reads = m_reads;
    state->filter = m_filter;
    state->results.resize(size_t(paths.size()));
    m_state = state;
    // With no task to post a delivery, finished is queued here. It still arrives after start() has
    // returned, and not at all if another start() or a cancel() came first.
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
            Thumbnail thumbnail = MakeListingThumbnail(state->paths.at(i), state->cell, state->cache.get(),
                                                       state->reads, state->filter);
            // Encoded on the worker, so the owner's thread does not spend its time on it.
            if (thumbnail.status == ThumbnailStatus::Loaded)
                thumbnail.encoded = EncodeCellPicture(thumbnail.image);
            {
                std::lock_guard lock(state->mutex);
                state->results[size_t(i)] = std::move(thumbnail);
            }
            postDelivery(state);
        });
    }
}

void Thumbnailer::postDelivery(const std::shared_ptr<State>& state)
{
    // One delivery waits in the event queue at a time: workers that finish before it runs find the
    // flag set and add no event.
    if (!state->cancelled && !state->deliveryPosted.exchange(true))
        QMetaObject::invokeMethod(
            this, [this, state] { deliverReady(state); }, Qt::QueuedConnection);
}

void Thumbnailer::deliverReady(const std::shared_ptr<State>& state)
{
    // Cleared before the slots are read. Cleared afterwards, it could swallow the post of a worker
    // that filled its slot in between, and that result would stay undelivered.
    state->deliveryPosted = false;
    // Thousands of quick files can be ready at once: one turn hands over about a frame's
    // worth, then the event loop gets its turn, so keys (Esc) and paints come in between.
    constexpr int kDeliveryTurnMs = 15;
    QElapsedTimer turn;
    turn.start();
    // Checked again after each emit, since a receiver may cancel or start another listing from
    // within it.
    while (m_state == state && !state->cancelled) {
        if (turn.elapsed() >= kDeliveryTurnMs) {
            postDelivery(state);
            return;
        }
        Thumbnail thumbnail;
        int index = 0;
        {
            std::lock_guard lock(state->mutex);
            if (state->nextToDeliver >= int(state->results.size()))
                break;
            auto& slot = state->results[size_t(state->nextToDeliver)];
            // A gap stops the turn: with 0, 1 and 3 filled, 0 and 1 go out, and 3 waits until the
            // worker for 2 posts.
            if (!slot)
                break;
            thumbnail = std::move(*slot);
            slot.reset();
            index = state->nextToDeliver++;
        }
        emit thumbnailReady(index, state->paths.at(index), thumbnail);
    }
    if (m_state == state && state->nextToDeliver >= int(state->results.size())) {
        // Reset before the signal, so a receiver of finished sees isRunning() false and can start
        // the next listing.
        m_state.reset();
        emit finished();
    }
}

} // namespace platform::imaging
