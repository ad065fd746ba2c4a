#include "trailbook/window/MarkerImport.h"

#include "trailbook/dialogs/MarkerFormLogic.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/window/MarkerCommands.h"

namespace trailbook {

namespace {

enum DupChoice
{
    Overwrite = 1,
    Edit = 2,
    Cancel = 3
};

bool nameInUse(MarkerCommands& markers, const markers::MarkerRecord& record)
{
    TrailbookState& s = markers.parts().state;
    s.gCurrentMarker = record;
    s.gsOriginalName.clear(); // an imported record is never the marker being edited
    return markers.FindMarkerByName();
}

// The name dialog for a record whose name is taken; false when the import must stop.
bool rename(MarkerCommands& markers, const markers::MarkerRecord& record, const ImportKind& kind)
{
    TrailbookState& s = markers.parts().state;
    markers.NewMarkerRecord(record.Latitude, record.Longitude);
    s.gCurrentMarker.Name = record.Name + QString::number(s.gNameCounter);
    s.gMarkerDialogMode = kind.dialogMode;
    if (s.gDialogCancelled) {
        s.gDialogCancelled = false;
        return false;
    }
    MarkerFormLogic form(markers);
    markers.parts().dialogs.markerForm(markers.parts().window, kind.renameCaption, form);
    return true;
}

} // namespace

bool ImportMarkers(MarkerCommands& markers, const std::vector<markers::MarkerRecord>& records, const ImportKind& kind)
{
    TrailbookState& s = markers.parts().state;
    s.gDupCount = 0;
    for (const markers::MarkerRecord& record : records)
        s.gDupCount += nameInUse(markers, record) ? 1 : 0;
    if (s.gDupCount > 0) {
        s.gDupChoice = markers.parts().dialogs.dupNames(markers.parts().window, s.gDupCount);
        if (s.gDupChoice == Cancel)
            return false;
    }
    for (const markers::MarkerRecord& record : records) {
        if (!nameInUse(markers, record)) {
            if (!markers.storeMarker(-1))
                return false;
            continue;
        }
        if (s.gDupChoice == Overwrite) {
            s.gCurrentMarker.Index = qint16(s.gFoundIndex);
            s.gMarkers.store(s.gFoundIndex, s.gCurrentMarker);
        } else if (s.gDupChoice == Edit && !rename(markers, record, kind)) {
            return false;
        }
    }
    markers.ListMarkers_DblClick();
    return true;
}

} // namespace trailbook
