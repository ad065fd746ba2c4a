/*
 * Reads and writes coordinates in a given locale and checks a typed pair against its limits.
 * ValidateLatLon() stops at the first bad value, shows its message and returns the code that tells
 * which one failed.
 */
#include "trailbook/state/LatLonCheck.h"

#include <cmath>

#include "platform/ui/MessageBoxes.h"
#include "trailbook/state/Messages.h"

namespace trailbook {

std::optional<double> ReadCoordinate(const QString& text, const QLocale& locale)
{
    // "40,5" in a locale with a decimal period is a mistyped number, not 405.
    QLocale reader = locale;
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reader.toDouble(text.trimmed(), &ok);
    // Empty text fails the conversion, while "inf" and "nan" can pass it, so the finite test is
    // needed too.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString ShowCoordinate(double value, const QLocale& locale)
{
    QLocale writer = locale;
    writer.setNumberOptions(QLocale::OmitGroupSeparator);
    return writer.toString(value, 'f', QLocale::FloatingPointShortest);
}

namespace {

bool within(const std::optional<double>& value, double limit)
{
    // Text that gave no number fails here as well. The limits are included: with 90, both 90 and
    // -90 pass and 90.5 does not.
    return value && *value >= -limit && *value <= limit;
}

} // namespace

int ValidateLatLon(const QString& latitude, const QString& longitude, platform::MessageBoxes& boxes, QWidget* parent,
                   const QLocale& locale)
{
    if (!within(ReadCoordinate(latitude, locale), 90)) {
        boxes.inform(parent, messages::kTitle, messages::kBadLatitude);
        return -1;
    }
    if (!within(ReadCoordinate(longitude, locale), 180)) {
        boxes.inform(parent, messages::kTitle, messages::kBadLongitude);
        return -2;
    }
    return 0;
}

} // namespace trailbook
