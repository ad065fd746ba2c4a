#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

/// The longest the window's thread went without serving its queue while this lived: a
/// timer that would fire every few milliseconds tells each late turn, whatever held it.
class LongestHold
{
public:
    LongestHold()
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
