/*
 * Runs a place search on a background job and shows one of the found records through a cached
 * copy. Search empties the list, starts the job and waits in a local event loop; the job's
 * completion callback fills the list, after which record 0 is selected and SearchComplete is
 * emitted. Later index changes only refresh the cached copy and send the property notices.
 */
#include "mapcontrols/placefind/GnisControl.h"

#include <QPointer>

#include "mapcontrols/common/AnsiText.h"
#include "mapcontrols/common/MemberWait.h"
#include "mapcontrols/placefind/PlaceSearchService.h"

namespace mapcontrols::placefind {

CGnisControl::CGnisControl(PageFetcher fetch, QObject* parent)
    : QObject(parent)
    , m_fetch(std::move(fetch))
{
}

void CGnisControl::setFeatureLimit(qint32 limit)
{
    if (limit >= 0 && limit <= kMaximumFeatureLimit)
        m_featureLimit = limit;
    else
        emit propertyChanged(DispFeatureLimit); // refused: the browser shows the kept value again
}

void CGnisControl::setFeatureIndex(qint32 index)
{
    // With an empty list even index 0 is refused.
    if (index >= 0 && index < recordCount()) {
        m_featureIndex = index;
        RefreshIndexedFeature();
    } else {
        emit propertyChanged(DispFeatureIndex);
    }
}

void CGnisControl::RefreshIndexedFeature()
{
    // Reset first, so that an empty list leaves blank texts and zeros.
    m_current = Current{};
    if (!m_records.empty()) {
        const FeatureRecord& record = m_records.at(static_cast<size_t>(m_featureIndex));
        // An empty field gives the null text, as an unset string property does.
        auto text = [](const QByteArray& field) { return field.isEmpty() ? QString() : ansi::ToUnicode(field); };
        m_current.state = text(record.state);
        m_current.name = text(record.name);
        m_current.type = text(record.type);
        m_current.county = text(record.county);
        m_current.topo = text(record.topo);
        m_current.elevation = record.elevation;
        m_current.latitude = record.latitude;
        m_current.longitude = record.longitude;
    }
    for (const int dispid :
         {DispState, DispName, DispType, DispCounty, DispElevation, DispLatitude, DispLongitude, DispTopo})
        emit propertyChanged(dispid);
}

void CGnisControl::Search(const QString& sqlstring)
{
    // The wait below runs the host's events, which may call Search again.
    if (m_searching)
        return;
    m_records.clear();
    // An empty text ends here with the list cleared and no SearchComplete.
    if (sqlstring.isEmpty())
        return;
    // Shared by both lambdas, so the job writes to its own storage and m_records changes only in
    // the completion callback.
    auto found = std::make_shared<std::vector<FeatureRecord>>();
    m_searchJob.start(
        [found, base = PlaceSearchBaseAddress(), text = ansi::FromUnicode(sqlstring), limit = m_featureLimit,
         fetch = m_fetch](const platform::jobs::JobControl& job) {
            // The fetch hears the cancel itself, so Esc and quitting close the connection at once.
            *found = RunPlaceSearch(base, text, limit, fetch, [&job] { return job.cancelled(); });
        },
        [this, found] { m_records = std::move(*found); });
    m_searching = true;
    // An event handled during the wait may destroy this control; no member may be touched
    // afterwards until this has been checked.
    QPointer<CGnisControl> self(this);
    WaitForMember(m_searchJob, nullptr);
    if (!self)
        return;
    m_searching = false;
    const auto count = static_cast<qint32>(m_records.size());
    if (count != 0) {
        m_featureIndex = 0;
        RefreshIndexedFeature();
    }
    // Emitted last, so a handler can read the first record or start another Search.
    emit SearchComplete(count);
}

} // namespace mapcontrols::placefind
