#include "trailbook/window/MarkerImport.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/ui/MessageBoxes.h"
#include "trailbook/dialogs/MarkerFormLogic.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/state/Messages.h"
#include "trailbook/window/MainWindowView.h"
#include "trailbook/window/MapViews.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/MarkerListBox.h"

namespace trailbook {

namespace {

enum DupChoice
{
    Overwrite = 1,
    Edit = 2,
    Cancel = 3
};

// How long one slice of an import may hold the window's thread.
constexpr qint64 kSliceMs = 40;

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

// One import from its question to its end. The names of the list are looked up in a table
// kept beside it, so that each record costs the same however long the list has grown; what
// the window shows of the last stored marker (list selection, centre, count) is brought up
// to date once a slice rather than once a record.
class ImportRun : public QObject
{
public:
    ImportRun(MarkerCommands& markers, std::vector<markers::MarkerRecord> records, const ImportKind& kind,
              std::function<void(bool)> ended)
        : m_markers(markers)
        , m_records(std::move(records))
        , m_kind(kind)
        , m_ended(std::move(ended))
    {
        indexNewMarkers();
    }

    // The question about names in use, then the first slice.
    void begin()
    {
        TrailbookState& s = m_markers.parts().state;
        s.gDupCount = 0;
        for (const markers::MarkerRecord& record : m_records)
            s.gDupCount += nameInUse(record) ? 1 : 0;
        if (s.gDupCount > 0) {
            s.gDupChoice = m_markers.parts().dialogs.dupNames(m_markers.parts().window, s.gDupCount);
            if (s.gDupChoice == Cancel) {
                if (m_ended)
                    m_ended(false);
                deleteLater();
                return;
            }
        }
        m_markers.holdEdits(true);
        m_markers.parts().view.showMarkerButtons(MarkerButtons{false, false, false, false, false, false});
        if (QWidget* window = m_markers.parts().window)
            window->setCursor(Qt::BusyCursor);
        slice();
    }

private:
    void slice()
    {
        QElapsedTimer clock;
        clock.start();
        while (m_next < m_records.size() && clock.elapsed() < kSliceMs) {
            if (!importOne(m_records[m_next++])) {
                finish(false);
                return;
            }
        }
        showLastStored();
        if (m_next < m_records.size())
            QTimer::singleShot(0, this, [this] { slice(); });
        else
            finish(true);
    }

    bool importOne(const markers::MarkerRecord& record)
    {
        TrailbookState& s = m_markers.parts().state;
        if (!nameInUse(record))
            return storeNew();
        if (s.gDupChoice == Overwrite) {
            s.gCurrentMarker.Index = qint16(s.gFoundIndex);
            s.gMarkers.store(s.gFoundIndex, s.gCurrentMarker);
        } else if (s.gDupChoice == Edit) {
            if (!rename(m_markers, record, m_kind))
                return false;
            indexNewMarkers(); // the name dialog stored the record under its new name
        }
        return true;
    }

    // As MarkerCommands::storeMarker stores a new marker, the window's part left for the
    // end of the slice.
    bool storeNew()
    {
        TrailbookState& s = m_markers.parts().state;
        if (!m_markers.PrepareMarkerSlot(-1)) {
            m_markers.parts().boxes.inform(m_markers.parts().window, messages::kTitle, messages::ListFull());
            return false;
        }
        s.gMarkers.store(s.gCurrentIndex, s.gCurrentMarker);
        m_markers.parts().list.addName(s.gCurrentMarker.Name);
        m_lastStored = s.gCurrentMarker;
        indexNewMarkers();
        return true;
    }

    // The same test as MarkerCommands::FindMarkerByName for a record about to be imported.
    bool nameInUse(const markers::MarkerRecord& record)
    {
        TrailbookState& s = m_markers.parts().state;
        s.gCurrentMarker = record;
        s.gsOriginalName.clear(); // an imported record is never the marker being edited
        const auto found = m_firstIndex.constFind(record.Name);
        if (record.Name.isEmpty() || m_markers.parts().list.count() == 0 || found == m_firstIndex.cend())
            return false;
        s.gFoundIndex = *found;
        s.gFoundMarker = s.gMarkers.at(*found);
        return true;
    }

    void indexNewMarkers()
    {
        const markers::MarkerList& list = m_markers.parts().state.gMarkers;
        for (; m_indexed < list.count(); ++m_indexed)
            m_firstIndex.insert(list.at(m_indexed).Name, m_indexed); // keeps the first of a name
    }

    void showLastStored()
    {
        if (!m_lastStored)
            return;
        MarkerParts& p = m_markers.parts();
        p.maps.centreOnMarker(*m_lastStored);
        p.list.selectOnly(p.list.lastIndexOf(m_lastStored->Name));
        m_markers.SetCentreFromCurrentMarker();
        m_markers.UpdateMarkerCount();
        m_lastStored.reset();
    }

    void finish(bool completed)
    {
        showLastStored();
        m_markers.holdEdits(false);
        if (QWidget* window = m_markers.parts().window)
            window->unsetCursor();
        m_markers.UpdateMarkerButtons();
        if (completed)
            m_markers.ListMarkers_DblClick();
        if (m_ended)
            m_ended(completed);
        deleteLater();
    }

    MarkerCommands& m_markers;
    const std::vector<markers::MarkerRecord> m_records;
    const ImportKind m_kind;
    std::function<void(bool)> m_ended;
    size_t m_next = 0;
    QHash<QString, int> m_firstIndex;
    int m_indexed = 0;
    std::optional<markers::MarkerRecord> m_lastStored;
};

} // namespace

void ImportMarkers(MarkerCommands& markers, std::vector<markers::MarkerRecord> records, const ImportKind& kind,
                   std::function<void(bool)> ended)
{
    if (markers.editsHeld()) {
        if (ended)
            ended(false);
        return;
    }
    auto* run = new ImportRun(markers, std::move(records), kind, std::move(ended));
    run->setParent(markers.parts().window); // goes with the window
    run->begin();
}

} // namespace trailbook
