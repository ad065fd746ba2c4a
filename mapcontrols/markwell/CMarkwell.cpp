#include "mapcontrols/markwell/CMarkwell.h"

#include <QTimerEvent>

#include "mapcontrols/common/AnsiText.h"
#include "mapcontrols/markwell/LinkJob.h"
#include "mapcontrols/markwell/MappedPortOpener.h"
#include "mapcontrols/markwell/WaypointControl.h"

namespace mapcontrols::markwell {

namespace {
constexpr int kTickMs = 100;
} // namespace

// What a timer tick works on. Shared between the control and a tick in progress, so
// that a host destroying the control inside a progress pause leaves the tick something
// valid to return through.
struct MarkwellEngine final : TransferEvents
{
    MarkwellEngine(CMarkwell* control, std::unique_ptr<platform::serial::SerialPortOpener> portOpener,
                   int byteTimeoutMs)
        : owner(control)
        , opener(std::move(portOpener))
        , linkJob(control)
        , waypoints(*opener, *this, byteTimeoutMs, &linkJob)
    {
    }

    void waypointStatus(const QByteArray& ansiText) override
    {
        if (owner)
            emit owner->WaypointStatus(mapcontrols::ansi::ToUnicode(ansiText));
    }
    void waypointsUploaded(int count) override
    {
        if (owner)
            emit owner->WaypointsUploaded(count);
    }
    void waypointsDownloaded(int count) override
    {
        if (owner)
            emit owner->WaypointsDownloaded(count);
    }
    bool progressPause() override
    {
        // Not reached: the transfer runs on linkJob, which pauses on its own thread while
        // the host's queue runs on.
        return owner != nullptr;
    }

    CMarkwell* owner;
    std::unique_ptr<platform::serial::SerialPortOpener> opener;
    LinkJob linkJob;
    WaypointControl waypoints;
};

namespace {

// Stands in for the hidden timer window: ticks every 100 ms from construction to
// destruction of the control, whether or not a transfer runs.
class Ticker final : public QObject
{
public:
    explicit Ticker(std::shared_ptr<MarkwellEngine> engine)
        : m_engine(std::move(engine))
    {
        m_timerId = startTimer(kTickMs);
    }
    void stop()
    {
        if (m_timerId)
            killTimer(m_timerId);
        m_timerId = 0;
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != m_timerId)
            return;
        // Nothing of this object is touched once the step has run: the control, and
        // with it this ticker, may have been let go meanwhile.
        const std::shared_ptr<MarkwellEngine> keep = m_engine;
        keep->waypoints.timerStep();
    }

private:
    std::shared_ptr<MarkwellEngine> m_engine;
    int m_timerId = 0;
};

} // namespace

CMarkwell::CMarkwell(QObject* parent)
    : CMarkwell(std::make_unique<MappedPortOpener>(), 0, parent)
{
}

CMarkwell::CMarkwell(std::unique_ptr<platform::serial::SerialPortOpener> opener, int byteTimeoutMs, QObject* parent)
    : QObject(parent)
    , m_engine(std::make_shared<MarkwellEngine>(this, std::move(opener),
                                                byteTimeoutMs > 0 ? byteTimeoutMs : LinkIo::kByteTimeoutMs))
{
    m_ticker = new Ticker(m_engine);
}

CMarkwell::~CMarkwell()
{
    m_engine->owner = nullptr;
    m_engine->waypoints.cancel();
    auto* ticker = static_cast<Ticker*>(m_ticker);
    ticker->stop();
    // The ticker may be inside its own timer event (a host handler destroying the
    // control during a progress pause): let the event loop delete it.
    ticker->deleteLater();
}

qint32 CMarkwell::Mode() const
{
    return m_engine->waypoints.mode();
}
void CMarkwell::setMode(qint32 mode)
{
    m_engine->waypoints.setMode(mode);
}
void CMarkwell::AddWaypoint(const QString& waypoint)
{
    m_engine->waypoints.addWaypoint(waypoint);
}
void CMarkwell::RemoveWaypoint(const QString& waypoint)
{
    m_engine->waypoints.removeWaypoint(waypoint);
}
void CMarkwell::Go()
{
    m_engine->waypoints.go();
}
qint32 CMarkwell::WaypointIndex() const
{
    return m_engine->waypoints.waypointIndex();
}
void CMarkwell::setWaypointIndex(qint32 index)
{
    m_engine->waypoints.setWaypointIndex(index);
}
QString CMarkwell::WayName() const
{
    return m_engine->waypoints.wayName();
}
QString CMarkwell::WayComment() const
{
    return m_engine->waypoints.wayComment();
}
double CMarkwell::WayLatitude() const
{
    return m_engine->waypoints.wayLatitude();
}
double CMarkwell::WayLongitude() const
{
    return m_engine->waypoints.wayLongitude();
}
qint32 CMarkwell::WayAltitude() const
{
    return m_engine->waypoints.wayAltitude();
}
QString CMarkwell::waypoint() const
{
    return m_engine->waypoints.waypoint();
}
qint32 CMarkwell::WaypointCount() const
{
    return m_engine->waypoints.waypointCount();
}
qint32 CMarkwell::ComMask() const
{
    return m_engine->waypoints.comMask();
}
void CMarkwell::setComMask(qint32 mask)
{
    m_engine->waypoints.setComMask(mask);
}
} // namespace mapcontrols::markwell
