/*
 * Carries out the window's actions. Waypoints come from a download or a marker list file, and both
 * ways end in showRecords(), which stores the records and rebuilds the rows. One selected row is
 * copied into the boxes, and the box texts are then written to the photos as keywords. A download
 * has two halves: the click starts it and the control's event finishes it.
 */
#include "photoapps/gpstag/frmApplicationAddGPS.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "markers/MarkerListFile.h"
#include "photoapps/batch/FailedPhotos.h"
#include "photoapps/gpstag/MarkwellLink.h"
#include "photoapps/metapanel/PhotoPanel.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace photoapps::gpstag {

namespace {

const QString kFilter = QStringLiteral("Text Files (*.txt);;All Files (*.*)");

// Complete gives an empty text. With no default label, a compiler that checks switches can point
// out an enumerator added later.
QString endText(markers::MarkerListEnd end)
{
    switch (end) {
    case markers::MarkerListEnd::CutShort:
        return QStringLiteral("The file ends inside a waypoint; that waypoint was left out.");
    case markers::MarkerListEnd::BadValue:
        return QStringLiteral("A value in the file is not of its kind; the waypoints from there on were left out.");
    case markers::MarkerListEnd::TooMany:
        return QStringLiteral("The file holds more waypoints than a list can; the first %1 were read.")
            .arg(markers::kMaxMarkers);
    case markers::MarkerListEnd::Unreadable:
        return QStringLiteral("The file could not be read.");
    case markers::MarkerListEnd::Complete:
        break;
    }
    return {};
}

} // namespace

// Defined here because the header merely declares MarkwellLink, and unique_ptr needs the complete
// type to delete it.
frmApplicationAddGPS::~frmApplicationAddGPS() = default;

QString frmApplicationAddGPS::statusText() const
{
    return m_LabelWayPntStatus->text();
}

void frmApplicationAddGPS::inform(const QString& text, const QString& title)
{
    platform::messageBoxes().inform(this, title.isEmpty() ? m_context.productName : title, text);
}

void frmApplicationAddGPS::CmdGetWayPts_Click()
{
    // The link is null when the constructor could not create the control. The button is disabled
    // then, but this method is public and can be called without it.
    if (!m_Markwell1)
        return;
    // The wait cursor outlasts this method; WaypointsDownloaded() takes it back.
    setCursor(Qt::WaitCursor);
    m_ListViewGPSWpts->clear();
    m_Markwell1->download();
}

void frmApplicationAddGPS::WaypointsDownloaded(int count)
{
    // A negative count means failure and skips the list, while 0 is a valid result that shows an
    // empty one. The cursor and the signal below are handled either way.
    if (count >= 0) {
        std::vector<markers::MarkerRecord> records;
        for (int i = 0; i < count; ++i)
            records.push_back(m_Markwell1->waypoint(i));
        showRecords(std::move(records));
    }
    unsetCursor();
    emit downloadEnded(count);
}

void frmApplicationAddGPS::showRecords(std::vector<markers::MarkerRecord> records)
{
    m_records = std::move(records);
    m_ListViewGPSWpts->clear();
    // Rows follow the order of the records. The tree owns them and deletes them on the next
    // clear().
    for (const markers::MarkerRecord& record : m_records)
        m_ListViewGPSWpts->addTopLevelItem(new QTreeWidgetItem(WaypointRowTexts(record)));
}

void frmApplicationAddGPS::cmdLoadWaypoints_Click()
{
    const QString path = platform::fileDialogs().openFileName(this, QStringLiteral("Load Waypoints"), {}, kFilter);
    if (path.isEmpty())
        return;
    markers::MarkerListRead read = markers::markerfile::Load(path);
    // Whatever was read replaces the former list, even if reading stopped early, and is in place
    // before the message appears.
    showRecords(std::move(read.records));
    if (read.end != markers::MarkerListEnd::Complete)
        inform(endText(read.end));
}

void frmApplicationAddGPS::cmdSaveWaypoints_Click()
{
    const QString path
        = platform::fileDialogs().saveFileName(this, QStringLiteral("Save Waypoints"), m_context.path, kFilter);
    if (path.isEmpty())
        return;
    QString error;
    // The records are saved rather than the rows, so coordinates are handed over unrounded, not
    // with the five decimals shown.
    if (!markers::markerfile::Save(path, m_records, &error))
        inform(QStringLiteral("The waypoints were not saved: %1").arg(error));
}

void frmApplicationAddGPS::cmdSelectedWaypointAdd_Click()
{
    const QTreeWidgetItem* row = m_ListViewGPSWpts->currentItem();
    // A row can be current without being selected, so both are tested.
    if (!row || !row->isSelected()) {
        inform(QStringLiteral("No GPS Waypoints downloaded from GPS Unit."));
        return;
    }
    // Starting from the present boxes keeps the comment, which no row supplies; the other four are
    // overwritten.
    GpsBoxes picked = boxes();
    picked.txtWaypoint = row->text(0);
    picked.txtLat = row->text(1);
    picked.txtLong = row->text(2);
    picked.txtElevation = row->text(3);
    setBoxes(picked);
}

void frmApplicationAddGPS::cmdAddTags_Click()
{
    const GpsBoxes values = boxes();
    // The values are checked before the photos, so with both missing the user hears about the
    // values first. Either early return leaves the previous report in place.
    if (values.allEmpty()) {
        inform(QStringLiteral("No GPS Metadata present."));
        return;
    }
    if (m_panel->photoCount() < 1) {
        inform(QStringLiteral("No Data Set Selected"), QStringLiteral("Tag Write Error"));
        return;
    }
    m_report = m_panel->runWrite(GpsEditList(values));
    const QString failed = FailedPhotosText(m_report);
    if (!failed.isEmpty())
        inform(failed);
}

GpsBoxes frmApplicationAddGPS::boxes() const
{
    // The struct is filled by position, so the index order here must match the member order of
    // GpsBoxes, as must the array in setBoxes().
    return {m_boxes[0]->text(), m_boxes[1]->text(), m_boxes[2]->text(), m_boxes[3]->text(), m_boxes[4]->text()};
}

void frmApplicationAddGPS::setBoxes(const GpsBoxes& values)
{
    const QString texts[] = {values.txtWaypoint, values.txtLat, values.txtLong, values.txtElevation, values.txtComment};
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(texts[i]);
}

void frmApplicationAddGPS::closeEvent(QCloseEvent* event)
{
    // The constructor loads these values again, so the next window opens with the boxes as they
    // were left.
    SaveAddGPSTagsSettings(m_store, boxes());
    event->accept();
}

} // namespace photoapps::gpstag
