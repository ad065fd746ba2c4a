#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "ReceiverModel.h"

namespace receiversim {

/// Runs a receiver model on the master side of a pseudo-terminal, on its own thread.
/// The host opens slavePath() like a serial device. The receiver hears only bytes sent
/// while the line is set to its baud rate. Paced, it sends and hears bytes no faster
/// than the baud rate allows (ten bits a byte); unpaced, at full speed.
class PtyReceiver
{
public:
    PtyReceiver(std::shared_ptr<ReceiverModel> model, bool paced);
    ~PtyReceiver();
    PtyReceiver(const PtyReceiver&) = delete;
    PtyReceiver& operator=(const PtyReceiver&) = delete;

    bool ok() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    /// Runs f on the model while the receiver thread holds still.
    template <typename F> auto withModel(F f)
    {
        std::lock_guard lock(m_mutex);
        return f(*m_model);
    }

private:
    void run();
    bool lineAtModelSpeed() const;

    std::shared_ptr<ReceiverModel> m_model;
    bool m_paced;
    int m_master = -1;
    int m_slaveKeepAlive = -1;
    QString m_slavePath;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace receiversim
