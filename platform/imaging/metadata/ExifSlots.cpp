/*
 * Finds the EXIF tag for a slot number and converts its value between exiv2's types and SlotValue.
 * Both directions start at ExifKeyForSlot. Reading goes from ExifSlot to fromExiv2, which chooses
 * a kind by the stored type and, for some slots, by the slot number. Writing goes through
 * SetExifSlot, which stores bytes or text directly and sends the rest through toExiv2Text for
 * exiv2 to parse. What exiv2 throws while a tag is read or set ends here, as an empty value or
 * false.
 */
#include "platform/imaging/metadata/ExifSlots.h"

#include "platform/imaging/Logging.h"
#include "platform/imaging/metadata/SlotNumbers.h"

namespace platform::imaging {

namespace {

// One row of the table below. The rows are searched from the top and the first match wins, so a
// second row for the same slot would have no effect.
struct SlotTag
{
    int slot;
    const char* key;
};

// Slots 41-67 are the GPS tags 0-26 and come from arithmetic, not from this table.
constexpr SlotTag kSlotTags[] = {
    {0, "Exif.Image.Artist"},
    {1, "Exif.Image.Copyright"},
    {2, "Exif.Image.DateTime"},
    {3, "Exif.Image.ImageDescription"},
    {4, "Exif.Image.HostComputer"},
    {5, "Exif.Image.Make"},
    {6, "Exif.Image.Model"},
    {7, "Exif.Image.DocumentName"},
    {8, "Exif.Image.PageName"},
    {9, "Exif.Image.Software"},
    {21, "Exif.Photo.ExifVersion"},
    {22, "Exif.Photo.DateTimeOriginal"},
    {23, "Exif.Photo.DateTimeDigitized"},
    {24, "Exif.Photo.ShutterSpeedValue"},
    {25, "Exif.Photo.ApertureValue"},
    {26, "Exif.Photo.BrightnessValue"},
    {27, "Exif.Photo.ExposureBiasValue"},
    {28, "Exif.Photo.MaxApertureValue"},
    {29, "Exif.Photo.SubjectDistance"},
    {30, "Exif.Photo.MeteringMode"},
    {31, "Exif.Photo.LightSource"},
    {32, "Exif.Photo.Flash"},
    {33, "Exif.Photo.FocalLength"},
    {34, "Exif.Photo.ExposureTime"},
    {35, "Exif.Photo.FNumber"},
    {36, "Exif.Photo.MakerNote"},
    {37, "Exif.Photo.UserComment"},
    {38, "Exif.Photo.SubSecTime"},
    {39, "Exif.Photo.SubSecTimeOriginal"},
    {40, "Exif.Photo.SubSecTimeDigitized"},
    {158, "Exif.Photo.FlashpixVersion"},
    {159, "Exif.Photo.ColorSpace"},
    {160, "Exif.Photo.ExposureProgram"},
    {161, "Exif.Photo.SpectralSensitivity"},
    {162, "Exif.Photo.ISOSpeedRatings"},
    {163, "Exif.Photo.OECF"},
    {164, "Exif.Photo.RelatedSoundFile"},
    {165, "Exif.Photo.FlashEnergy"},
    {166, "Exif.Photo.SpatialFrequencyResponse"},
    {167, "Exif.Photo.FocalPlaneXResolution"},
    {168, "Exif.Photo.FocalPlaneYResolution"},
    {169, "Exif.Photo.SubjectLocation"},
    {170, "Exif.Photo.ExposureIndex"},
    {171, "Exif.Photo.SensingMethod"},
    {172, "Exif.Photo.FileSource"},
    {173, "Exif.Photo.SceneType"},
    {174, "Exif.Photo.CFAPattern"},
};

// Slots whose readers take bytes although EXIF stores numbers there: the readers get the
// numbers' little-endian bytes, component by component.
bool readAsBytes(int slot)
{
    // 164 and 165 are left out of the range so that their stored type decides: a rational flash
    // energy comes back as a number pair, not as eight bytes.
    return slot == 21 || slot == 158 || (slot >= 163 && slot <= 174 && slot != 164 && slot != 165);
}

bool isTextType(Exiv2::TypeId type)
{
    return type == Exiv2::asciiString || type == Exiv2::string;
}
bool isRationalType(Exiv2::TypeId type)
{
    return type == Exiv2::unsignedRational || type == Exiv2::signedRational;
}
bool isIntegerType(Exiv2::TypeId type)
{
    return type == Exiv2::unsignedShort || type == Exiv2::unsignedLong || type == Exiv2::signedShort
        || type == Exiv2::signedLong || type == Exiv2::unsignedLongLong || type == Exiv2::signedLongLong;
}

// Component i of a rational tag, unsigned ones read as unsigned: exiv2's toRational()
// goes through a signed pair and would turn 4294967295/1 into -1/1.
std::pair<qint64, qint64> rationalAt(const Exiv2::Value& value, long i)
{
    if (value.typeId() == Exiv2::unsignedRational) {
        const auto* unsignedValue = dynamic_cast<const Exiv2::URationalValue*>(&value);
        // An index out of range, or an object of another class than its type says, falls through
        // to toRational().
        if (unsignedValue && i >= 0 && size_t(i) < unsignedValue->value_.size())
            return {qint64(unsignedValue->value_[size_t(i)].first), qint64(unsignedValue->value_[size_t(i)].second)};
    }
    const Exiv2::Rational r = value.toRational(i);
    return {qint64(r.first), qint64(r.second)};
}

// Width of one component for littleEndianBytes, which does not ask for rationals: it writes those
// as two 4-byte halves itself.
int componentSize(Exiv2::TypeId type)
{
    switch (type) {
    case Exiv2::unsignedShort:
    case Exiv2::signedShort:
        return 2;
    case Exiv2::unsignedLong:
    case Exiv2::signedLong:
        return 4;
    default:
        return 1;
    }
}

// Lays the components end to end, low byte first. The unsigned short 258 becomes 02 01, and the
// rational 72/1 becomes 48 00 00 00 01 00 00 00.
QByteArray littleEndianBytes(const Exiv2::Value& value)
{
    QByteArray out;
    const Exiv2::TypeId type = value.typeId();
    // The cap keeps a huge count in a damaged file from growing the result without limit: 4096
    // rationals give 32768 bytes.
    const long count = qMin(value.count(), 4096L);
    for (long i = 0; i < count; ++i) {
        if (isRationalType(type)) {
            const auto [numerator, denominator] = rationalAt(value, i);
            for (qint64 part : {numerator, denominator})
                for (int b = 0; b < 4; ++b)
                    out.append(char((part >> (8 * b)) & 0xFF));
        } else {
            const qint64 v = value.toLong(i);
            for (int b = 0; b < componentSize(type); ++b)
                out.append(char((v >> (8 * b)) & 0xFF));
        }
    }
    return out;
}

// The order of the tests matters. Text is taken out first, then the slots whose readers want
// bytes, and only then do rationals and integers get their own kinds; asked earlier, those two
// would claim the byte slots as well.
SlotValue fromExiv2(const Exiv2::Value& value, int slot)
{
    const Exiv2::TypeId type = value.typeId();
    if (value.count() == 0)
        return {};
    if (isTextType(type)) {
        std::string raw = value.toString();
        // The text stops at the first NUL, so neither the terminator nor what follows it is
        // decoded: "Ann", NUL, "Bo" reads as "Ann".
        const size_t nul = raw.find('\0');
        if (nul != std::string::npos)
            raw.resize(nul);
        return SlotValue::fromText(DecodeStoredText(QByteArray::fromStdString(raw)));
    }
    // Values already stored as bytes skip this step and reach the raw copy at the end.
    if (readAsBytes(slot) && type != Exiv2::undefined && type != Exiv2::unsignedByte)
        return SlotValue::fromBytes(littleEndianBytes(value));
    if (isRationalType(type)) {
        QVector<qint64> numbers;
        const long count = qMin(value.count(), 4096L);
        for (long i = 0; i < count; ++i) {
            // Pairs are flattened in order, so 1/125 and 1/60 become 1, 125, 1, 60. toExiv2Text
            // relies on this layout when it pairs them again.
            const auto [numerator, denominator] = rationalAt(value, i);
            numbers << numerator << denominator;
        }
        return SlotValue::fromNumbers(numbers);
    }
    // Only the first component is kept: a tag holding 100 and 200 reads as 100.
    if (isIntegerType(type))
        return SlotValue::fromInteger(value.toLong(0));
    // BYTE, UNDEFINED, comments: the raw bytes.
    const long size = value.size();
    // Checked before the buffer is allocated; exactly 16 MB still passes.
    if (size <= 0 || size > (16 << 20))
        return {};
    QByteArray bytes(size, '\0');
    value.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::littleEndian);
    return SlotValue::fromBytes(bytes);
}

// The exiv2 text form of a slot value for a tag of the given type: numbers separated by
// blanks, rationals as n/d.
std::string toExiv2Text(const SlotValue& value, Exiv2::TypeId type)
{
    std::string out;
    auto add = [&out](const std::string& part) {
        if (!out.empty())
            out.push_back(' ');
        out.append(part);
    };
    auto rational = [](qint64 n, qint64 d) { return std::to_string(n).append("/").append(std::to_string(d)); };
    const QByteArray& b = value.bytes;
    // Reads four bytes as an unsigned number from 0 to 4294967295. The caller must make sure that
    // at + 3 lies inside the array, as the loop conditions below do. The top byte is widened
    // before the shift because 0x80 or more, moved up by 24 bits, does not fit an int.
    auto le32 = [&b](int at) {
        return qint64(quint32(uchar(b[at]) | (uchar(b[at + 1]) << 8) | (uchar(b[at + 2]) << 16)
                              | (quint32(uchar(b[at + 3])) << 24)));
    };
    switch (value.kind) {
    case SlotValue::Kind::Empty:
        break;
    case SlotValue::Kind::Text:
        out = value.text.toStdString(); // numbers written as text parse as numbers
        break;
    case SlotValue::Kind::Integer:
        out = std::to_string(value.integer);
        break;
    case SlotValue::Kind::Numbers:
        // Numbers are taken in twos, and an odd one at the end is dropped: 1, 125, 7 gives
        // "1/125".
        for (int i = 0; i + 1 < value.numbers.size(); i += 2)
            add(rational(value.numbers[i], value.numbers[i + 1]));
        break;
    case SlotValue::Kind::Bytes:
        // The tag's type decides how the bytes are grouped, and leftover bytes too few for a whole
        // component are ignored. For an unsigned short tag, 02 01 03 gives "258".
        if (isRationalType(type)) {
            for (int i = 0; i + 8 <= b.size(); i += 8)
                add(rational(le32(i), le32(i + 4)));
        } else if (type == Exiv2::unsignedShort || type == Exiv2::signedShort) {
            for (int i = 0; i + 2 <= b.size(); i += 2) {
                const quint16 v = quint16(uchar(b[i]) | (uchar(b[i + 1]) << 8));
                // The same two bytes read differently by sign: FF FF is -1 in a signed tag and
                // 65535 in an unsigned one.
                add(std::to_string(type == Exiv2::signedShort ? qint64(qint16(v)) : qint64(v)));
            }
        } else if (type == Exiv2::unsignedLong || type == Exiv2::signedLong) {
            for (int i = 0; i + 4 <= b.size(); i += 4)
                add(std::to_string(type == Exiv2::signedLong ? qint64(qint32(quint32(le32(i)))) : le32(i)));
        } else {
            for (char c : b)
                add(std::to_string(uchar(c)));
        }
        break;
    }
    return out;
}

} // namespace

