#pragma once

#include <QByteArray>

#include "mapcontrols/markwell/WaypointList.h"

namespace mapcontrols::markwell {

/// What the waypoint control keeps between member calls and transfers.
struct ControlState
{
    qint32 mode = 0;      // 0 download, anything else upload
    quint8 portMask = 15; // bit n: COM(n+1) is searched
    qint32 waypointIndex = 0;
    WaypointList list;
    int receiverFormat = 0; // 0 none yet, 100..155 a Garmin record type, 1000 Magellan
    QByteArray deviceName;  // ANSI
};

/// How a transfer reports to its host. Every call comes on the owner's thread: from a
/// timer step, or as a step's work on the line hands over its progress and its end.
class TransferEvents
{
public:
    virtual ~TransferEvents() = default;
    virtual void waypointStatus(const QByteArray& ansiText) = 0;
    virtual void waypointsUploaded(int count) = 0;
    virtual void waypointsDownloaded(int count) = 0;
    /// Lets the host's queue run for 100 ms (progress) when the steps run inside the ticks;
    /// false when the control was destroyed meanwhile.
    virtual bool progressPause() = 0;
};

} // namespace mapcontrols::markwell
