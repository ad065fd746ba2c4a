#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/component/ControlInterface.h"
#include "trailbook/gps/GpsPanelLogic.h"

class QLabel;
class QTreeWidget;
class QWidget;

namespace trailbook {

class CommPortsDialog;
class CommPortsLogic;
class ControlDispatch;

/// The GPS panel of the main window: the list of downloaded waypoints in the bottom
/// panel with its buttons, the status labels, and the waypoint control whose events
/// drive them.
class GpsPanel : public QObject, public GpsPanelView
{
    Q_OBJECT

public:
    struct Parts
    {
        QWidget* panel;      ///< PictureGPS, filled here
        QLabel* frameStatus; ///< LabelWayPntStatus of the GPS frame
        QWidget* busyWindow; ///< shows the hourglass
        std::function<void()> hidePlaceResults;
    };
    GpsPanel(Parts parts, MarkerCommands& markers, platform::component::ControlPtr markwell,
             CommPortsDialog& commPorts);
    ~GpsPanel() override;

    GpsPanelLogic& logic() { return *m_logic; }
    QTreeWidget* waypointList() const { return ListViewGPSWpts; }
    /// The Communications menu's "&Comm Ports".
    void mnuComm_Click();
    /// "Close": hides the panel, the frame's status back to waiting.
    void CmdCloseGPS_Click();

    // GpsPanelView
    void clearWaypointRows() override;
    void addWaypointRow(const QString& name, const QString& latitude, const QString& longitude) override;
    QList<int> selectedWaypointRows() const override;
    void showWaypointStatus(const QString& text) override;
    void showWaypointPanel() override;
    void setBusy(bool busy) override;

private:
    void build();

    Parts m_parts;
    std::unique_ptr<ControlDispatch> Markwell1;
    std::unique_ptr<GpsPanelLogic> m_logic;
    std::unique_ptr<CommPortsLogic> m_commLogic;
    CommPortsDialog& m_commPorts;
    QTreeWidget* ListViewGPSWpts = nullptr;
    QLabel* LabelWayPntStatus2 = nullptr;
};

} // namespace trailbook
