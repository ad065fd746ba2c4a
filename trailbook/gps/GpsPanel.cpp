/*
 * Connects the waypoint control, the GPS logic and the widgets of the waypoint panel. Control
 * events are forwarded to the logic, which works back on the panel through the row, status and
 * busy methods here; button clicks go either to the logic or straight to the list. The panel
 * widget, status label and busy window come from outside in Parts, and build() fills the panel
 * before events are connected.
 */
#include "trailbook/gps/GpsPanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "trailbook/gps/CommPortsLogic.h"
#include "trailbook/window/ControlDispatch.h"
#include "trailbook/window/MarkerCommands.h"

namespace trailbook {

namespace {

// Integer division drops the remainder, giving 162.
constexpr int kPanelHeight = 2440 / 15;

} // namespace

GpsPanel::GpsPanel(Parts parts, MarkerCommands& markers, platform::component::ControlPtr markwell,
                   CommPortsDialog& commPorts)
    : m_parts(std::move(parts))
    , Markwell1(std::make_unique<ControlDispatch>(std::move(markwell)))
    , m_logic(std::make_unique<GpsPanelLogic>(markers, *Markwell1, *this))
    , m_commLogic(std::make_unique<CommPortsLogic>(*m_logic, markers.parts().boxes))
    , m_commPorts(commPorts)
{
    build();
    // value(0) returns an invalid QVariant when an event carries no argument, so the logic then
    // gets an empty string here and 0 in the two handlers below.
    Markwell1->onEvent(QStringLiteral("WaypointStatus"),
                       [this](const QVariantList& a) { m_logic->WaypointStatus(a.value(0).toString()); });
    Markwell1->onEvent(QStringLiteral("WaypointsDownloaded"),
                       [this](const QVariantList& a) { m_logic->WaypointsDownloaded(a.value(0).toInt()); });
    Markwell1->onEvent(QStringLiteral("WaypointsUploaded"),
                       [this](const QVariantList& a) { m_logic->WaypointsUploaded(a.value(0).toInt()); });
}

// Defined here, where the types behind the unique_ptr members are complete, as their deletion
// requires.
GpsPanel::~GpsPanel() = default;

void GpsPanel::build()
{
    QWidget* panel = m_parts.panel;
    auto* frame = new QGroupBox(QStringLiteral("GPS Waypoints"), panel);
    ListViewGPSWpts = new QTreeWidget(frame);
    ListViewGPSWpts->setObjectName(QStringLiteral("ListViewGPSWpts"));
    ListViewGPSWpts->setRootIsDecorated(false);
    // Allows several rows at once, which selectedWaypointRows() reports together.
    ListViewGPSWpts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListViewGPSWpts->setHeaderLabels(
        {QStringLiteral("GPS Waypoints"), QStringLiteral("Latitude"), QStringLiteral("Longitude")});
    auto* buttons = new QVBoxLayout;
    // Captures by reference, which works because the helper is used only while build() runs; each
    // action is copied into its connection.
    auto add = [&](const QString& caption, const QString& name, auto action) {
        auto* b = new QPushButton(caption, frame);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    add(QStringLiteral("Select All"), QStringLiteral("CmdAllGPSWpts"), [this] { ListViewGPSWpts->selectAll(); });
    add(QStringLiteral("Clear Selection"), QStringLiteral("CmdClrGPSWaypoints"), [this] {
        ListViewGPSWpts->clearSelection();
        // Clearing the selection leaves the current item in place, so it is reset separately.
        ListViewGPSWpts->setCurrentItem(nullptr);
    });
    add(QStringLiteral("Add to Marker List"), QStringLiteral("CmdAddtoMkr"), [this] { m_logic->CmdAddtoMkr_Click(); });
    add(QStringLiteral("Close"), QStringLiteral("CmdCloseGPS"), [this] { CmdCloseGPS_Click(); });
    LabelWayPntStatus2 = new QLabel(frame);
    LabelWayPntStatus2->setObjectName(QStringLiteral("LabelWayPntStatus2"));
    buttons->addWidget(LabelWayPntStatus2);
    buttons->addStretch();
    auto* inner = new QHBoxLayout(frame);
    inner->addWidget(ListViewGPSWpts, 1);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

void GpsPanel::mnuComm_Click()
{
    m_commPorts.show(*m_commLogic);
}

void GpsPanel::CmdCloseGPS_Click()
{
    // Hides the panel without clearing its rows, so the waypoints are still listed if it is shown
    // again.
    m_parts.panel->hide();
    m_parts.frameStatus->setText(QStringLiteral("Waiting to connect"));
}

void GpsPanel::clearWaypointRows()
{
    ListViewGPSWpts->clear();
}

void GpsPanel::addWaypointRow(const QString& name, const QString& latitude, const QString& longitude)
{
    // The constructor appends the item to the tree, which then owns it; clear() deletes it.
    new QTreeWidgetItem(ListViewGPSWpts, {name, latitude, longitude});
}

QList<int> GpsPanel::selectedWaypointRows() const
{
    QList<int> rows;
    // Walking the rows from the top gives ascending positions, whatever order the user selected
    // them in. No selection gives an empty list.
    for (int i = 0; i < ListViewGPSWpts->topLevelItemCount(); ++i)
        if (ListViewGPSWpts->topLevelItem(i)->isSelected())
            rows << i;
    return rows;
}

void GpsPanel::showWaypointStatus(const QString& text)
{
    // The text goes to two labels, one supplied from outside and one inside this panel, so they
    // agree while waypoints are transferred.
    m_parts.frameStatus->setText(text);
    LabelWayPntStatus2->setText(text);
}

void GpsPanel::showWaypointPanel()
{
    m_parts.panel->setFixedHeight(kPanelHeight);
    m_parts.panel->show();
    // The callback is optional, so it is tested before the call.
    if (m_parts.hidePlaceResults)
        m_parts.hidePlaceResults();
}

void GpsPanel::setBusy(bool busy)
{
    // Calls are not counted: one setBusy(false) removes the wait cursor however many setBusy(true)
    // calls came before.
    if (busy)
        m_parts.busyWindow->setCursor(Qt::WaitCursor);
    else
        m_parts.busyWindow->unsetCursor();
}

} // namespace trailbook
