#include "photoapps/batch/PhotoReadAhead.h"

#include <exception>
#include <system_error>

namespace photoapps {

struct PhotoReadAhead::Request
{
    QString path;
    SizeNeeded needed;
    qint64 bytes = 0;
    bool begun = false;
    bool done = false;
    LoadedPhoto photo;
};

PhotoReadAhead::PhotoReadAhead(int threads, int depth, qint64 maxBytes)
    : m_depth(qMax(depth, 1))
    , m_maxBytes(maxBytes)
    // The photo in hand, the queued ones, and one whose image is on its way out.
    , m_buffers(m_depth + 2)
{
    for (int i = 0; i < threads; ++i) {
        try {
            m_threads.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            break; // the threads there are do the loads; with none, take() does them
        }
    }
}

PhotoReadAhead::~PhotoReadAhead()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

bool PhotoReadAhead::full() const
{
    std::lock_guard lock(m_mutex);
    return int(m_queue.size()) >= m_depth || (!m_queue.empty() && m_queuedBytes >= m_maxBytes);
}

void PhotoReadAhead::queue(const QString& path, SizeNeeded needed, qint64 bytes)
{
    auto request = std::make_shared<Request>();
    request->path = path;
    request->needed = std::move(needed);
    request->bytes = bytes;
    {
        std::lock_guard lock(m_mutex);
        m_queuedBytes += bytes;
        m_queue.push_back(std::move(request));
    }
    m_work.notify_one();
}

LoadedPhoto PhotoReadAhead::take()
{
    std::unique_lock lock(m_mutex);
    if (m_queue.empty())
        return {};
    const std::shared_ptr<Request> request = m_queue.front();
    m_queue.pop_front();
    m_queuedBytes -= request->bytes;
    if (m_threads.empty() || !request->begun) {
        // Not begun by a thread yet (or there are none): loaded here rather than waited for.
        request->begun = true;
        lock.unlock();
        return load(*request);
    }
    m_ready.wait(lock, [&] { return request->done; });
    return std::move(request->photo);
}

void PhotoReadAhead::serve()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        std::shared_ptr<Request> next;
        m_work.wait(lock, [&] {
            for (const auto& request : m_queue)
                if (!request->begun) {
                    next = request;
                    return true;
                }
            return m_stopping;
        });
        if (m_stopping)
            return;
        next->begun = true;
        lock.unlock();
        LoadedPhoto photo = load(*next);
        lock.lock();
        next->photo = std::move(photo);
        next->done = true;
        m_ready.notify_all();
    }
}

LoadedPhoto PhotoReadAhead::load(const Request& request)
{
    LoadedPhoto loaded;
    try {
        loaded.ok = LoadBatchPhoto(request.path, loaded.image, &loaded.error, request.needed, &m_buffers);
    } catch (const std::exception& e) {
        // Out of memory for one photo fails that photo only.
        loaded.ok = false;
        loaded.error = QString::fromLocal8Bit(e.what());
    }
    return loaded;
}

} // namespace photoapps
