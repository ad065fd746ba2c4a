#include "platform/imaging/thumbnails/Thumbnailer.h"

#include "platform/imaging/codecs/JpegCodec.h"
#include "platform/imaging/thumbnails/ThumbnailCache.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::imaging {

struct Thumbnailer::State
{
    QStringList paths;
    QSize cell;
    std::shared_ptr<const ThumbnailCache> cache;
    ListingReads reads = ListingReads::ThumbnailOnly;
    ListingFilter filter;
    std::function<void(int, int)> workHook;
    int turns = 0;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> deliveryPosted{false};
    std::mutex mutex;
    // Under the mutex: the thumbnails made and not yet handed over, which files a worker has
    // taken, the next one in listing order, the preferred ones still to take (front first)
    // and the preferred ones made ahead of their turn, not yet shown. Only what is made is
    // kept: a slot for every file of a 100,000-file folder was 17 MB the window's thread
    // wrote at each start.
    std::unordered_map<int, Thumbnail> made;
    std::vector<char> taken;
    std::vector<char> preferred;
    int nextInOrder = 0;
    std::deque<int> preferredQueue;
    std::vector<int> madeAhead;
    int nextToDeliver = 0;

    /// The next file to make, -1 when every file is taken; turn: its place in the order
    /// of taking.
    int take(int& turn)
    {
        std::lock_guard lock(mutex);
        turn = turns++;
        while (!preferredQueue.empty()) {
            const int index = preferredQueue.front();
            preferredQueue.pop_front();
            if (!taken[size_t(index)]) {
                taken[size_t(index)] = 1;
                return index;
            }
        }
        while (nextInOrder < int(taken.size()) && taken[size_t(nextInOrder)])
            ++nextInOrder;
        if (nextInOrder >= int(taken.size()))
            return -1;
        taken[size_t(nextInOrder)] = 1;
        return nextInOrder++;
    }
};

QByteArray EncodeCellPicture(const QImage& picture)
{
    QByteArray bytes;
    if (picture.isNull())
        return bytes;
    if (!picture.hasAlphaChannel()) {
        const bool gray = picture.format() == QImage::Format_Grayscale8;
        bytes = EncodeJpeg(picture, 90, gray ? ChromaSampling::Gray : ChromaSampling::Quarter);
        if (!bytes.isEmpty())
            return bytes;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

Thumbnailer::Thumbnailer(QObject* parent, int workerCount)
    : QObject(parent)
    , m_pool(new QThreadPool(this))
    , m_nextTurn(new QTimer(this))
{
    static const int registered = qRegisterMetaType<platform::imaging::Thumbnail>();
    Q_UNUSED(registered);
    m_pool->setMaxThreadCount(workerCount > 0 ? workerCount : qMax(2, QThread::idealThreadCount()));
    m_nextTurn->setSingleShot(true);
    m_nextTurn->setInterval(0);
    connect(m_nextTurn, &QTimer::timeout, this, [this] {
        if (const std::shared_ptr<State> state = m_state)
            deliverReady(state);
    });
}

Thumbnailer::~Thumbnailer()
{
    cancel();
    m_pool->waitForDone();
}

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

void Thumbnailer::setWorkHook(WorkHook hook)
{
    m_workHook = std::move(hook);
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
    state->cache = m_cache;
    state->reads = m_reads;
    state->filter = m_filter;
    state->workHook = m_workHook;
    state->taken.resize(size_t(paths.size()));
    state->preferred.resize(size_t(paths.size()));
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
    // One loop per worker, each taking the next file from the shared order: preferred
    // files first, then listing order, so the first screen comes first on every core.
    const int workers = std::min<int>(m_pool->maxThreadCount(), int(paths.size()));
    for (int w = 0; w < workers; ++w)
        m_pool->start([this, state] { work(state, this); });
}

void Thumbnailer::work(const std::shared_ptr<State>& state, Thumbnailer* owner)
{
    while (!state->cancelled) {
        int turn = 0;
        const int i = state->take(turn);
        if (i < 0)
            return;
        if (state->workHook)
            state->workHook(i, turn);
        Thumbnail thumbnail
            = MakeListingThumbnail(state->paths.at(i), state->cell, state->cache.get(), state->reads, state->filter);
        if (thumbnail.status == ThumbnailStatus::Loaded)
            thumbnail.encoded = EncodeCellPicture(thumbnail.image);
        {
            std::lock_guard lock(state->mutex);
            state->made.insert_or_assign(i, std::move(thumbnail));
            if (state->preferred[size_t(i)] && i > state->nextToDeliver)
                state->madeAhead.push_back(i);
        }
        owner->postDelivery(state);
    }
}

void Thumbnailer::prefer(int first, int last)
{
    if (!m_state)
        return;
    State& state = *m_state;
    std::lock_guard lock(state.mutex);
    first = std::max(first, state.nextToDeliver);
    last = std::min(last, int(state.paths.size()) - 1);
    // The view moved: what it showed before is no longer wanted first.
    state.preferredQueue.clear();
    for (int i = first; i <= last; ++i) {
        if (state.taken[size_t(i)])
            continue;
        state.preferred[size_t(i)] = 1;
        state.preferredQueue.push_back(i);
    }
}

void Thumbnailer::postDelivery(const std::shared_ptr<State>& state)
{
    if (!state->cancelled && !state->deliveryPosted.exchange(true))
        QMetaObject::invokeMethod(
            this, [this, state] { deliverReady(state); }, Qt::QueuedConnection);
}

void Thumbnailer::deliverReady(const std::shared_ptr<State>& state)
{
    state->deliveryPosted = false;
    // Thousands of quick files can be ready at once: one turn hands over about a frame's
    // worth, then the event loop gets its turn, so keys (Esc) and paints come in between.
    constexpr int kDeliveryTurnMs = 15;
    QElapsedTimer turn;
    turn.start();
    deliverAhead(state);
    while (m_state == state && !state->cancelled) {
        if (turn.elapsed() >= kDeliveryTurnMs) {
            // Not a posted call: posted events are served before the paint the view asked
            // for (a low-priority one) and before the window's timers, so a listing whose
            // files are all ready (a second visit from the cache, a folder of empty files)
            // would hand over every cell before the first screen is drawn, and hold every
            // timer of the window until it ends. A zero timer comes after both.
            state->deliveryPosted = true;
            m_nextTurn->start();
            return;
        }
        Thumbnail thumbnail;
        int index = 0;
        {
            std::lock_guard lock(state->mutex);
            const auto slot = state->made.find(state->nextToDeliver);
            if (slot == state->made.end())
                break;
            thumbnail = std::move(slot->second);
            state->made.erase(slot);
            index = state->nextToDeliver++;
        }
        emit thumbnailReady(index, state->paths.at(index), thumbnail);
    }
    if (m_state == state && state->nextToDeliver >= int(state->paths.size())) {
        m_state.reset();
        emit finished();
    }
}

// Preferred cells made before their turn are shown at once: the user is looking at them.
void Thumbnailer::deliverAhead(const std::shared_ptr<State>& state)
{
    std::vector<std::pair<int, Thumbnail>> ahead;
    {
        std::lock_guard lock(state->mutex);
        for (const int i : state->madeAhead) {
            const auto slot = state->made.find(i);
            if (i >= state->nextToDeliver && slot != state->made.end())
                ahead.emplace_back(i, slot->second);
        }
        state->madeAhead.clear();
    }
    for (const auto& [index, thumbnail] : ahead) {
        if (m_state != state || state->cancelled)
            return;
        emit thumbnailAhead(index, state->paths.at(index), thumbnail);
    }
}

} // namespace platform::imaging