std::string ExifKeyForSlot(int slot)
{
    // A GPS tag's number is the slot's distance from the first GPS slot, so slot 43 is tag 2, the
    // latitude.
    if (slot >= kFirstGpsSlot && slot <= kLastGpsSlot) {
        try {
            return Exiv2::ExifKey(uint16_t(slot - kFirstGpsSlot), "GPSInfo").key();
        } catch (...) {
            qCDebug(lcImaging) << "exiv2 knows no GPS tag for slot" << slot;
            return {};
        }
    }
    for (const SlotTag& tag : kSlotTags)
        if (tag.slot == slot)
            return tag.key;
    return {};
}

// A slot without a key, a tag the file lacks and a value exiv2 cannot convert all give the same
// empty result; only the last is logged.
SlotValue ExifSlot(const Exiv2::ExifData& exif, int slot)
{
    const std::string key = ExifKeyForSlot(slot);
    if (key.empty())
        return {};
    try {
        const auto it = exif.findKey(Exiv2::ExifKey(key));
        if (it == exif.end())
            return {};
        return fromExiv2(it->value(), slot);
    } catch (...) {
        qCDebug(lcImaging) << "slot" << slot << "reads as empty: exiv2 refused its value";
        return {};
    }
}

QMap<int, SlotValue> AllExifSlots(const Exiv2::ExifData& exif)
{
    QMap<int, SlotValue> values;
    // Numbers without an EXIF key, such as 10 to 20, come back empty and are skipped, so a slot
    // missing from the map has no value to show.
    for (int slot = 0; slot <= kLastCarriedSlot; ++slot) {
        SlotValue value = ExifSlot(exif, slot);
        if (!value.isEmpty())
            values.insert(slot, value);
    }
    return values;
}

