#pragma once

#include <QLocale>

#include "trailbook/state/TrailbookState.h"

class QWidget;

namespace platform {
class MessageBoxes;
}

namespace trailbook {

class MainWindowView;
class MapViews;
class MarkerListBox;
class TrailbookDialogs;

/// What the marker commands work on: the shared state, the list box, the main window's
/// labels and buttons, the map views and the dialogs.
struct MarkerParts
{
    TrailbookState& state;
    MarkerListBox& list;
    MainWindowView& view;
    MapViews& maps;
    TrailbookDialogs& dialogs;
    platform::MessageBoxes& boxes;
    QWidget* window = nullptr; ///< owner of the dialogs
    QLocale locale = QLocale();
};

/// The marker list: the array and the sorted list box kept in step by equal names, and
/// the Add, Edit, Delete and Map Selected commands. The operations keep the names the
/// other windows call them by.
class MarkerCommands
{
public:
    explicit MarkerCommands(MarkerParts parts);

    MarkerParts& parts() { return m_parts; }

    /// Fills gCurrentMarker as a new marker at a position, named "Mark" + the name counter.
    void NewMarkerRecord(double latitude, double longitude);

    /// Mode < 0 appends a slot (false when the list is full); mode >= 0 makes that
    /// marker current and takes its old name out of the list box.
    bool PrepareMarkerSlot(int mode);
    void StoreCurrentMarker();
    void CentreViewsOnCurrentMarker();
    void SetCentreFromCurrentMarker();
    void UpdateMarkerCount();
    /// Is gCurrentMarker's name used by another marker? Sets gFoundIndex, gFoundMarker.
    bool FindMarkerByName();
    void ClearListSelection();
    /// Deletes the marker named as gPendingMarker; the views, count and buttons are
    /// refreshed when fewer than two entries are selected (once per multi-delete).
    void DeleteMarker();
    /// The same with the refresh chosen by the caller (a map's Delete Marker always refreshes).
    void DeleteMarker(bool refresh);
    void ListMarkers_DblClick();
    void UpdateMarkerButtons();
    /// Stores gCurrentMarker as the marker dialog's OK does: a new marker for a negative
    /// mode, the marker at that position otherwise. False (with the message) when full.
    bool storeMarker(int mode);

    void CmdMarkerAdd_Click();
    void CmdMarkerEdit_Click();
    void CmdMarkerDelete_Click();
    void CmdMarkerSelect_Click() { ListMarkers_DblClick(); }

    /// The one selected entry's row, or the current row when not exactly one is selected.
    int chosenRow() const;

    /// While an import adds markers a slice at a time, the commands that add, change,
    /// remove, load or save markers wait: they do nothing until it has ended.
    bool editsHeld() const { return m_editsHeld; }
    void holdEdits(bool held) { m_editsHeld = held; }

private:
    void CentreAllViewsOnSelectedMarker(int row);
    int selectedCount() const;

    MarkerParts m_parts;
    bool m_editsHeld = false;
};

/// The count label's text: "1 Marker", otherwise n + " Markers".
QString MarkerCountText(int count);

} // namespace trailbook
