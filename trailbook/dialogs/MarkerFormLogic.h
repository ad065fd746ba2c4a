#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "markers/MarkerRecord.h"

class QWidget;

namespace trailbook {

class MarkerCommands;

/// The fields of FormMarker as text, as the dialog shows them.
struct MarkerFields
{
    QString name;
    QString latitude;
    QString longitude;
    QString altitude;
    QString comment;
    int shape = 0;  ///< position in the shape list
    int colour = 0; ///< the swatch, RGB with red in the low byte
};

/// The shape list of FormMarker (position = shape value).
const QStringList& MarkerShapeItems();

/// FormMarker's logic: filling it from gCurrentMarker, and its OK with the checks, the
/// duplicate-name question and the storing of the marker.
class MarkerFormLogic
{
public:
    explicit MarkerFormLogic(MarkerCommands& commands);

    enum class Field
    {
        None,
        Name,
        Latitude,
        Longitude,
        Altitude
    };
    /// What the dialog does after OK: close, or stay open with the focus on a field and,
    /// after the duplicate question's "edit", a new name in the name field.
    struct Outcome
    {
        bool close = false;
        Field focus = Field::None;
        std::optional<QString> newName;
    };

    /// The fields for gCurrentMarker. A new marker's name is the photo's name from the
    /// command line while that is still to be proposed.
    MarkerFields FillMarkerForm();
    /// The fields read into a record (Index kept from gCurrentMarker); nothing when the
    /// altitude is not a whole number that fits 32 bits.
    std::optional<markers::MarkerRecord> ReadMarkerForm(const MarkerFields& fields) const;
    Outcome ok(const MarkerFields& fields, QWidget* dialog);

private:
    Outcome afterDuplicate(QWidget* dialog);
    Outcome finish();

    MarkerCommands& m_commands;
};

} // namespace trailbook
