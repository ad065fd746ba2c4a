/*
 * Drives the place-name search from filter to imported marker. The filter dialogs call back into
 * the OK handlers, which check the input, store it in the shared state and rebuild the WHERE
 * clause. A search sends that clause to the control, and SearchComplete copies the hits into the
 * state and the result list. Adding markers then works from those copies, found through the record
 * number that each row carries. Rows and the has-results flag must agree, as together they decide
 * which buttons are enabled.
 */
#include "trailbook/placesearch/PlaceSearchLogic.h"

#include <QSet>
#include <cmath>

#include "platform/ui/MessageBoxes.h"
#include "trailbook/mapwindows/MapViewRules.h"
#include "trailbook/placesearch/FilterTables.h"
#include "trailbook/placesearch/GnisQuery.h"
#include "trailbook/placesearch/PlaceFilterDialogs.h"
#include "trailbook/state/LatLonCheck.h"
#include "trailbook/state/Messages.h"
#include "trailbook/window/ControlDispatch.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/MarkerImport.h"

namespace trailbook {

namespace {

// This text is both shown in the list and compared in CmdAddGNIS_Click to recognise the
// placeholder row, so both uses must share the constant.
const QString kNoneFound = QStringLiteral("NONE FOUND");
const QString kNotApplicable = QStringLiteral("n / a");
const QString kDefaultClause = QStringLiteral("fstate like '%'");

QString twoDecimals(double value)
{
    // For labels only; the clause gets its numbers from ClauseNumber, unrounded. Trailing zeros
    // are dropped: -111.896 shows as -111.9.
    return QString::number(std::round(value * 100) / 100);
}

QString countLabel(int n, int all, const QString& allText, const QString& one, const QString& many,
                   const QString& selected)
{
    // With 51 states, 51 gives "All States Selected", 1 gives "1 State selected" and 5 gives "5
    // States selected".
    return n == all ? allText : QString::number(n) + (n == 1 ? one : many) + selected;
}

} // namespace

PlaceSearchLogic::PlaceSearchLogic(MarkerCommands& markers, ControlDispatch& gnis, PlaceSearchView& view,
                                   PlaceFilterDialogs& dialogs, OpenViewCorners corners)
    : m_markers(markers)
    , GnisControl1(gnis)
    , m_view(view)
    , m_dialogs(dialogs)
    , m_corners(std::move(corners))
{
}

void PlaceSearchLogic::frameShown()
{
    // Dropping the flag keeps the row buttons disabled until a search completes again, even if old
    // rows are still listed.
    m_markers.parts().state.gGnisHasResults = false;
    // The corners are fetched anew at each call, so this reflects the views open now. The notice
    // appears once in this object's lifetime.
    if (!m_corners().empty() || m_noticeShown)
        return;
    m_view.enableVisibleFeatures(false);
    m_markers.parts().boxes.inform(m_markers.parts().window, QStringLiteral("GNIS Notice"),
                                   QStringLiteral("You must have either the Aerial View or\n\rthe Topographic View "
                                                  "open to use the\n\rVisible Features selection."));
    m_noticeShown = true;
}

void PlaceSearchLogic::enableRowButtons()
{
    // The row count alone is not enough, because the "NONE FOUND" placeholder is also a row. The
    // third button needs a selection as well.
    const bool results = m_view.rowCount() > 0 && m_markers.parts().state.gGnisHasResults;
    m_view.enableRowButtons(results, results, results && !m_view.selectedRecords().isEmpty());
}

void PlaceSearchLogic::CmdGNISAdvanced_Click()
{
    m_view.showResultPanel();
    m_view.enableRowButtons(false, false, false);
    TrailbookState& s = m_markers.parts().state;
    // Before any filter has been set there is no clause, and the default one matches every state.
    if (s.gsWhereClause.isEmpty())
        s.gsWhereClause = kDefaultClause;
    enableRowButtons();
}

// Runs the current clause. The busy state set here is ended by SearchComplete, which is why a
// failed call has to go through it too.
void PlaceSearchLogic::CmdSearchGNIS_Click()
{
    TrailbookState& s = m_markers.parts().state;
    m_view.showCount(QString(), QStringLiteral("Searching"));
    m_view.setBusy(true);
    m_view.clearRows();
    if (s.gsWhereClause.isEmpty())
        s.gsWhereClause = kDefaultClause;
    if (!GnisControl1.call(QStringLiteral("Search"), {s.gsWhereClause}))
        SearchComplete(0); // no control: shown as a search that found nothing
    // The same clause need not be run twice; accepting a filter dialog enables the button again.
    m_view.enableSearch(false);
    enableRowButtons();
}

void PlaceSearchLogic::SearchComplete(int found)
{
    TrailbookState& s = m_markers.parts().state;
    const QLocale& locale = m_markers.parts().locale;
    // Sized before the loop so that records can be filled by index; a negative count is treated as
    // zero.
    s.gGnisFeatures.assign(size_t(std::max(found, 0)), markers::MarkerRecord{});
    s.gGnisHasResults = false;
    m_view.clearRows();
    if (found < 1) {
        // Record number -1 refers to no feature, so the placeholder can never be imported.
        m_view.addRow(PlaceRow{{}, {}, kNoneFound, {}, {}, -1});
    } else {
        for (int i = 0; i < found; ++i) {
            // FeatureIndex selects the hit that the following reads return, so it has to be set
            // before them in every round.
            GnisControl1.put(QStringLiteral("FeatureIndex"), i);
            markers::MarkerRecord& r = s.gGnisFeatures[size_t(i)];
            r.Name = GnisControl1.get(QStringLiteral("fName")).toString();
            r.Latitude = GnisControl1.get(QStringLiteral("fLatitude")).toDouble();
            r.Longitude = GnisControl1.get(QStringLiteral("fLongitude")).toDouble();
            r.Altitude = GnisControl1.get(QStringLiteral("fElevation")).toInt();
            r.Index = qint16(i);
            m_view.addRow(PlaceRow{GnisControl1.get(QStringLiteral("fState")).toString(),
                                   GnisControl1.get(QStringLiteral("fType")).toString(), r.Name,
                                   ShowCoordinate(r.Latitude, locale), ShowCoordinate(r.Longitude, locale), i});
        }
        // Set after the last row is in place, so the flag never announces a half-filled list.
        s.gGnisHasResults = true;
    }
    m_view.showCount(QString::number(std::max(found, 0)), QStringLiteral("locations found"));
    // The refine hint appears from the threshold upwards, a count equal to it included.
    m_view.showRefine(found >= s.gResultThreshold);
    m_view.setBusy(false);
}

void PlaceSearchLogic::CmdTextsrch_Click()
{
    MarkerParts& p = m_markers.parts();
    // nameOk has already run inside the dialog, so the clause contains the new name by now.
    const std::optional<QString> text = m_dialogs.featureName(p.window, *this);
    if (!text)
        return;
    // An empty text would match every name, so it is confirmed first. Answering No skips the
    // search but keeps the "%" pattern in the filter.
    if (text->isEmpty()
        && p.boxes.ask(p.window, QStringLiteral("Search All Names"),
                       QStringLiteral("Do you want to search for all\n\rGNIS location names?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            != QMessageBox::Yes)
        return;
    m_view.setBusy(true);
    m_view.enableSearch(true);
    CmdGNISAdvanced_Click();
    CmdSearchGNIS_Click();
}

void PlaceSearchLogic::CmdGNISVisible_Click()
{
    m_view.clearRows();
    const std::vector<MapCorners> views = m_corners();
    if (views.empty())
        return;
    m_view.setBusy(true);
    // Starts from the first view, as starting from zeros would stretch the box to 0/0. Latitudes
    // 40 to 41 and 40.5 to 42 combine to 40 to 42; ground lying between two separate views is
    // searched as well.
    MapCorners box = views.front();
    for (const MapCorners& other : views)
        box = mapviews::Union(box, other);
    using placesearch::ClauseNumber;
    TrailbookState& s = m_markers.parts().state;
    // The strict comparisons match mapviews::Inside, which leaves out edges too. The box stays in
    // force for later type and name changes until states are accepted or a blank Lat/Long form is
    // confirmed.
    s.gsBoxPart = QStringLiteral("(lat > ") + ClauseNumber(box.lowLeftLatitude) + QStringLiteral(" and lat < ")
        + ClauseNumber(box.upRightLatitude) + QStringLiteral(" and lon > ") + ClauseNumber(box.lowLeftLongitude)
        + QStringLiteral(" and lon < ") + ClauseNumber(box.upRightLongitude) + QStringLiteral(" )");
    const QString boxLabel = twoDecimals(box.lowLeftLatitude) + QLatin1Char('/') + twoDecimals(box.lowLeftLongitude)
        + QStringLiteral(" : ") + twoDecimals(box.upRightLatitude) + QLatin1Char('/')
        + twoDecimals(box.upRightLongitude);
    // The state label reads as not applicable because BuildGnisQuery ignores the states while a
    // box is set.
    m_view.showFilterLabels(&kNotApplicable, nullptr, nullptr, &boxLabel);
    m_view.enableSearch(false);
    placesearch::BuildGnisQuery(s);
    CmdGNISAdvanced_Click();
    CmdSearchGNIS_Click();
}

void PlaceSearchLogic::CmdState_Click()
{
    // statesOk has already stored the filter and rebuilt the clause when this returns true; what
    // remains is to allow a search.
    if (m_dialogs.states(m_markers.parts().window, *this))
        m_view.enableSearch(true);
}

void PlaceSearchLogic::CmdType_Click()
{
    if (m_dialogs.featureTypes(m_markers.parts().window, *this))
        m_view.enableSearch(true);
}

void PlaceSearchLogic::CmdName_Click()
{
    // Tests whether there is an answer, not whether it has text, so an empty name accepted with OK
    // also enables the search.
    if (m_dialogs.featureName(m_markers.parts().window, *this))
        m_view.enableSearch(true);
}

void PlaceSearchLogic::CmdLatLon_Click()
{
    m_dialogs.latLon(*this);
}

// Results of the previous filter no longer match the new one, so each accepted filter clears them
// through here.
void PlaceSearchLogic::resetResults()
{
    m_view.clearRows();
    m_view.showCount(QString(), QStringLiteral("Waiting to Search"));
    m_view.showRefine(false);
}

bool PlaceSearchLogic::statesOk(const QStringList& codes, QWidget* dialog)
{
    // Rows and label are cleared before the check, so a refused OK leaves them blank while the
    // stored filter remains unchanged.
    m_view.clearRows();
    const QString empty;
    m_view.showFilterLabels(&empty, nullptr, nullptr, nullptr);
    if (codes.isEmpty()) {
        m_markers.parts().boxes.inform(dialog, messages::kTitle, QStringLiteral("You must select at least one State!"));
        return false;
    }
    TrailbookState& s = m_markers.parts().state;
    s.gsStateFilter = codes;
    const QString label
        = countLabel(int(codes.size()), int(placesearch::States().size()), QStringLiteral("All States Selected"),
                     QStringLiteral(" State"), QStringLiteral(" States"), QStringLiteral(" selected"));
    resetResults();
    // A remaining box would take precedence over the states just chosen, so it has to go before
    // the clause is rebuilt.
    s.gsBoxPart.clear();
    placesearch::BuildGnisQuery(s);
    const QString box = QStringLiteral("n/a");
    m_view.showFilterLabels(&label, nullptr, nullptr, &box);
    return true;
}

// Unlike statesOk this leaves the box alone, since types narrow an area search just as they narrow
// a search by state.
bool PlaceSearchLogic::typesOk(const QStringList& captions, QWidget* dialog)
{
    const QString empty;
    m_view.showFilterLabels(nullptr, &empty, nullptr, nullptr);
    m_view.clearRows();
    if (captions.isEmpty()) {
        m_markers.parts().boxes.inform(dialog, messages::kTitle,
                                       QStringLiteral("You must select at least one feature type!"));
        return false;
    }
    TrailbookState& s = m_markers.parts().state;
    s.gsTypeFilter = captions;
    const QString label = countLabel(int(captions.size()), int(placesearch::FeatureTypes().size()),
                                     QStringLiteral("All Types Selected"), QStringLiteral(" Type"),
                                     QStringLiteral(" Types"), QStringLiteral(" Selected"));
    m_view.showFilterLabels(nullptr, &label, nullptr, nullptr);
    resetResults();
    placesearch::BuildGnisQuery(s);
    return true;
}

void PlaceSearchLogic::nameOk(const QString& text)
{
    TrailbookState& s = m_markers.parts().state;
    resetResults();
    // The wildcard stands in for an empty text, which as a pattern would match nothing but empty
    // names.
    s.gsNamePattern = text.isEmpty() ? QStringLiteral("%") : text;
    const QString label = text.isEmpty() ? QStringLiteral("All Names") : QStringLiteral("Names LIKE - ") + text;
    m_view.showFilterLabels(nullptr, nullptr, &label, nullptr);
    placesearch::BuildGnisQuery(s);
}

bool PlaceSearchLogic::latLonOk(const QStringList& texts, QWidget* dialog, int* badField)
{
    MarkerParts& p = m_markers.parts();
    TrailbookState& s = p.state;
    QString boxLabel = kNotApplicable;
    // Four blank fields mean no area: the box is removed and the search falls back to the states.
    if (std::all_of(texts.begin(), texts.end(), [](const QString& t) { return t.isEmpty(); })) {
        s.gsBoxPart.clear();
    } else {
        for (int point = 0; point < 2; ++point) {
            const int result
                = ValidateLatLon(texts.value(2 * point), texts.value(2 * point + 1), p.boxes, dialog, p.locale);
            if (result != 0) {
                // The index follows the dialog's field order. A result of -1 blames the latitude,
                // another nonzero result the longitude, so a bad longitude in point 2 gives 2 * 1
                // + 1 = 3.
                if (badField)
                    *badField = 2 * point + (result == -1 ? 0 : 1);
                return false;
            }
        }
        double v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = ReadCoordinate(texts.value(i), p.locale).value_or(0);
        // The points may be any two opposite corners. 42/-111 and 40/-112 become latitudes 40 to
        // 42 and longitudes -112 to -111.
        const double lowLat = std::min(v[0], v[2]), highLat = std::max(v[0], v[2]);
        const double lowLon = std::min(v[1], v[3]), highLon = std::max(v[1], v[3]);
        using placesearch::ClauseNumber;
        // The numbers go into the clause with a period, whatever the user typed them with.
        s.gsBoxPart = QStringLiteral("lat > ") + ClauseNumber(lowLat) + QStringLiteral(" and lat < ")
            + ClauseNumber(highLat) + QStringLiteral(" and lon > ") + ClauseNumber(lowLon)
            + QStringLiteral(" and lon < ") + ClauseNumber(highLon);
        boxLabel = twoDecimals(lowLat) + QLatin1Char('/') + twoDecimals(lowLon) + QStringLiteral(" - ")
            + twoDecimals(highLat) + QLatin1Char('/') + twoDecimals(highLon);
        m_view.showFilterLabels(&kNotApplicable, nullptr, nullptr, nullptr);
    }
    resetResults();
    placesearch::BuildGnisQuery(s);
    m_view.showFilterLabels(nullptr, nullptr, nullptr, &boxLabel);
    // Opens the result panel without searching; the user starts the search with the button enabled
    // next.
    CmdGNISAdvanced_Click();
    m_view.enableSearch(true);
    return true;
}

void PlaceSearchLogic::CmdAddGNIS_Click()
{
    const QList<int> chosen = m_view.selectedRecords();
    if (chosen.isEmpty() || m_view.selectedName() == kNoneFound)
        return;
    MarkerParts& p = m_markers.parts();
    const std::vector<markers::MarkerRecord>& features = p.state.gGnisFeatures;
    std::vector<markers::MarkerRecord> records;
    QSet<QString> names;
    bool repeated = false;
    for (const int n : chosen) {
        // Skips numbers outside the current features, such as the placeholder's -1.
        if (n < 0 || size_t(n) >= features.size())
            continue;
        // A copy, so the default shape and colour go to the new marker and the search result stays
        // as found.
        markers::MarkerRecord r = features[size_t(n)];
        r.Shape = qint16(p.state.gDefaultShape);
        r.Colour = p.state.gDefaultColor;
        // Checked before the name is inserted, otherwise every name would count as its own
        // duplicate. Names differing in letter case are distinct here.
        repeated = repeated || names.contains(r.Name);
        names.insert(r.Name);
        records.push_back(r);
    }
    // One repeated name stops the whole import, so no part of the selection is added.
    if (repeated && m_view.rowCount() >= 2) {
        p.boxes.inform(p.window, messages::kTitle,
                       QStringLiteral("Duplicate names have been found in your current selection.\n\rPlease "
                                      "reselect using only unique names."));
        return;
    }
    m_view.setBusy(true);
    // The callback ends the busy state whatever result it is given.
    ImportMarkers(m_markers, std::move(records), kGnisImport, [this](bool) { m_view.setBusy(false); });
}

} // namespace trailbook