bool SetExifSlot(Exiv2::ExifData& exif, int slot, const SlotValue& value)
{
    const std::string key = ExifKeyForSlot(slot);
    if (key.empty())
        return false;
    try {
        Exiv2::ExifKey exifKey(key);
        auto it = exif.findKey(exifKey);
        // Removing a tag that is not there counts as success.
        if (value.isEmpty()) {
            if (it != exif.end())
                exif.erase(it);
            return true;
        }
        // A tag already present keeps its stored type, so an edit does not turn a short into a
        // long; a new one gets exiv2's default for the key.
        Exiv2::TypeId type = it != exif.end() ? it->typeId() : exifKey.defaultTypeId();
        if (type == Exiv2::comment)
            type = Exiv2::undefined; // how the user comment is stored
        const bool byteTag = type == Exiv2::undefined || type == Exiv2::unsignedByte;
        // Integers and number pairs for a byte tag pass this by and are parsed from text further
        // down: the integer 3 becomes "3", then the single byte 3.
        if (byteTag && (value.kind == SlotValue::Kind::Bytes || value.kind == SlotValue::Kind::Text)) {
            // A text in a byte tag is the text form of its bytes (the carry-over copies
            // slots as text); the user comment keeps or gets its character-code mark.
            const QByteArray bytes = value.kind == SlotValue::Kind::Bytes && slot != kUserCommentSlot
                ? value.bytes
                : SlotValue::bytesFromSlotText(slot, value.toText());
            Exiv2::DataValue data(type);
            data.read(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size()), Exiv2::littleEndian);
            exif[key].setValue(&data);
            return true;
        }
        if (isTextType(type) && value.kind == SlotValue::Kind::Text) {
            // read() ends the text with the NUL an ASCII tag must have; the constructor
            // does not, and libtiff then warns about (and may cut) the value.
            Exiv2::AsciiValue ascii;
            ascii.read(value.text.toStdString());
            exif[key].setValue(&ascii);
            return true;
        }
        // Takes what is left, including text meant for a numeric tag: "1/125" suits an exposure
        // time, while "abc" makes read() fail. The value is parsed before exif[key] is used,
        // because that operator adds a missing tag and a refused value would leave an empty one
        // behind.
        auto parsed = Exiv2::Value::create(type);
        if (parsed->read(toExiv2Text(value, type)) != 0 || parsed->count() == 0)
            return false;
        exif[key].setValue(parsed.get());
        return true;
    } catch (...) {
        qCDebug(lcImaging) << "slot" << slot << "not set: exiv2 refused the value" << value.toText();
        return false;
    }
}

} // namespace platform::imaging
