#pragma once

#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "photoapps/batch/BatchLoop.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/codecs/DecodeBuffers.h"

namespace photoapps {

/// One photo as LoadBatchPhoto left it.
struct LoadedPhoto
{
    platform::imaging::Image image;
    bool ok = false;
    QString error;
};

/// A batch run's photos loaded ahead of their turn on a few threads made once for the run:
/// in the order queued, at most depth photos queued (waiting, loading or loaded) beside the
/// one in hand, and beyond the first of them no more than maxBytes of the memory they will
/// take; each decoded into the memory of a photo the run is done with.
class PhotoReadAhead
{
public:
    /// With threads 0, each photo is loaded by take() on the calling thread.
    PhotoReadAhead(int threads, int depth, qint64 maxBytes);
    /// Drops the photos whose load has not begun and waits for those being loaded, so that
    /// no load of the run goes on after it.
    ~PhotoReadAhead();
    PhotoReadAhead(const PhotoReadAhead&) = delete;
    PhotoReadAhead& operator=(const PhotoReadAhead&) = delete;

    /// depth photos are queued and not yet taken, or photos that will take maxBytes or more.
    bool full() const;
    /// Queues the photo's load, decoded for what needed gives (LoadBatchPhoto); bytes: the
    /// memory its picture will take.
    void queue(const QString& path, SizeNeeded needed, qint64 bytes);
    /// Waits for the oldest queued photo's load to end and hands the photo over; a failed
    /// load without a photo when none is queued.
    LoadedPhoto take();

private:
    struct Request;
    void serve();
    LoadedPhoto load(const Request& request);

    const int m_depth;
    const qint64 m_maxBytes;
    qint64 m_queuedBytes = 0; // of the photos queued and not yet taken
    platform::imaging::DecodeBuffers m_buffers;
    mutable std::mutex m_mutex;
    std::condition_variable m_work;  // a request to begin, or the end
    std::condition_variable m_ready; // a load ended
    std::deque<std::shared_ptr<Request>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace photoapps
