#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "mapcontrols/markwell/ControlState.h"
#include "mapcontrols/markwell/LinkIo.h"
#include "mapcontrols/markwell/TransferMachine.h"
#include "mapcontrols/markwell/WaypointRecord.h"

namespace platform::serial {
class SerialPortOpener;
}

namespace mapcontrols::markwell {

/// The waypoint control's members without any toolkit: the properties, the waypoint
/// list and the transfer. The owner calls timerStep() every 100 ms.
///
/// Changes of the list that the host makes while a step runs (its handlers run during
/// the progress pauses of a transfer that walks the list, or while the step's work runs
/// on linkRunner) are held back and applied in order at the first tick after the step.
class WaypointControl
{
public:
    WaypointControl(platform::serial::SerialPortOpener& opener, TransferEvents& events,
                    int byteTimeoutMs = LinkIo::kByteTimeoutMs, LinkRunner* linkRunner = nullptr);

    qint32 mode() const { return m_state.mode; }
    void setMode(qint32 mode);
    void addWaypoint(const QString& text);
    void removeWaypoint(const QString& text);
    void go() { m_machine.go(); }
    qint32 waypointIndex() const { return m_state.waypointIndex; }
    void setWaypointIndex(qint32 index);
    QString wayName() const;
    QString wayComment() const;
    double wayLatitude() const;
    double wayLongitude() const;
    qint32 wayAltitude() const;
    QString waypoint() const;
    qint32 waypointCount() const { return m_state.list.count(); }
    qint32 comMask() const { return m_state.portMask; }
    void setComMask(qint32 mask) { m_state.portMask = quint8(mask & 0xFF); }

    /// One tick of the transfer, then the list changes held back during it.
    void timerStep();
    /// The owner is going away: a transfer in progress stops without reporting.
    void cancel() { m_machine.cancel(); }

    const TransferMachine& machine() const { return m_machine; }
    int receiverFormat() const { return m_state.receiverFormat; }
    QByteArray deviceName() const { return m_state.deviceName; }

private:
    void whenSafe(std::function<void()> change);
    DecodedWaypoint indexedWaypoint() const;

    ControlState m_state;
    TransferMachine m_machine;
    std::vector<std::function<void()>> m_heldBack;
};

} // namespace mapcontrols::markwell
