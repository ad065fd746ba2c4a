#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "markers/MarkerList.h"
#include "markers/MarkerRecord.h"

namespace trailbook {

/// The one record of state that every Trailbook window reads and writes. Windows get it
/// handed in; none keeps a second copy. Counters are 32-bit; the marker list itself is
/// capped at kMaxMarkers.
struct TrailbookState
{
    TrailbookState();

    /// Shape 1, colour 255, symbol "redstar", show-all on, result threshold 5000.
    void SetDefaultMarkerStyle();
    /// Counters at 0, filters "%", the centre at Pittsburgh, census span 0.01.
    void InitMapDefaults();

    int gMarkerCount() const { return gMarkers.count(); }

    // Start-up
    QString gsCommandLine;
    QString gsDefaultFolder;
    /// The photo's file name from the command line, proposed as the next new marker's
    /// name while gCentreNameUsed is false; kept apart from the centre name, which later
    /// commands move.
    QString gsImageName;

    // Marker defaults and options
    int gDefaultShape = 1;
    int gDefaultColor = 255;
    QString gsDefaultSymbol;
    bool gShowAll = true;

    // Marker list
    markers::MarkerList gMarkers;
    int gCurrentIndex = 0;
    int gNameCounter = 0;
    markers::MarkerRecord gCurrentMarker;
    markers::MarkerRecord gPendingMarker;
    markers::MarkerRecord gFoundMarker;
    int gFoundIndex = 0;
    QString gsOriginalName;
    int gMarkerDialogMode = 0;
    int gListIndex = 0;
    bool gCentreNameUsed = false;
    std::vector<markers::MarkerRecord> gGpsWaypoints;
    std::vector<markers::MarkerRecord> gGnisFeatures;

    // Map centre
    QString gsCentreName;
    double gCentreLat = 0;
    double gCentreLon = 0;

    // Census map
    QString gsCensusBase;
    QString gsCensusMark;
    float gCensusSpan = 0.01f;

    // Dialog hand-over
    bool gDialogCancelled = false;
    QString gsMultiChoice;
    int gDupCount = 0;
    int gDupChoice = 0;
    int gPopupChoice = 0;

    // Place-name search
    int gResultThreshold = 5000;
    QStringList gsStateFilter;
    QStringList gsTypeFilter;
    QString gsNamePattern;
    QString gsWhereClause, gsStatePart, gsBoxPart, gsTypePart, gsNamePart;
    bool gGnisHasResults = false;
};

} // namespace trailbook
