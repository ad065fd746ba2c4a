#pragma once

#include <QSize>
#include <QString>

namespace platform {
class SettingsStore;
}

/// The census map service's request. Numbers go out with a period whatever the user's
/// locale, and the names in the mark are percent-encoded, so a name holding "&", "," or
/// a blank cannot change the request's other fields.
namespace trailbook::census {

/// The settings section and key of the service's scheme and host (the request's page
/// follows them).
inline const QString kServiceSection = QStringLiteral("CensusMapService");
inline const QString kServiceKey = QStringLiteral("BaseAddress");
inline const QString kDefaultServiceAddress = QStringLiteral("http://census.quorvel.invalid");
inline const QString kServicePage = QStringLiteral("/cgi-bin/mapgen?");

/// gsCensusBase: the configured address (blanks and a trailing "/" dropped) and the page.
QString CensusBaseAddress(const platform::SettingsStore& settings);

/// The span as the request writes it: a single-precision number in its shortest text.
QString SpanText(float span);

/// "&mark=" lon "," lat "," symbol "," name.
QString BuildCensusMark(double latitude, double longitude, const QString& symbol, const QString& name);

/// base "lon=" .. "&lat=" .. "&wid=" span "&ht=" span "&iwd=" width - 40 "&iht=" height - 40
/// followed by the mark.
QString BuildCensusRequest(const QString& base, double latitude, double longitude, float span, QSize browser,
                           const QString& mark);

/// The span and the enabled state of "+" and "-" after a zoom step. The buttons change
/// only once the span passes a bound.
struct CensusZoom
{
    float span = 0.01f;
    bool plusEnabled = true;
    bool minusEnabled = true;
};
CensusZoom ZoomIn(CensusZoom zoom);  ///< "+": half the span
CensusZoom ZoomOut(CensusZoom zoom); ///< "-": twice the span

} // namespace trailbook::census
