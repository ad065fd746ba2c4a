/*
 * Gives a new state its starting values in two groups, each of which can be restored without the
 * other.
 */
#include "trailbook/state/TrailbookState.h"

namespace trailbook {

TrailbookState::TrailbookState()
{
    SetDefaultMarkerStyle();
    InitMapDefaults();
}

void TrailbookState::SetDefaultMarkerStyle()
{
    gDefaultShape = 1;
    gDefaultColor = 255;
    gsDefaultSymbol = QStringLiteral("redstar");
    gShowAll = true;
    gResultThreshold = 5000;
}

void TrailbookState::InitMapDefaults()
{
    gNameCounter = 0;
    gMarkers.clear();
    // With the list just emptied, index 0 points at no marker, so readers must test contains()
    // before using it.
    gCurrentIndex = 0;
    gsStateFilter = {QStringLiteral("%")};
    gsTypeFilter = {QStringLiteral("%")};
    gsNamePattern = QStringLiteral("%");
    gsCentreName = QStringLiteral("Pittsburgh");
    gCentreLon = -80.01096;
    gCentreLat = 40.44162;
    gCensusSpan = 0.01f;
}

} // namespace trailbook
