#pragma once

#include <QList>
#include <QString>

#include "markers/MarkerRecord.h"

namespace trailbook {

class ControlDispatch;
class MarkerCommands;

/// The parts of the main window the GPS panel writes to.
class GpsPanelView
{
public:
    virtual ~GpsPanelView() = default;
    virtual void clearWaypointRows() = 0;
    virtual void addWaypointRow(const QString& name, const QString& latitude, const QString& longitude) = 0;
    /// Selected rows, counted from 0, in row order.
    virtual QList<int> selectedWaypointRows() const = 0;
    /// Both status labels.
    virtual void showWaypointStatus(const QString& text) = 0;
    /// The bottom panel with the downloaded waypoints (the place-name results hide).
    virtual void showWaypointPanel() = 0;
    virtual void setBusy(bool busy) = 0;
};

/// The text a marker is uploaded as: latitude, longitude (five decimals, halves to even,
/// shortest form, a period whatever the locale), whole feet, name, empty comment.
QString UploadText(const markers::MarkerRecord& marker);

/// The GPS panel's commands and the waypoint control's events: downloads into the
/// waypoint list, uploads of every marker, imports of chosen waypoints.
class GpsPanelLogic
{
public:
    GpsPanelLogic(MarkerCommands& markers, ControlDispatch& waypoints, GpsPanelView& view);

    void CmdGetWayPts_Click();
    void CmdSendWayPts_Click();
    void CmdAddtoMkr_Click();

    void WaypointStatus(const QString& status);
    void WaypointsDownloaded(int count);
    void WaypointsUploaded(int count);

    /// The control's port mask (bit i = COM i+1).
    int comMask();
    void setComMask(int mask);

private:
    MarkerCommands& m_markers;
    ControlDispatch& Markwell1;
    GpsPanelView& m_view;
};

} // namespace trailbook
