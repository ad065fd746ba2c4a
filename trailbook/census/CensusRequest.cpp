/*
 * Builds the census map's request address as plain text: a base address from the settings, then
 * position, span, picture size and a mark. The base and the mark are made separately and handed
 * in, so a new span or window size needs only the last step again. Zoom steps are pure functions
 * on a small value: the caller passes in the span and button states and stores what comes back.
 */
#include "trailbook/census/CensusRequest.h"

#include <QUrl>
#include <charconv>

#include "markers/MarkerNumbers.h"
#include "platform/settings/SettingsStore.h"

namespace trailbook::census {

namespace {

QString number(double value)
{
    return QString::fromLatin1(markers::numbers::FileDouble(value));
}

QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QString CensusBaseAddress(const platform::SettingsStore& settings)
{
    // A setting made of slashes alone is emptied by the loop below, so the test for an empty
    // address has to come after it.
    QString address = settings.get(kServiceSection, kServiceKey, kDefaultServiceAddress).trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (address.isEmpty())
        address = kDefaultServiceAddress;
    return address + kServicePage;
}

QString SpanText(float span)
{
    // The longest finite floats in fixed notation take about 50 characters, so 64 hold them; 0.01f
    // comes out as "0.01", never as an exponent.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, span, std::chars_format::fixed);
    return QString::fromLatin1(text, int(result.ptr - text));
}

QString BuildCensusMark(double latitude, double longitude, const QString& symbol, const QString& name)
{
    // Longitude goes first, the reverse of the parameter order. The commas between the fields are
    // literal; those inside symbol or name are encoded.
    return QStringLiteral("&mark=") + number(longitude) + QLatin1Char(',') + number(latitude) + QLatin1Char(',')
        + encoded(symbol) + QLatin1Char(',') + encoded(name);
}

QString BuildCensusRequest(const QString& base, double latitude, double longitude, float span, QSize browser,
                           const QString& mark)
{
    const QString spanText = SpanText(span);
    return base + QStringLiteral("lon=") + number(longitude) + QStringLiteral("&lat=") + number(latitude)
        + QStringLiteral("&wid=") + spanText + QStringLiteral("&ht=") + spanText + QStringLiteral("&iwd=")
        + QString::number(browser.width() - 40) + QStringLiteral("&iht=") + QString::number(browser.height() - 40)
        + mark;
}

CensusZoom ZoomIn(CensusZoom zoom)
{
    // From 0.01 the fifth halving gives 0.0003125, below 0.0004, and disables "+"; one step out
    // gives 0.000625 and enables it again.
    zoom.span /= 2;
    if (zoom.span < 399.0f)
        zoom.minusEnabled = true;
    if (zoom.span < 0.0004f)
        zoom.plusEnabled = false;
    return zoom;
}

CensusZoom ZoomOut(CensusZoom zoom)
{
    // From 0.01 the sixteenth doubling gives 655.36, above 399, and disables "-"; one step in
    // returns to 327.68 and enables it.
    zoom.span *= 2;
    if (zoom.span > 0.0004f)
        zoom.plusEnabled = true;
    if (zoom.span > 399.0f)
        zoom.minusEnabled = false;
    return zoom;
}

} // namespace trailbook::census
