#pragma once

#include <QLocale>
#include <QString>
#include <optional>

class QWidget;

namespace platform {
class MessageBoxes;
}

namespace trailbook {

/// A latitude or longitude typed by the user, read in the user's locale; nothing when
/// the text is not a number.
std::optional<double> ReadCoordinate(const QString& text, const QLocale& locale);

/// A coordinate as the dialogs show it: the user's locale, the shortest text that reads
/// back to the same value, no digit grouping.
QString ShowCoordinate(double value, const QLocale& locale);

/// Checks a typed latitude (-90..90) and longitude (-180..180): 0 when both are valid,
/// -1 with the latitude message, -2 with the longitude message (the longitude is not
/// looked at after a bad latitude).
int ValidateLatLon(const QString& latitude, const QString& longitude, platform::MessageBoxes& boxes, QWidget* parent,
                   const QLocale& locale = QLocale());

} // namespace trailbook
