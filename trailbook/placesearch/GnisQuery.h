#pragma once

#include <QString>

namespace trailbook {

struct TrailbookState;

/// The WHERE clause of the place-name search from the filters in the state: the box (or
/// else the states), the feature types, the name pattern. The lists of excluded states
/// and types are the boxes left unticked at the dialog's last OK: every entry of the
/// table that the filter does not hold.
namespace placesearch {

void BuildStateClause(TrailbookState& state);
void BuildTypeClause(TrailbookState& state);
void BuildNameClause(TrailbookState& state);
void BuildGnisQuery(TrailbookState& state);

/// A number as the clause writes it: a period, the shortest text.
QString ClauseNumber(double value);

} // namespace placesearch

} // namespace trailbook
