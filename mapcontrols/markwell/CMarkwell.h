#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace platform::serial {
class SerialPortOpener;
}

namespace mapcontrols::markwell {

class WaypointControl;
struct MarkwellEngine;

/// The waypoint control: exchanges waypoints with a GPS receiver on a serial port.
///
/// Invisible. Go() returns at once; the transfer runs on the control's own 100 ms timer
/// on the owner's thread and reports through the three signals, which are emitted from
/// the owner's event queue only (a timer tick, or the end of a step), never from a member
/// call. The steps that wait on the receiver run on a job that owns the port meanwhile,
/// so the owner's thread stays free and a host's handlers may run in the middle of a
/// transfer; destroying the control from one of them is safe (the transfer stops without
/// reporting, and the port is closed within a fraction of a second).
class CMarkwell : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint32 Mode READ Mode WRITE setMode)
    Q_PROPERTY(qint32 WaypointIndex READ WaypointIndex WRITE setWaypointIndex)
    Q_PROPERTY(QString WayName READ WayName)
    Q_PROPERTY(QString WayComment READ WayComment)
    Q_PROPERTY(double WayLatitude READ WayLatitude)
    Q_PROPERTY(double WayLongitude READ WayLongitude)
    Q_PROPERTY(qint32 WayAltitude READ WayAltitude)
    Q_PROPERTY(QString waypoint READ waypoint)
    Q_PROPERTY(qint32 WaypointCount READ WaypointCount)
    Q_PROPERTY(qint32 ComMask READ ComMask WRITE setComMask)

public:
    /// Ports are opened through the COMn device map of platform/serial, read afresh at
    /// every transfer.
    explicit CMarkwell(QObject* parent = nullptr);
    /// Ports come from opener (tests); byteTimeoutMs is the longest wait for a byte.
    CMarkwell(std::unique_ptr<platform::serial::SerialPortOpener> opener, int byteTimeoutMs, QObject* parent = nullptr);
    ~CMarkwell() override;

    qint32 Mode() const;
    void setMode(qint32 mode);
    Q_INVOKABLE void AddWaypoint(const QString& waypoint);
    Q_INVOKABLE void RemoveWaypoint(const QString& waypoint);
    Q_INVOKABLE void Go();
    qint32 WaypointIndex() const;
    void setWaypointIndex(qint32 index);
    QString WayName() const;
    QString WayComment() const;
    double WayLatitude() const;
    double WayLongitude() const;
    qint32 WayAltitude() const;
    QString waypoint() const;
    qint32 WaypointCount() const;
    qint32 ComMask() const;
    void setComMask(qint32 mask);

signals:
    void WaypointStatus(const QString& status);
    void WaypointsUploaded(qint32 cnt);
    void WaypointsDownloaded(qint32 cnt);

private:
    friend struct MarkwellEngine;
    std::shared_ptr<MarkwellEngine> m_engine;
    QObject* m_ticker = nullptr;
};

} // namespace mapcontrols::markwell
