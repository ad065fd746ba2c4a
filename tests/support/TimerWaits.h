#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

/// What a window's own timers (a progress bar, a key poll, a caret) wait while its thread
/// works: the bound the window keeps is a longest wait, whatever the machine's speed.
namespace testkit {

/// The longest the current thread went without serving a timer that would fire every 5 ms,
/// from its making until ms() (the wait before the first tick counts too).
class LongestTimerWait
{
public:
    LongestTimerWait()
    {
        m_sinceTick.start();
        m_ticks.setInterval(5);
        QObject::connect(&m_ticks, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_ticks.start();
    }
    qint64 ms()
    {
        m_longest = std::max(m_longest, m_sinceTick.elapsed());
        return m_longest;
    }

private:
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

/// Keeps the current thread busy for the given microseconds of wall time: what handling one
/// item costs a window on a slow machine, the same on a fast one.
inline void SpinMicroseconds(qint64 us)
{
    QElapsedTimer spent;
    spent.start();
    while (spent.nsecsElapsed() < us * 1000) { }
}

} // namespace testkit
