/*
 * Turns GPS slot values into display text through a table that pairs a slot number with two labels
 * and a decoder. DecodeGpsTags hands the table to DecodeTable, which asks the source for an
 * entry's slot value and passes it to that entry's decoder. The decoders check the value's kind,
 * mostly through the Slot* readers, round with the number helpers, and answer an empty string when
 * a part cannot be read. They share no state, so an entry's text depends on its own slot alone.
 */
#include "metadata/tags/TagDecoders.h"

#include <array>

#include "metadata/tags/SlotReading.h"
#include "metadata/tags/TagNumbers.h"

namespace metadata {

namespace {

using platform::imaging::SlotValue;

// A letter code compared exactly, upper and lower case alike; any other text as stored.
struct LetterCode
{
    char16_t letter;
    const char16_t* text;
};

// TagEntry holds a plain function pointer with one parameter, which cannot carry a code list, so
// small wrappers such as northSouth bind the lists to this function.
template <size_t N> QString letterCode(const SlotValue& v, const std::array<LetterCode, N>& codes)
{
    const auto text = SlotText(v);
    if (!text)
        return {};
    for (const LetterCode& c : codes) {
        const QChar upper(c.letter);
        // The whole text has to match: "N" and "n" give North, while "North" falls through and
        // comes back unchanged.
        if (*text == QString(upper) || *text == QString(upper.toLower()))
            return QString::fromUtf16(c.text);
    }
    return *text;
}

QString northSouth(const SlotValue& v)
{
    return letterCode(v, std::array<LetterCode, 2>{{{u'N', u"North"}, {u'S', u"South"}}});
}

QString eastWest(const SlotValue& v)
{
    return letterCode(v, std::array<LetterCode, 2>{{{u'E', u"East"}, {u'W', u"West"}}});
}

QString speedUnit(const SlotValue& v)
{
    return letterCode(v, std::array<LetterCode, 3>{{{u'K', u"Kilometers"}, {u'M', u"Miles"}, {u'N', u"Knots"}}});
}

QString directionReference(const SlotValue& v)
{
    return letterCode(v, std::array<LetterCode, 2>{{{u'T', u"True"}, {u'M', u"Magnetic"}}});
}

// 5/2 gives 2 and 7/2 gives 4. A result outside the 16-bit signed range counts as unreadable, so
// 40000/1 gives no value.
std::optional<qint64> wholeHalfEven(const SlotValue& v, int k)
{
    const auto r = SlotRational(v, k);
    if (!r)
        return std::nullopt;
    const auto whole = RoundHalfEven(r->first, r->second);
    if (!whole || !FitsInt16(*whole))
        return std::nullopt;
    return whole;
}

// Differs from wholeHalfEven in two ways: a half goes away from zero, and there is no 16-bit
// limit. 5/2 with two digits gives "03"; a number longer than `digits` is not cut.
std::optional<QString> padded(const SlotValue& v, int k, int digits)
{
    const auto r = SlotRational(v, k);
    if (!r)
        return std::nullopt;
    const auto whole = RoundHalfAway(r->first, r->second);
    if (!whole)
        return std::nullopt;
    return PadNumber(*whole, digits);
}

QString version(const SlotValue& v)
{
    if (v.kind != SlotValue::Kind::Bytes || v.bytes.size() < 4)
        return {};
    QStringList parts;
    // The cast to quint8 keeps bytes above 127 from turning negative where char is signed.
    for (int i = 0; i < 4; ++i)
        parts << QString::number(quint8(v.bytes.at(i)));
    return parts.join(QLatin1Char('.'));
}

// 40/1 26/1 46/1 reads "40 26.46": degrees, a blank, minutes, "." and seconds.
QString degreesFormA(const SlotValue& v)
{
    const auto d = wholeHalfEven(v, 0), m = wholeHalfEven(v, 1), s = wholeHalfEven(v, 2);
    // One unreadable part, a zero denominator for example, blanks the whole value instead of
    // showing a partial position.
    if (!d || !m || !s)
        return {};
    return QString::number(*d) + QLatin1Char(' ') + QString::number(*m) + QLatin1Char('.') + QString::number(*s);
}

// The same rationals read "040.26.46" in the destination form.
QString degreesFormB(const SlotValue& v)
{
    const auto d = padded(v, 0, 3), m = padded(v, 1, 2), s = padded(v, 2, 2);
    if (!d || !m || !s)
        return {};
    return *d + QLatin1Char('.') + *m + QLatin1Char('.') + *s;
}

QString altitudeReference(const SlotValue& v)
{
    const auto b = SlotByte(v, 0);
    // Tests whether a byte was read, not what it holds, so a stored 0 shows as "0".
    return b ? QString::number(*b) : QString();
}

QString altitude(const SlotValue& v)
{
    // 12345/10 is 1234.5 and reads "1234 Meters", because the half goes to the even neighbour.
    const auto whole = wholeHalfEven(v, 0);
    return whole ? QString::number(*whole) + QStringLiteral(" Meters") : QString();
}

// 9/1 5/1 30/1 reads "09:05:30".
QString timeStamp(const SlotValue& v)
{
    const auto h = padded(v, 0, 2), m = padded(v, 1, 2), s = padded(v, 2, 2);
    if (!h || !m || !s)
        return {};
    return *h + QLatin1Char(':') + *m + QLatin1Char(':') + *s;
}

QString asStored(const SlotValue& v)
{
    return SlotText(v).value_or(QString());
}

QString fiveDigits(const SlotValue& v)
{
    return padded(v, 0, 5).value_or(QString());
}

QString twoDecimals(const SlotValue& v)
{
    const auto r = SlotRational(v, 0);
    // 2675/1000 reads "002.68", with the locale's separator: at least three digits before it and
    // exactly two after.
    return r ? FormatRatio(r->first, r->second, 2, 3).value_or(QString()) : QString();
}

// Table order is the order of the output lines. TagPanelText puts nothing between label and value,
// so a blank before the value has to be part of the text label.
constexpr auto kGpsTable = std::to_array<TagEntry>({
    {41, u"GPS Version", u"GPS Version: ", version},
    {42, u"North or South Latitude", u"North or South Latitude: ", northSouth},
    {43, u"Latitude", u"Latitude: ", degreesFormA},
    {44, u"East or West Longitude", u"East or West Longitude: ", eastWest},
    {45, u"Longitude", u"Longitude: ", degreesFormA},
    {46, u"Reference Altitude", u"Reference Altitude: ", altitudeReference},
    {47, u"Altitude", u"Altitude: ", altitude},
    {48, u"Time Stamp in UTC", u"Time Stamp in UTC: ", timeStamp},
    {49, u"GPS Satellites Used ", u"GPS Satellites Used: ", asStored},
    {50, u"Status of the GPS Receiver", u"Status of the GPS Receiver: ", asStored},
    {51, u"GPS Measurement Mode", u"GPS Measurement Mode: ", asStored},
    {52, u"DOP (data precision) value", u"DOP (data precision) value:", fiveDigits},
    {53, u"Speed Measuring Unit", u"Speed Measuring Unit: ", speedUnit},
    {54, u"Speed of the GPS receiver", u"Speed of the GPS receiver: ", fiveDigits},
    {55, u"Direction of Movement", u"Direction of Movement: ", directionReference},
    {56, u"Direction of GPS Receiver Movement", u"Direction of GPS Receiver Movement: ", fiveDigits},
    {57, u"Direction of Photography", u"Direction of Photography: ", directionReference},
    {58, u"Direction of Photography in the Recorded Image", u"Direction of Photography in the Recorded Image: ",
     fiveDigits},
    {59, u"Geodetic Survey Data", u"Geodetic Survey Data: ", asStored},
    {60, u"North or South Latitude Destination Point", u"North or South Latitude Destination Point: ", northSouth},
    {61, u"Latitude Destination Point", u"Latitude Destination Point: ", degreesFormB},
    {62, u"East or West Longitude Destination Point", u"East or West Longitude Destination Point: ", eastWest},
    {63, u"Longitude Destination Point", u"Longitude Destination Point: ", degreesFormB},
    {64, u"Destination Point Unit", u"Destination Point Unit: ", directionReference},
    {65, u"Bearing - Destination Point", u"Bearing - Destination Point: ", twoDecimals},
    {66, u"Destination Point Unit Measure", u"Destination Point Unit Measure: ", speedUnit},
    {67, u"Distance to the Destination Point", u"Distance to the Destination Point: ", twoDecimals},
});

} // namespace

// The extern declaration in TagDecoders.h lets other files link to this constant; a const at
// namespace scope is otherwise local to its own file.
const QString kGpsExifHeader = QStringLiteral("--------------- GPS Exif Tags ----------------------------");

QVector<TagLine> DecodeGpsTags(const SlotSource& source)
{
    return DecodeTable(kGpsTable.data(), kGpsTable.data() + kGpsTable.size(), source);
}

} // namespace metadata
