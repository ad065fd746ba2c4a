#include "platform/ui/StartupLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <ctime>
#include <unistd.h>

namespace platform {

Q_LOGGING_CATEGORY(lcStartup, "lumora.startup", QtWarningMsg)

namespace {

qint64 nanoseconds(clockid_t clock)
{
    timespec now = {};
    ::clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The process's start, from its own statistics: clock ticks since boot, as the boot-time
// clock counts.
qint64 processStartNanoseconds()
{
    static const qint64 start = [] {
        QFile stat(QStringLiteral("/proc/self/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return qint64(0);
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        const qint64 ticks = fields.value(19).toLongLong(); // field 22: starttime
        return ticks * (1000000000 / ::sysconf(_SC_CLK_TCK));
    }();
    return start;
}

// Watches every widget's events until one of the window's is painted, then logs when that
// paint cycle (the whole window's, flushed to the screen) has ended.
class FirstPaintWatcher : public QObject
{
public:
    explicit FirstPaintWatcher(QWidget* window)
        : m_window(window)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const qint64 painted = nanoseconds(CLOCK_MONOTONIC);
                    LogStartupStep("window painted");
                    qCDebug(lcStartup, "first paint %lld", static_cast<long long>(painted));
                    QCoreApplication::instance()->removeEventFilter(this);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};

} // namespace

void LogStartupStep(const char* step)
{
    if (lcStartup().isDebugEnabled())
        qCDebug(lcStartup, "%s at %.1f ms", step, (nanoseconds(CLOCK_BOOTTIME) - processStartNanoseconds()) / 1e6);
}

void LogFirstPaint(QWidget* window)
{
    if (!lcStartup().isDebugEnabled() || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatcher(window));
}

} // namespace platform
