#pragma once

#include <QString>
#include <vector>

namespace trailbook::placesearch {

struct StateEntry
{
    QString name;
    QString code;
    QString caption() const { return name + QStringLiteral(" (") + code + QLatin1Char(')'); }
};

struct FeatureTypeEntry
{
    QString caption;
    char tag; ///< 'N' natural, 'M' man-made, 'B' both
    QString toolTip;
};

/// FormStates' 51 boxes in box order.
const std::vector<StateEntry>& States();
/// FormFeatureType's 63 boxes in box order.
const std::vector<FeatureTypeEntry>& FeatureTypes();

} // namespace trailbook::placesearch
