/*
 * Turns coordinates and waypoint records into text, and moves the five GPS boxes between the
 * settings store and the keyword edits. One table ties each box to its settings key and its
 * keyword. The emptiness test, the edit list, loading and saving all walk that table, so they
 * agree on which boxes exist and in what order.
 */
#include "photoapps/gpstag/GpsTagRules.h"

#include <cmath>

#include "platform/settings/SettingsStore.h"

namespace photoapps::gpstag {

namespace {

const QString kSection = QStringLiteral("AddGPSTags");

// The pointer to member lets one loop reach a different GpsBoxes field per row.
struct BoxField
{
    const char* key;
    const char* keyword;
    QString GpsBoxes::*member;
};

// A changed key no longer finds values stored under the old one. A further box needs a row here
// and a larger array size.
const std::array<BoxField, 5> kBoxes = {{
    {"txtWaypoint.Text", "Waypoint", &GpsBoxes::txtWaypoint},
    {"txtLat.Text", "Lat", &GpsBoxes::txtLat},
    {"txtLong.Text", "Long", &GpsBoxes::txtLong},
    {"txtElevation.Text", "Elevation", &GpsBoxes::txtElevation},
    {"txtComment.Text", "GPS_Comment", &GpsBoxes::txtComment},
}};

} // namespace

QString CoordinateText(double degrees)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double hundredThousandths = std::nearbyint(degrees * 1e5);
    QString text = QString::number(hundredThousandths / 1e5, 'f', 5); // C locale: always a period
    // The period stops the loop: 120 goes from "120.00000" to "120.", so the zero before it
    // survives, and the next step leaves "120". 45.5 ends as "45.5".
    while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.000001 rounds to negative zero; should its sign survive
    // formatting, the text would be "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QStringList WaypointRowTexts(const markers::MarkerRecord& record)
{
    return {record.Name, CoordinateText(record.Latitude), CoordinateText(record.Longitude),
            QString::number(record.Altitude)};
}

markers::MarkerRecord DownloadedRecord(const QString& name, double latitude, double longitude, int feet, int index)
{
    markers::MarkerRecord record;
    record.Name = name;
    record.Latitude = latitude;
    record.Longitude = longitude;
    record.Altitude = feet;
    // Shape, colour, symbol and visibility are the same for every downloaded waypoint.
    record.Shape = 1;
    record.Colour = 255;
    record.Symbol = QStringLiteral("redstar");
    record.Visible = false;
    record.Index = qint16(index);
    return record;
}

// The text is not trimmed, so a box holding just a space counts as filled.
bool GpsBoxes::allEmpty() const
{
    for (const BoxField& box : kBoxes)
        if (!(this->*box.member).isEmpty())
            return false;
    return true;
}

metapanel::EditList GpsEditList(const GpsBoxes& boxes)
{
    metapanel::EditList edits;
    for (const BoxField& box : kBoxes)
        metapanel::AddEdit(edits, QString::fromLatin1(box.keyword), boxes.*box.member);
    return edits;
}

GpsBoxes LoadAddGPSTagsSettings(const platform::SettingsStore& store)
{
    GpsBoxes boxes;
    for (const BoxField& box : kBoxes)
        boxes.*box.member = store.get(kSection, QString::fromLatin1(box.key));
    return boxes;
}

void SaveAddGPSTagsSettings(platform::SettingsStore& store, const GpsBoxes& boxes)
{
    // The batch object lives until the function returns, so all five writes fall within its
    // lifetime.
    auto batch = store.batch();
    for (const BoxField& box : kBoxes)
        store.set(kSection, QString::fromLatin1(box.key), boxes.*box.member);
}

} // namespace photoapps::gpstag
