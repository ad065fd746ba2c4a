#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "mapcontrols/placefind/FeatureRecord.h"
#include "mapcontrols/placefind/PlaceSearch.h"
#include "platform/jobs/Job.h"

namespace mapcontrols::placefind {

/// The place-name control: searches the place-name service with a WHERE-clause text,
/// keeps the features found and shows one at a time through FeatureIndex and the f*
/// properties. Invisible, no window, no timer; Search blocks its caller until the answer
/// is read and SearchComplete has been delivered. The fetch runs on a job meanwhile and
/// Search waits in a local event loop, so the host's windows repaint and answer; Esc in the
/// window that was active when the search began (its owner's, for a dialog already hidden),
/// or that window closing, cancels the search, which then completes as one that found
/// nothing. A Search from within a Search is
/// refused.
class CGnisControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint32 FeatureLimit READ FeatureLimit WRITE setFeatureLimit)
    Q_PROPERTY(qint32 FeatureIndex READ FeatureIndex WRITE setFeatureIndex)
    Q_PROPERTY(QString fState READ fState)
    Q_PROPERTY(QString fName READ fName)
    Q_PROPERTY(QString fType READ fType)
    Q_PROPERTY(QString fCounty READ fCounty)
    Q_PROPERTY(QString fTopo READ fTopo)
    Q_PROPERTY(qint32 fElevation READ fElevation)
    Q_PROPERTY(double fLatitude READ fLatitude)
    Q_PROPERTY(double fLongitude READ fLongitude)

public:
    /* Dispatch identifiers */
    enum : int
    {
        DispFeatureLimit = 0,
        DispFeatureIndex = 1,
        DispState = 2,
        DispName = 3,
        DispType = 4,
        DispCounty = 5,
        DispElevation = 6,
        DispLatitude = 7,
        DispLongitude = 8,
        DispTopo = 9,
        DispSearch = 200,
        DispSearchComplete = 200,
    };
    static constexpr qint32 kDefaultFeatureLimit = 5000;

    /// fetch: how pages are fetched (tests); by default over HTTP from the configured service.
    explicit CGnisControl(PageFetcher fetch = HttpGetToMemory, QObject* parent = nullptr);

    qint32 FeatureLimit() const { return m_featureLimit; }
    void setFeatureLimit(qint32 limit);
    qint32 FeatureIndex() const { return m_featureIndex; }
    void setFeatureIndex(qint32 index);
    QString fState() const { return m_current.state; }
    QString fName() const { return m_current.name; }
    QString fType() const { return m_current.type; }
    QString fCounty() const { return m_current.county; }
    QString fTopo() const { return m_current.topo; }
    qint32 fElevation() const { return m_current.elevation; }
    double fLatitude() const { return m_current.latitude; }
    double fLongitude() const { return m_current.longitude; }

    Q_INVOKABLE void Search(const QString& sqlstring);

    qsizetype recordCount() const { return static_cast<qsizetype>(m_records.size()); }
    /// A Search is waiting for its answer.
    bool isSearching() const { return m_searching; }

signals:
    void SearchComplete(qint32 found);
    /// The property-change notice for a dispatch identifier.
    void propertyChanged(int dispid);

private:
    void RefreshIndexedFeature();

    struct Current
    {
        QString state, name, type, county, topo;
        qint32 elevation = 0;
        double latitude = 0;
        double longitude = 0;
    };

    PageFetcher m_fetch;
    platform::jobs::JobRunner m_searchJob{this};
    bool m_searching = false;
    qint32 m_featureLimit = kDefaultFeatureLimit;
    qint32 m_featureIndex = 0;
    std::vector<FeatureRecord> m_records;
    Current m_current;
};

} // namespace mapcontrols::placefind
