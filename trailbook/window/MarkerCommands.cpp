/*
 * Carries out the marker commands on the shared state, the list box and the map views. The array
 * and the sorted box can differ in order, so a row is translated to an array position by its name,
 * never by its number. Add and Edit fill gCurrentMarker and open the form; storeMarker then
 * readies a slot, writes the record, selects its row and moves the centre. Delete passes its
 * target in gPendingMarker. The Add, Edit and Delete clicks do nothing while edits are held.
 */
#include "trailbook/window/MarkerCommands.h"

#include "platform/ui/MessageBoxes.h"
#include "trailbook/dialogs/MarkerFormLogic.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/state/Messages.h"
#include "trailbook/window/MainWindowView.h"
#include "trailbook/window/MapViews.h"
#include "trailbook/window/MarkerListBox.h"

namespace trailbook {

QString MarkerCountText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" Marker") : QStringLiteral(" Markers"));
}

MarkerCommands::MarkerCommands(MarkerParts parts)
    : m_parts(parts)
{
}

void MarkerCommands::NewMarkerRecord(double latitude, double longitude)
{
    const TrailbookState& s = m_parts.state;
    // The counter is read here but advanced only when PrepareMarkerSlot gains a slot. At counter 4
    // the name is "Mark4", and after a cancelled form the next new marker is "Mark4" again.
    m_parts.state.gCurrentMarker = markers::MarkerRecord{QStringLiteral("Mark") + QString::number(s.gNameCounter),
                                                         latitude,
                                                         longitude,
                                                         0,
                                                         {},
                                                         qint16(s.gDefaultShape),
                                                         s.gDefaultColor,
                                                         s.gsDefaultSymbol,
                                                         true,
                                                         -1};
}

bool MarkerCommands::PrepareMarkerSlot(int mode)
{
    TrailbookState& s = m_parts.state;
    if (mode < 0) {
        const int slot = s.gMarkers.appendSlot();
        if (slot < 0)
            return false;
        s.gCurrentIndex = slot;
        ++s.gNameCounter;
        return true;
    }
    if (!s.gMarkers.contains(mode))
        return false;
    s.gCurrentIndex = mode;
    // The old name is read from the array, so this must happen before StoreCurrentMarker
    // overwrites the record. Otherwise a renamed marker would leave its former name behind in the
    // box.
    m_parts.list.removeRow(m_parts.list.indexOf(s.gMarkers.at(mode).Name));
    return true;
}

void MarkerCommands::StoreCurrentMarker()
{
    TrailbookState& s = m_parts.state;
    // Writes to the slot that PrepareMarkerSlot made current, so that call has to come first.
    s.gMarkers.store(s.gCurrentIndex, s.gCurrentMarker);
    m_parts.list.addName(s.gCurrentMarker.Name);
    // The box is sorted, so the new row is found by name afterwards; among equal names the last
    // one is taken.
    m_parts.list.selectOnly(m_parts.list.lastIndexOf(s.gCurrentMarker.Name));
}

void MarkerCommands::CentreViewsOnCurrentMarker()
{
    m_parts.maps.centreOnMarker(m_parts.state.gCurrentMarker);
}

void MarkerCommands::SetCentreFromCurrentMarker()
{
    TrailbookState& s = m_parts.state;
    // Only a marker that exists moves the centre: at start and after loading an empty
    // list the index points at nothing.
    if (s.gMarkers.contains(s.gCurrentIndex)) {
        const markers::MarkerRecord& m = s.gMarkers.at(s.gCurrentIndex);
        s.gsCentreName = m.Name;
        s.gCentreLat = m.Latitude;
        s.gCentreLon = m.Longitude;
    }
    m_parts.view.showCentre(s.gsCentreName, s.gCentreLat, s.gCentreLon);
}

void MarkerCommands::UpdateMarkerCount()
{
    m_parts.view.showMarkerCount(MarkerCountText(m_parts.list.count()));
}

