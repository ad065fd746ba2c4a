/*
 * Turns the shared gCurrentMarker into dialog text and back, and decides what OK does. The
 * position is checked first, then the altitude, then the name, and last comes the search for a
 * marker of the same name. The form's values enter gCurrentMarker before the last two steps, which
 * work on that shared record. A failed check returns an outcome that keeps the dialog open and
 * names the field to correct.
 */
#include "trailbook/dialogs/MarkerFormLogic.h"

#include <cmath>
#include <limits>

#include "platform/ui/MessageBoxes.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/state/LatLonCheck.h"
#include "trailbook/state/Messages.h"
#include "trailbook/window/MarkerCommands.h"

namespace trailbook {

const QStringList& MarkerShapeItems()
{
    static const QStringList items{QStringLiteral("0 - None"),      QStringLiteral("1 - Small Circle"),
                                   QStringLiteral("2- Big Circle"), QStringLiteral("3 - Check"),
                                   QStringLiteral("4 - X"),         QStringLiteral("5 - Cross")};
    return items;
}

MarkerFormLogic::MarkerFormLogic(MarkerCommands& commands)
    : m_commands(commands)
{
}

namespace {

QString coordinateText(double value, const QLocale& locale)
{
    // A value above 180 is no coordinate and leaves the field empty: 180 is shown, 181 is not.
    return value > 180 ? QString() : ShowCoordinate(value, locale);
}

std::optional<qint32> readAltitude(const QString& text, const QLocale& locale)
{
    const std::optional<double> value = ReadCoordinate(text, locale);
    if (!value)
        return std::nullopt;
    // In the default rounding mode halves go to the even neighbour: 12.5 becomes 12 and 13.5
    // becomes 14.
    const double rounded = std::nearbyint(*value);
    // Tested while still a double, because converting a value outside the integer's range is
    // undefined. 2147483648 is refused here.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(rounded);
}

} // namespace

MarkerFields MarkerFormLogic::FillMarkerForm()
{
    TrailbookState& s = m_commands.parts().state;
    const markers::MarkerRecord& m = s.gCurrentMarker;
    const QLocale& locale = m_commands.parts().locale;
    MarkerFields fields{m.Name,
                        coordinateText(m.Latitude, locale),
                        coordinateText(m.Longitude, locale),
                        QString::number(m.Altitude),
                        m.Comment,
                        m.Shape,
                        m.Colour};
    // The flag is set as soon as the name is offered, so even after Cancel the next new marker
    // starts with the record's own name.
    if (!s.gCentreNameUsed && s.gMarkerDialogMode < 0) {
        fields.name = s.gsImageName;
        s.gCentreNameUsed = true;
    }
    return fields;
}

std::optional<markers::MarkerRecord> MarkerFormLogic::ReadMarkerForm(const MarkerFields& fields) const
{
    const QLocale& locale = m_commands.parts().locale;
    const std::optional<qint32> altitude = readAltitude(fields.altitude, locale);
    if (!altitude)
        return std::nullopt;
    // Starting from a copy carries over the members that the form does not show.
    markers::MarkerRecord m = m_commands.parts().state.gCurrentMarker;
    m.Name = fields.name;
    // An unreadable coordinate would become 0; ok therefore runs ValidateLatLon on both texts
    // before it calls this.
    m.Latitude = ReadCoordinate(fields.latitude, locale).value_or(0);
    m.Longitude = ReadCoordinate(fields.longitude, locale).value_or(0);
    m.Altitude = *altitude;
    m.Comment = fields.comment;
    m.Shape = qint16(fields.shape);
    m.Colour = fields.colour;
    m.Visible = true;
    return m;
}

MarkerFormLogic::Outcome MarkerFormLogic::ok(const MarkerFields& fields, QWidget* dialog)
{
    MarkerParts& p = m_commands.parts();
    // A refused position returns before gCurrentMarker is touched.
    switch (ValidateLatLon(fields.latitude, fields.longitude, p.boxes, dialog, p.locale)) {
    case -1:
        return {false, Field::Latitude, {}};
    case -2:
        return {false, Field::Longitude, {}};
    default:
        break;
    }
    const std::optional<markers::MarkerRecord> read = ReadMarkerForm(fields);
    if (!read) {
        p.boxes.inform(dialog, messages::kTitle, messages::kBadAltitude);
        return {false, Field::Altitude, {}};
    }
    // From here on the shared record holds the form's values, even when the name check below keeps
    // the dialog open.
    p.state.gCurrentMarker = *read;
    if (p.state.gCurrentMarker.Name.isEmpty()) {
        p.boxes.inform(dialog, messages::kTitle, messages::kNoMarkerName);
        return {false, Field::Name, {}};
    }
    if (m_commands.FindMarkerByName())
        return afterDuplicate(dialog);
    m_commands.storeMarker(p.state.gMarkerDialogMode);
    return finish();
}

// Acts on the answer to the duplicate question: 1 overwrites the found marker, 2 goes back to edit
// the name, 3 closes without storing. It reads gFoundIndex and gFoundMarker, so it may only run
// after a successful FindMarkerByName.
MarkerFormLogic::Outcome MarkerFormLogic::afterDuplicate(QWidget* dialog)
{
    TrailbookState& s = m_commands.parts().state;
    s.gDupCount = 1;
    s.gDupChoice = m_commands.parts().dialogs.dupNames(dialog, s.gDupCount);
    switch (s.gDupChoice) {
    case 3:
        return {true, Field::None, {}};
    case 1:
        // The record takes over the found marker's index so that it matches the place it is stored
        // in: found at 7, it gets Index 7 and goes to 7.
        s.gCurrentMarker.Index = qint16(s.gFoundIndex);
        s.gMarkers.store(s.gFoundIndex, s.gCurrentMarker);
        return finish();
    case 2:
        // The dialog stays open and modal for the new name.
        s.gCurrentMarker.Name = s.gFoundMarker.Name + QStringLiteral("_NEW");
        s.gDialogCancelled = false;
        // A found "Camp" proposes "Camp_NEW". The next OK runs every check again, so a name that
        // is also taken brings the question back.
        return {false, Field::Name, s.gCurrentMarker.Name};
    default:
        return finish();
    }
}

MarkerFormLogic::Outcome MarkerFormLogic::finish()
{
    m_commands.ListMarkers_DblClick();
    return {true, Field::None, {}};
}

} // namespace trailbook
