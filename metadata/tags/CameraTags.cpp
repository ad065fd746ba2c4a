/*
 * Turns the raw camera slots of an image into readable text lines. kCameraTable ties a slot number
 * and its labels to a decoder, and DecodeCameraTags hands the whole table to DecodeTable together
 * with the slot source. The decoders share no state: each takes one SlotValue, reads it through
 * the Slot helpers as an integer, ratio, byte or text, and formats it. A value that cannot be read
 * in the expected form gives an empty string, not an error.
 */
#include "metadata/tags/TagDecoders.h"

#include <array>

#include "metadata/tags/SlotReading.h"
#include "metadata/tags/TagNumbers.h"

namespace metadata {

namespace {

using platform::imaging::SlotValue;

// Pairs a numeric tag code with its display text, which must be a zero-terminated literal because
// lookup passes the bare pointer to fromUtf16.
struct Named
{
    int code;
    const char16_t* text;
};

// Searches from the front, so the first entry with the code wins. Codes need not be contiguous or
// sorted; one that is not listed gives the fallback.
template <size_t N> QString lookup(const std::array<Named, N>& table, qint64 code, const char16_t* fallback)
{
    for (const Named& n : table)
        if (n.code == code)
            return QString::fromUtf16(n.text);
    return QString::fromUtf16(fallback);
}

// Formats the first rational of the slot as a quotient with fixed decimals. Prefix and suffix are
// added only when there is a number, so an unreadable value gives an empty string and not a lone
// "f/" or " mm".
QString ratio(const SlotValue& v, int decimals, const QString& prefix = {}, const QString& suffix = {})
{
    const auto r = SlotRational(v, 0);
    if (!r)
        return {};
    const auto text = FormatRatio(r->first, r->second, decimals);
    return text ? prefix + *text + suffix : QString();
}

// "0220" stored as four characters reads 2.20; a leading character other than "0" stays.
QString versionForm(const SlotValue& v)
{
    // The four characters are taken by position below, so a shorter value is turned away first.
    if (v.kind != SlotValue::Kind::Bytes || v.bytes.size() < 4)
        return {};
    const QString c = QString::fromLatin1(v.bytes.left(4));
    if (c.at(0) == QLatin1Char('0'))
        return c.mid(1, 1) + QLatin1Char('.') + c.mid(2, 2);
    // Without a leading zero both major digits stay: "1000" reads 10.00.
    return c.left(2) + QLatin1Char('.') + c.mid(2, 2);
}

// A code other than 0 and 1 gives empty text, the same as an unreadable slot.
QString flash(const SlotValue& v)
{
    static constexpr std::array<Named, 2> table{{{1, u"Yes"}, {0, u"No"}}};
    const auto n = SlotInt16(v);
    return n ? lookup(table, *n, u"") : QString();
}

// This and the other callers of ratio differ only in the number of decimals and the text around
// the number.
QString brightness(const SlotValue& v)
{
    return ratio(v, 2);
}
QString fStop(const SlotValue& v)
{
    return ratio(v, 1, QStringLiteral("f/"));
}
QString focusDistance(const SlotValue& v)
{
    return ratio(v, 4, {}, QStringLiteral(" Meters"));
}
QString twoDecimals(const SlotValue& v)
{
    return ratio(v, 2);
}
QString focalLength(const SlotValue& v)
{
    return ratio(v, 2, {}, QStringLiteral(" mm"));
}
QString oneDecimal(const SlotValue& v)
{
    return ratio(v, 1);
}

// 10/600 reads 1/60 Second: a numerator above 1 is scaled down by ten on both sides.
QString exposureTime(const SlotValue& v)
{
    const auto r = SlotRational(v, 0);
    // Both parts must fit 16 bits and the denominator must not be zero; otherwise no exposure time
    // is shown.
    if (!r || !FitsInt16(r->first) || !FitsInt16(r->second) || r->second == 0)
        return {};
    const auto [n, d] = *r;
    const QString second = QStringLiteral(" Second");
    if (n > 1)
        return ShortestNumber(n * 0.1) + QLatin1Char('/') + ShortestNumber(d * 0.1) + second;
    // A numerator of 1 or less is printed as stored, so 1/125 reads 1/125 Second.
    return QString::number(n) + QLatin1Char('/') + QString::number(d) + second;
}

// Three outcomes stay distinct: code 0 reads "Unidentified", a code without an entry such as 9
// reads "Other", and a slot that yields no integer gives empty text.
QString meteringMode(const SlotValue& v)
{
    static constexpr std::array<Named, 7> table{{{0, u"Unidentified"},
                                                 {1, u"Average"},
                                                 {2, u"Center Weighted Average"},
                                                 {3, u"Spot"},
                                                 {4, u"MultiSpot"},
                                                 {5, u"Pattern"},
                                                 {6, u"Partial"}}};
    const auto n = SlotInt16(v);
    return n ? lookup(table, *n, u"Other") : QString();
}

// The codes jump from 3 to 17; those between have no entry and read "Other".
QString lightSource(const SlotValue& v)
{
    static constexpr std::array<Named, 10> table{{{0, u"Unidentified"},
                                                  {1, u"Daylight"},
                                                  {2, u"Florescence light"},
                                                  {3, u"Tungsten Lamp"},
                                                  {17, u"Standard light source A"},
                                                  {18, u"Standard light source B"},
                                                  {19, u"Standard light source C"},
                                                  {20, u"D55"},
                                                  {21, u"D65"},
                                                  {22, u"D75"}}};
    const auto n = SlotInt16(v);
    return n ? lookup(table, *n, u"Other") : QString();
}

QString exposureProgram(const SlotValue& v)
{
    static constexpr std::array<Named, 7> table{{{0, u"Not defined"},
                                                 {1, u"Manual"},
                                                 {3, u"Aperture priority"},
                                                 {4, u"Shutter priority"},
                                                 {5, u"Creative program"},
                                                 {6, u"Action program"},
                                                 {7, u"Portrait mode"}}};
    const auto n = SlotInt16(v);
    return n ? lookup(table, *n, u"Other") : QString();
}

QString asStored(const SlotValue& v)
{
    return SlotText(v).value_or(QString());
}

QString isoRating(const SlotValue& v)
{
    const auto n = SlotInt16(v);
    // Zero and negative ratings count as no rating and give empty text.
    return n && *n > 0 ? QString::number(*n) : QString();
}

// The subject's column and row are two 16-bit numbers; they are shown as numbers, not
// as the characters their low bytes would make.
QString subjectLocation(const SlotValue& v)
{
    std::optional<qint64> x, y;
    // The slot may arrive as ready numbers or as raw bytes. Numbers are used when there are at
    // least two; otherwise the pair is read from byte offsets 0 and 2.
    if (v.kind == SlotValue::Kind::Numbers && v.numbers.size() >= 2) {
        x = v.numbers.at(0);
        y = v.numbers.at(1);
    } else if (const auto lx = SlotLittleU16(v, 0), ly = SlotLittleU16(v, 2); lx && ly) {
        // Low byte first: the hexadecimal bytes 64 01 2C 01 give column 356 and row 300. Both must
        // be readable, as half a position is not shown.
        x = *lx;
        y = *ly;
    }
    if (!x || !y)
        return {};
    return QStringLiteral("X Column Number = ") + QString::number(*x) + QStringLiteral("  Y Row Number = ")
        + QString::number(*y);
}

// Exposure index and focal-plane resolutions are rationals: shown as their quotient.
QString rationalNumber(const SlotValue& v)
{
    // This helper is used in place of SlotRational so that a ratio delivered as raw bytes is read
    // too.
    const auto r = SlotRationalOrBytes(v);
    if (!r)
        return {};
    return FormatRatio(r->first, r->second, 2).value_or(QString());
}

QString imageSource(const SlotValue& v)
{
    const auto b = SlotByte(v, 0);
    if (!b)
        return {};
    // Only code 3 has a name here; another byte reads "Other", and a slot without a first byte
    // gives empty text.
    return *b == 3 ? QStringLiteral("DSC (Digital Still Camera)") : QStringLiteral("Other");
}

QString sceneType(const SlotValue& v)
{
    const auto b = SlotByte(v, 0);
    return b ? QString::number(*b) : QString();
}

// Looks at byte 0 alone. Unlike the metering and light tables, a code without an entry, such as 6,
// gives empty text and not "Other".
QString sensingMethod(const SlotValue& v)
{
    static constexpr std::array<Named, 7> table{{{1, u"Not Defined"},
                                                 {2, u"One-Chip Color Area Sensor"},
                                                 {3, u"Two-Chip Color Area Sensor"},
                                                 {4, u"Three-Chip Color Area Sensor"},
                                                 {5, u"Color Sequential Area Sensor"},
                                                 {7, u"Trilinear Sensor"},
                                                 {8, u"Color Sequential Sensor"}}};
    const auto b = SlotByte(v, 0);
    return b ? lookup(table, *b, u"") : QString();
}

// CFA pattern, OECF and spatial frequency response all open with two 16-bit counts,
// columns then rows, in the byte order of the file. Counts are small, so a pair whose
// low bytes are zero and high bytes are not was written high byte first.
QString columnsByRows(const SlotValue& v)
{
    if (v.kind != SlotValue::Kind::Bytes || v.bytes.size() < 4)
        return {};
    // QByteArray holds plain char, which may be signed; without the quint8 cast a byte of 0x80 or
    // more would turn negative and spoil the shifts below.
    auto at = [&](int i) { return int(quint8(v.bytes.at(i))); };
    // Bytes 00 08 00 06 have zeros in front and are read high byte first, giving 8 X 6; 08 00 06
    // 00 is read low byte first and gives the same. High-first order is recognized only when both
    // counts are below 256. Four zeros give 0 X 0 either way.
    const bool bigEndian = at(0) == 0 && at(2) == 0 && (at(1) != 0 || at(3) != 0);
    const int columns = bigEndian ? at(0) << 8 | at(1) : at(1) << 8 | at(0);
    const int rows = bigEndian ? at(2) << 8 | at(3) : at(3) << 8 | at(2);
    return QString::number(columns) + QStringLiteral(" X ") + QString::number(rows);
}

QString colorSpace(const SlotValue& v)
{
    const auto n = SlotInt16(v);
    return n ? QString::number(*n) : QString();
}

// The colour space sits in the imaging layer's slot 159, the one camera slot no other
// entry reads.
constexpr int kColorSpaceSlot = 159;

// Each row holds the slot, two label forms and the decoder. The rows follow display order, not
// slot order, and to_array takes the length from the rows, so adding a tag needs just a new row
// with a matching decoder.
constexpr auto kCameraTable = std::to_array<TagEntry>({
    {21, u"EXIF Version", u"EXIF Version: ", versionForm},
    {32, u"Flash Taken", u"Flash Taken: ", flash},
    {26, u"Brightness", u"Brightness: ", brightness},
    {35, u"F stop", u"F stop: ", fStop},
    {29, u"Focus Distance", u"Focus Distance: ", focusDistance},
    {25, u"Aperture", u"Aperture: ", twoDecimals},
    {24, u"Shutter Speed (APEX)", u"Shutter Speed (APEX): ", twoDecimals},
    {34, u"Exposure Time", u"Exposure Time: ", exposureTime},
    {30, u"Metering Mode", u"Metering Mode: ", meteringMode},
    {31, u"Light Source", u"Light Source: ", lightSource},
    {160, u"Exposure Program", u"Exposure Program: ", exposureProgram},
    {22, u"Origional Date", u"Origional Date: ", asStored},
    {23, u"Date Digitized", u"Date Digitized: ", asStored},
    {164, u"Related Sound File", u"Related Sound File: ", asStored},
    {165, u"Flash Energy", u"Flash Energy: ", twoDecimals},
    {33, u"Focal Length", u"Focal Length: ", focalLength},
    {27, u"Exposure Bias (APEX)", u"Exposure Bias (APEX): ", oneDecimal},
    {161, u"Spectral Sensitivity", u"Spectral Sensitivity: ", asStored},
    {162, u"ISO Rating", u"ISO Rating: ", isoRating},
    {169, u"Subject Location", u"Subject Location: ", subjectLocation},
    {170, u"Exposure Index", u"Exposure Index: ", rationalNumber},
    {167, u"Focal Plane X Resolution", u"Focal Plane X Resolution: ", rationalNumber},
    {168, u"Focal Plane Y Resolution", u"Focal Plane Y Resolution: ", rationalNumber},
    {158, u"Supported FlashPix Version", u"Supported FlashPix Version: ", versionForm},
    {172, u"Image Source", u"Image Source: ", imageSource},
    {173, u"Scene Type", u"Scene Type: ", sceneType},
    {171, u"Image Sensor Type ", u"Image Sensor Type: ", sensingMethod},
    {174, u"CFA Pattern", u"CFA Pattern: ", columnsByRows},
    {166, u"Spatial Frequency Response", u"Spatial Frequency Response: ", columnsByRows},
    {163, u"Optoelectric Coefficient ", u"Optoelectric Coefficient: ", columnsByRows},
    {kColorSpaceSlot, u"Color Space", u"Color Space: ", colorSpace},
});

} // namespace

const QString kCameraExifHeader = QStringLiteral("------------- Camera Exif Information -----------------");

// Passes the table as a begin pointer and a one-past-the-end pointer.
QVector<TagLine> DecodeCameraTags(const SlotSource& source)
{
    return DecodeTable(kCameraTable.data(), kCameraTable.data() + kCameraTable.size(), source);
}

} // namespace metadata