bool MarkerCommands::FindMarkerByName()
{
    TrailbookState& s = m_parts.state;
    // An edit that keeps its own name is no duplicate. With original name "Camp", storing "Camp"
    // skips the search, while changing it to "Ford" is reported if a marker "Ford" exists.
    if (m_parts.list.count() > 0 && s.gCurrentMarker.Name != s.gsOriginalName) {
        const int found = s.gMarkers.firstIndexOf(s.gCurrentMarker.Name);
        if (found >= 0) {
            s.gFoundIndex = found;
            s.gFoundMarker = s.gMarkers.at(found);
            return true;
        }
    }
    // Cleared only when the name is free. After a duplicate the original name stays, so the user
    // can still go back to it in the same edit; after a free name, asking again about "Camp" would
    // find the marker itself.
    s.gsOriginalName.clear();
    return false;
}

void MarkerCommands::ClearListSelection()
{
    m_parts.list.clearSelection();
}

int MarkerCommands::selectedCount() const
{
    // A sole entry counts as selected even when nothing is highlighted, so it can be deleted
    // without a click first.
    return m_parts.list.count() == 1 ? 1 : int(m_parts.list.selectedRows().size());
}

int MarkerCommands::chosenRow() const
{
    const QList<int> selected = m_parts.list.selectedRows();
    // The current row covers that sole, unselected entry. It need not be a valid row, so callers
    // check the range.
    return selected.size() == 1 ? selected.front() : m_parts.list.currentRow();
}

void MarkerCommands::DeleteMarker()
{
    DeleteMarker(selectedCount() < 2);
}

void MarkerCommands::DeleteMarker(bool refresh)
{
    TrailbookState& s = m_parts.state;
    const QString name = s.gPendingMarker.Name;
    // The array and the box both drop the last entry of this name, so with duplicates one goes
    // from each and their counts stay equal.
    const int d = s.gMarkers.lastIndexOf(name);
    if (d < 0)
        return; // a name the array lacks: nothing to remove
    s.gListIndex = m_parts.list.lastIndexOf(name);
    // Only the name is given up; the centre's coordinates stay where they were.
    if (name == s.gsCentreName) {
        s.gsCentreName = QStringLiteral("NONE");
        s.gsCensusMark.clear();
    }
    m_parts.view.showCentreName(s.gsCentreName);
    s.gMarkers.removeAt(d);
    m_parts.list.removeRow(s.gListIndex);
    --s.gCurrentIndex;
    // Without a refresh the maps, count and buttons are out of date until a later call refreshes
    // them.
    if (!refresh)
        return;
    // The plotted points go first, or the deleted marker would remain on the maps; those still in
    // the list are plotted again at the end. The buttons depend on the selection, so they are
    // worked out after the row has gone.
    m_parts.maps.clearPointsAndReloadCensus();
    UpdateMarkerCount();
    m_parts.list.clearCurrent();
    UpdateMarkerButtons();
    m_parts.maps.redraw();
    if (m_parts.list.count() > 0 && s.gShowAll)
        m_parts.maps.plotVisibleMarkers();
}

void MarkerCommands::CentreAllViewsOnSelectedMarker(int row)
{
    TrailbookState& s = m_parts.state;
    // A row outside the box, or a name the array lacks, gives -1 and leaves the centre as it is.
    const int found = row >= 0 && row < m_parts.list.count() ? s.gMarkers.firstIndexOf(m_parts.list.text(row)) : -1;
    if (found < 0) {
        m_parts.view.showCentre(s.gsCentreName, s.gCentreLat, s.gCentreLon);
        m_parts.maps.centreAllOn(nullptr);
        return;
    }
    const markers::MarkerRecord& m = s.gMarkers.at(found);
    s.gCurrentIndex = found;
    s.gsCentreName = m.Name;
    s.gCentreLat = m.Latitude;
    s.gCentreLon = m.Longitude;
    m_parts.view.showCentre(s.gsCentreName, s.gCentreLat, s.gCentreLon);
    // The address points into the marker array, so it holds only until the list next changes.
    m_parts.maps.centreAllOn(&m);
}

void MarkerCommands::ListMarkers_DblClick()
{
    TrailbookState& s = m_parts.state;
    s.gListIndex = m_parts.list.currentRow();
    CentreAllViewsOnSelectedMarker(s.gListIndex);
    m_parts.maps.redraw();
    if (s.gShowAll)
        m_parts.maps.plotVisibleMarkers();
    SetCentreFromCurrentMarker();
    UpdateMarkerButtons();
}

