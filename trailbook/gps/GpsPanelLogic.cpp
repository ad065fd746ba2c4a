/*
 * Runs waypoint transfers between a control driven by named properties, the shared marker state
 * and a view. A click sets Mode and starts Go, and the view stays busy until WaypointsDownloaded
 * or WaypointsUploaded arrives. A finished download fills gGpsWaypoints and adds one row per
 * waypoint in the same order, so a row number is also an index into that vector. CmdAddtoMkr_Click
 * relies on this to copy the selected waypoints into the marker import.
 */
#include "trailbook/gps/GpsPanelLogic.h"

#include <QLocale>

#include "markers/MarkerNumbers.h"
#include "platform/ui/MessageBoxes.h"
#include "trailbook/window/ControlDispatch.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/MarkerImport.h"
#include "trailbook/window/MarkerListBox.h"

namespace trailbook {

namespace {

const QString kUploadTitle = QStringLiteral("GPS Upload");
const QString kNoMarkers = QStringLiteral("No Markers to upload.");
const QString kConfirmTitle = QStringLiteral("Confirm Data Upload");
const QString kConfirm = QStringLiteral("Are you sure you want to upload\n\rall Markers to the GPS unit?");

QString fiveDecimals(double value)
{
    return QString::fromLatin1(markers::numbers::FileDouble(markers::numbers::RoundFiveDecimals(value)));
}

// Rounds like the upload text but writes the number for the reader's locale: with a decimal comma,
// 47.123456 becomes 47,12346 and 47.5 stays 47,5. The locale is copied because the group separator
// option must not change the caller's.
QString shownFiveDecimals(double value, const QLocale& locale)
{
    QLocale shown = locale;
    shown.setNumberOptions(QLocale::OmitGroupSeparator);
    return shown.toString(markers::numbers::RoundFiveDecimals(value), 'f', QLocale::FloatingPointShortest);
}

} // namespace

QString UploadText(const markers::MarkerRecord& m)
{
    // Latitude 45.5, longitude -122.25, altitude 300 and the name Camp give
    // "45.5,-122.25,300,Camp,"; the last comma opens the empty comment.
    return fiveDecimals(m.Latitude) + QLatin1Char(',') + fiveDecimals(m.Longitude) + QLatin1Char(',')
        + QString::number(m.Altitude) + QLatin1Char(',') + m.Name + QLatin1Char(',');
}

GpsPanelLogic::GpsPanelLogic(MarkerCommands& markers, ControlDispatch& waypoints, GpsPanelView& view)
    : m_markers(markers)
    , Markwell1(waypoints)
    , m_view(view)
{
}

void GpsPanelLogic::CmdGetWayPts_Click()
{
    m_view.setBusy(true);
    m_view.clearWaypointRows();
    Markwell1.put(QStringLiteral("Mode"), 0);
    Markwell1.call(QStringLiteral("Go"));
}

void GpsPanelLogic::CmdSendWayPts_Click()
{
    // Download mode first empties the control's upload list whatever it held.
    Markwell1.put(QStringLiteral("Mode"), 0);
    Markwell1.put(QStringLiteral("Mode"), 1);
    MarkerParts& p = m_markers.parts();
    if (p.list.count() == 0) {
        p.boxes.inform(p.window, kUploadTitle, kNoMarkers);
        return;
    }
    if (p.boxes.ask(p.window, kConfirmTitle, kConfirm, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    // Set only after both early returns, which would otherwise leave the window busy with no
    // transfer running to end it.
    m_view.setBusy(true);
    for (int row = 0; row < p.list.count(); ++row) {
        // A row leads back to its record through its text; a row whose text matches no marker is
        // skipped.
        const int found = p.state.gMarkers.firstIndexOf(p.list.text(row));
        if (found >= 0)
            Markwell1.call(QStringLiteral("AddWaypoint"), {UploadText(p.state.gMarkers.at(found))});
    }
    Markwell1.call(QStringLiteral("Go"));
}

void GpsPanelLogic::WaypointStatus(const QString& status)
{
    m_view.showWaypointStatus(status);
}

void GpsPanelLogic::WaypointsDownloaded(int count)
{
    // A negative count ends the wait but keeps the waypoints of the previous download in the
    // state.
    if (count < 0) {
        m_view.setBusy(false);
        return;
    }
    TrailbookState& s = m_markers.parts().state;
    s.gGpsWaypoints.assign(size_t(count), markers::MarkerRecord{});
    for (int i = 0; i < count; ++i) {
        // Selects the waypoint that the Way properties below refer to, so it has to come before
        // they are read.
        Markwell1.put(QStringLiteral("WaypointIndex"), i);
        markers::MarkerRecord& r = s.gGpsWaypoints[size_t(i)];
        r.Name = Markwell1.get(QStringLiteral("WayName")).toString();
        r.Latitude = Markwell1.get(QStringLiteral("WayLatitude")).toDouble();
        r.Longitude = Markwell1.get(QStringLiteral("WayLongitude")).toDouble();
        r.Altitude = Markwell1.get(QStringLiteral("WayAltitude")).toInt();
        r.Shape = qint16(s.gDefaultShape);
        r.Colour = s.gDefaultColor;
        r.Symbol = s.gsDefaultSymbol;
        r.Visible = false;
        r.Index = qint16(i);
        m_view.addWaypointRow(r.Name, shownFiveDecimals(r.Latitude, m_markers.parts().locale),
                              shownFiveDecimals(r.Longitude, m_markers.parts().locale));
    }
    if (count > 0)
        m_view.showWaypointPanel();
    m_view.setBusy(false);
}

void GpsPanelLogic::WaypointsUploaded(int)
{
    m_view.setBusy(false);
}

void GpsPanelLogic::CmdAddtoMkr_Click()
{
    const QList<int> rows = m_view.selectedWaypointRows();
    const std::vector<markers::MarkerRecord>& waypoints = m_markers.parts().state.gGpsWaypoints;
    std::vector<markers::MarkerRecord> chosen;
    // Rows outside the vector are dropped, and the rest are copied, so the downloaded waypoints
    // stay available for another import.
    for (const int row : rows)
        if (row >= 0 && size_t(row) < waypoints.size())
            chosen.push_back(waypoints[size_t(row)]);
    if (chosen.empty())
        return;
    ImportMarkers(m_markers, std::move(chosen), kGpsImport);
}

int GpsPanelLogic::comMask()
{
    return Markwell1.get(QStringLiteral("ComMask")).toInt();
}

void GpsPanelLogic::setComMask(int mask)
{
    Markwell1.put(QStringLiteral("ComMask"), mask);
}

} // namespace trailbook