void MarkerCommands::UpdateMarkerButtons()
{
    // Counts real selections, unlike selectedCount. Three selected rows turn Edit off and leave
    // Delete on; a sole entry that is not highlighted gives 0 and turns both off.
    const int n = int(m_parts.list.selectedRows().size());
    MarkerButtons buttons;
    buttons.edit = buttons.mapSelected = n == 1;
    buttons.remove = n >= 1;
    buttons.saveList = m_parts.list.count() > 0;
    m_parts.view.showMarkerButtons(buttons);
}

bool MarkerCommands::storeMarker(int mode)
{
    // Comes first because it sets gCurrentIndex, which the storing and centring steps below rely
    // on.
    if (!PrepareMarkerSlot(mode)) {
        m_parts.boxes.inform(m_parts.window, messages::kTitle, messages::ListFull());
        return false;
    }
    CentreViewsOnCurrentMarker();
    StoreCurrentMarker();
    SetCentreFromCurrentMarker();
    UpdateMarkerCount();
    return true;
}

void MarkerCommands::CmdMarkerAdd_Click()
{
    if (m_editsHeld)
        return;
    TrailbookState& s = m_parts.state;
    // Checked before the form opens, so nobody fills in a marker that cannot be stored.
    if (s.gMarkers.isFull()) {
        m_parts.boxes.inform(m_parts.window, messages::kTitle, messages::ListFull());
        return;
    }
    s.gsOriginalName.clear(); // a cancelled edit must not spare the new name the duplicate check
    // A negative mode makes PrepareMarkerSlot append a slot rather than reuse one.
    s.gMarkerDialogMode = -3;
    NewMarkerRecord(s.gCentreLat, s.gCentreLon);
    MarkerFormLogic form(*this);
    m_parts.dialogs.markerForm(m_parts.window, QStringLiteral("Add Marker"), form);
}

void MarkerCommands::CmdMarkerEdit_Click()
{
    if (m_editsHeld)
        return;
    TrailbookState& s = m_parts.state;
    s.gListIndex = chosenRow();
    if (s.gListIndex < 0 || s.gListIndex >= m_parts.list.count())
        return;
    const int found = s.gMarkers.firstIndexOf(m_parts.list.text(s.gListIndex));
    if (found < 0)
        return;
    s.gCurrentMarker = s.gMarkers.at(found);
    s.gsOriginalName = s.gCurrentMarker.Name;
    // The record's Index serves as the mode, which PrepareMarkerSlot takes as an array position,
    // so the two have to agree for every stored marker.
    s.gMarkerDialogMode = s.gCurrentMarker.Index;
    MarkerFormLogic form(*this);
    m_parts.dialogs.markerForm(m_parts.window, QStringLiteral("Edit Marker"), form);
    // Set whatever came of the form, as its outcome is not looked at here.
    s.gCentreNameUsed = true;
}

void MarkerCommands::CmdMarkerDelete_Click()
{
    if (m_editsHeld)
        return;
    TrailbookState& s = m_parts.state;
    MarkerListBox& list = m_parts.list;
    const int count = selectedCount();
    if (count == 1) {
        const int row = chosenRow();
        if (row < 0 || row >= list.count())
            return;
        const int found = s.gMarkers.firstIndexOf(list.text(row));
        s.gPendingMarker = found >= 0 ? s.gMarkers.at(found) : markers::MarkerRecord{};
        // The name comes from the row even when the array lacks it, so the question shows what the
        // user sees; DeleteMarker then finds nothing and returns.
        s.gPendingMarker.Name = list.text(row);
        if (m_parts.boxes.ask(m_parts.window, messages::kDeleteTitle, messages::DeleteOne(s.gPendingMarker.Name),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
            == QMessageBox::Ok)
            DeleteMarker(true);
        return;
    }
    if (count < 1
        || m_parts.boxes.ask(m_parts.window, messages::kDeleteTitle, messages::DeleteMany(count),
                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
            != QMessageBox::Ok)
        return;
    // The names are copied before anything is removed, because each removal moves the later rows
    // up. With rows 2 and 3 selected, the old row 3 is row 2 once the first has gone.
    QStringList names;
    for (const int row : list.selectedRows())
        names << list.text(row);
    for (int i = 0; i < names.size(); ++i) {
        s.gPendingMarker = markers::MarkerRecord{};
        s.gPendingMarker.Name = names[i];
        // Three names give false, false, true, so the maps are redrawn once at the end.
        DeleteMarker(i == names.size() - 1);
    }
}

} // namespace trailbook
