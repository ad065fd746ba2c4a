/*
 * Translates waypoints to and from Garmin's binary waypoint records, one fixed layout per record
 * type. Encoding looks up the type's fixed size in a table, fills a zeroed buffer of that size at
 * literal offsets, then appends the variable strings for the types that have them. Decoding reads
 * the same offsets back through a bounds-checked reader, so a short record yields zeros and empty
 * texts. Both directions are switches on the type and keep no state between calls; an offset
 * changed in one has to change in the other.
 */
#include "mapcontrols/markwell/GarminRecords.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

#include "mapcontrols/common/CNumbers.h"

namespace mapcontrols::markwell::garmin {

namespace {

// The size of a packet's data travels in one byte, so a record together with its strings must stay
// within this.
constexpr int kMaxData = 255;
constexpr quint16 kPlainWaypointSymbol = 18;
constexpr quint8 kShowSymbolAndName = 3;

// Writes little-endian values at fixed offsets of a zero-filled record.
class RecordWriter
{
public:
    // Bytes that no later call writes stay zero, and the encoders rely on that for the fields they
    // skip. The setters don't check their offsets: each write has to end within size.
    explicit RecordWriter(int size)
        : m_bytes(size, '\0')
    {
    }

    void byte(int at, quint8 v) { m_bytes[at] = char(v); }
    void u16(int at, quint16 v) { qToLittleEndian(v, m_bytes.data() + at); }
    void i16(int at, qint16 v) { qToLittleEndian(v, m_bytes.data() + at); }
    void u32(int at, quint32 v) { qToLittleEndian(v, m_bytes.data() + at); }
    void f32(int at, float v)
    {
        // The float's bit pattern is copied as it is, so it gets the same little-endian treatment
        // as an integer.
        quint32 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(at, bits);
    }
    void position(int at, const Waypoint& w)
    {
        // Takes eight bytes, latitude first. Southern and western values are negative; the cast
        // keeps their two's complement bits, which i32() turns back into a signed number.
        u32(at, quint32(units::ToSemicircles(w.latitude)));
        u32(at + 4, quint32(units::ToSemicircles(w.longitude)));
    }
    // A fixed-width text field: the first characters, zero-padded.
    void fixed(int at, int width, const QByteArray& text)
    {
        // The smaller of the two lengths keeps the copy inside both the field and the text. A text
        // that fills the field has no NUL after it, which is why the reader also limits by width.
        std::memcpy(m_bytes.data() + at, text.constData(), size_t(qMin(width, int(text.size()))));
    }
    void fill(int at, int count, char c) { std::memset(m_bytes.data() + at, c, size_t(count)); }
    // Strings written whole with their NUL at the record's end.
    void appendString(const QByteArray& text)
    {
        // The order of the calls is the order of the strings in the record. An empty text still
        // adds its NUL, so it holds its place.
        m_bytes.append(text);
        m_bytes.append('\0');
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

qint16 sixteenBitMetres(const Waypoint& w)
{
    // Drops the fraction toward zero: 1000 feet are 304.8 m and give 304. The finite test has to
    // precede the cast, since converting NaN to an integer is undefined; an infinite altitude also
    // becomes 0, while a large finite one stops at the limit.
    const double metres = std::trunc(units::FeetToMetres(w.altitudeFeet));
    if (!std::isfinite(metres))
        return 0;
    return qint16(qBound(-32767.0, metres, 32767.0));
}

float floatMetres(const Waypoint& w)
{
    // The bound keeps the value well inside the range of a float, so the narrowing can't overflow.
    const double metres = units::FeetToMetres(w.altitudeFeet);
    return std::isfinite(metres) && std::fabs(metres) < 1e30 ? float(metres) : 0.0f;
}

// Name and comment as they fit beside fixedBytes of a packet (two NULs included).
void fitStrings(int fixedBytes, QByteArray& name, QByteArray& comment)
{
    // The comment gives way first; the name is cut only when it doesn't fit even alone. For type
    // 108 fixedBytes is 48 + 6 = 54, which leaves 201: a name of 10 and a comment of 250 bytes
    // become 10 and 191.
    const int room = kMaxData - fixedBytes;
    if (name.size() + comment.size() > room)
        comment.truncate(qMax(0, room - int(name.size())));
    if (name.size() > room)
        name.truncate(room);
}

// The D100 part that D101 to D104, D107 and D151 to D155 begin with.
void d100(RecordWriter& r, const Waypoint& w)
{
    // Name at 0 to 5, position at 6 to 13, comment at 18 to 57; bytes 14 to 17 stay zero. That
    // makes 58 bytes, the whole of type 100, and longer types continue from there.
    r.fixed(0, 6, w.name);
    r.position(6, w);
    r.fixed(18, 40, w.comment);
}

RecordWriter d15x(const Waypoint& w, int size, quint8 wptClass)
{
    RecordWriter r(size);
    d100(r, w);
    // The text fields from 62 to 117 are blank-filled rather than zero, and the altitude follows
    // directly at 118. Byte 122 is left zero.
    r.fill(62, 56, ' ');
    r.i16(118, sixteenBitMetres(w));
    r.fill(120, 2, ' ');
    r.byte(123, wptClass);
    return r;
}

void subclassAndPosition(RecordWriter& r, const Waypoint& w)
{
    // The block starts at 6 and is 18 bytes long: six zero bytes, then twelve of 0xFF up to the
    // position at 24.
    r.fill(6 + 6, 12, char(0xFF));
    r.position(24, w);
    r.f32(32, floatMetres(w));
    r.fill(44, 4, ' ');
}

} // namespace

bool IsSupportedRecordType(int type)
{
    // Answers from the size table alone, so a type listed there also needs its case in
    // EncodeRecord.
    return FixedRecordSize(type) > 0;
}

int FixedRecordSize(int type)
{
    struct Layout
    {
        int type;
        int size;
    };
    // Types 105, 106, 108 and 109 count only up to their first string. A case in EncodeRecord
    // without a row here would get size 0 and write outside its buffer.
    static constexpr Layout kLayouts[] = {
        {100, 58}, {101, 63}, {102, 64},  {103, 60},  {104, 65},  {105, 10},  {106, 24},  {107, 65},
        {108, 48}, {109, 52}, {150, 115}, {151, 124}, {152, 124}, {154, 126}, {155, 127},
    };
    for (const Layout& layout : kLayouts)
        if (layout.type == type)
            return layout.size;
    return 0;
}

std::optional<QByteArray> EncodeRecord(int type, const Waypoint& w)
{
    // For an unknown type this is 0, but the default case returns before any buffer is made.
    const int size = FixedRecordSize(type);
    switch (type) {
    case 100: {
        RecordWriter r(size);
        d100(r, w);
        return r.bytes();
    }
    case 101: {
        RecordWriter r(size);
        d100(r, w);
        r.byte(62, quint8(kPlainWaypointSymbol));
        return r.bytes();
    }
    case 102: {
        RecordWriter r(size);
        d100(r, w);
        r.u16(62, kPlainWaypointSymbol);
        return r.bytes();
    }
    case 103: {
        RecordWriter r(size);
        d100(r, w);
        return r.bytes();
    }
    case 104: {
        RecordWriter r(size);
        d100(r, w);
        r.u16(62, kPlainWaypointSymbol);
        r.byte(64, kShowSymbolAndName);
        return r.bytes();
    }
    case 105: {
        QByteArray name = w.name, none;
        // This layout has a single string, hence one NUL and room for a name of 255 - 11 = 244
        // bytes. The comment has no place in it and is dropped.
        fitStrings(size + 1, name, none);
        RecordWriter r(size);
        r.position(0, w);
        r.u16(8, kPlainWaypointSymbol);
        r.appendString(name);
        return r.bytes();
    }
    case 106: {
        QByteArray name = w.name, none;
        // Two strings follow the fixed part, the name and an empty one, so two NULs are set aside.
        fitStrings(size + 2, name, none);
        RecordWriter r(size);
        r.position(14, w);
        r.u16(22, kPlainWaypointSymbol);
        r.appendString(name);
        r.appendString({});
        return r.bytes();
    }
    case 107: {
        RecordWriter r(size);
        d100(r, w);
        return r.bytes();
    }
    case 108: {
        QByteArray name = w.name, comment = w.comment;
        // Six strings follow: name, comment and four empty ones. All six NULs have to be counted,
        // or the end of the record would go beyond the packet.
        fitStrings(size + 6, name, comment);
        RecordWriter r(size);
        r.byte(1, 0xFF);
        r.byte(3, 0x60);
        r.u16(4, kPlainWaypointSymbol);
        subclassAndPosition(r, w);
        r.appendString(name);
        r.appendString(comment);
        for (int i = 0; i < 4; ++i)
            r.appendString({});
        return r.bytes();
    }
    case 109: {
        QByteArray name = w.name, comment = w.comment;
        fitStrings(size + 6, name, comment);
        RecordWriter r(size);
        r.byte(0, 0x01);
        r.byte(2, 0x1F);
        r.byte(3, 0x70);
        r.u16(4, kPlainWaypointSymbol);
        subclassAndPosition(r, w);
        r.u32(48, 0xFFFFFFFFu);
        r.appendString(name);
        r.appendString(comment);
        for (int i = 0; i < 4; ++i)
            r.appendString({});
        return r.bytes();
    }
    case 150: {
        RecordWriter r(size);
        r.fixed(0, 6, w.name);
        // This layout doesn't begin with the D100 part: the position sits unaligned at 9 and the
        // comment comes last, at 75 to 114.
        r.fill(6, 2, ' ');
        r.byte(8, 4);
        r.u32(9, quint32(units::ToSemicircles(w.latitude)));
        r.u32(13, quint32(units::ToSemicircles(w.longitude)));
        r.i16(17, sixteenBitMetres(w));
        r.fill(19, 56, ' ');
        r.fixed(75, 40, w.comment);
        return r.bytes();
    }
    case 151:
        return d15x(w, size, 2).bytes();
    case 152:
        return d15x(w, size, 4).bytes();
    case 154: {
        RecordWriter r = d15x(w, size, 4);
        r.u16(124, kPlainWaypointSymbol);
        return r.bytes();
    }
    case 155: {
        RecordWriter r = d15x(w, size, 4);
        r.u16(124, kPlainWaypointSymbol);
        r.byte(126, kShowSymbolAndName);
        return r.bytes();
    }
    default:
        return std::nullopt;
    }
}

namespace {

// Reads a received record's data; nothing beyond it.
class RecordReader
{
public:
    explicit RecordReader(const QByteArray& data)
        : m_data(data)
    {
    }

    // Every numeric read goes through this check, so none can leave the data, however short the
    // record is.
    quint8 byte(int at) const { return at >= 0 && at < m_data.size() ? quint8(m_data[at]) : 0; }
    qint32 i32(int at) const
    {
        // The bytes are widened to unsigned before shifting, so a high top byte isn't shifted into
        // an int's sign bit, and the result doesn't depend on the machine's byte order.
        return qint32(quint32(byte(at)) | quint32(byte(at + 1)) << 8 | quint32(byte(at + 2)) << 16
                      | quint32(byte(at + 3)) << 24);
    }
    qint16 i16(int at) const { return qint16(quint16(byte(at)) | quint16(byte(at + 1)) << 8); }
    float f32(int at) const
    {
        const quint32 bits = quint32(i32(at));
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // Text of at most width bytes, ending at its NUL or at the data's end.
    QByteArray text(int at, int width) const
    {
        if (at < 0 || at >= m_data.size())
            return {};
        const int limit = qMin(width, int(m_data.size()) - at);
        int n = 0;
        while (n < limit && m_data[at + n] != '\0')
            ++n;
        return m_data.mid(at, n);
    }
    // Offset just past a string's NUL (the data's end when it has none).
    int after(int at) const
    {
        // For a name "ABC" at 48 this gives 52, where the comment starts. Without a NUL the result
        // lies past the data, and text() answers that with an empty string.
        const QByteArray t = text(at, kMaxData + 1);
        return at + int(t.size()) + 1;
    }

private:
    // Held by reference: the array has to outlive the reader.
    const QByteArray& m_data;
};

void position(DecodedWaypoint& d, const RecordReader& r, int at)
{
    d.latitude = units::FromSemicircles(r.i32(at));
    d.longitude = units::FromSemicircles(r.i32(at + 4));
}

} // namespace

DecodedWaypoint DecodeRecord(int type, const QByteArray& data)
{
    const RecordReader r(data);
    DecodedWaypoint d;
    switch (type) {
    case 100:
    case 101:
    case 102:
    case 103:
    case 104:
    case 107:
        // These layouts have no altitude that is read, so altitudeFeet keeps its default.
        d.name = r.text(0, 6);
        d.comment = r.text(18, 40);
        position(d, r, 6);
        break;
    case 105:
        d.name = r.text(10, kMaxData);
        position(d, r, 0);
        break;
    case 106:
        d.name = r.text(24, kMaxData);
        position(d, r, 14);
        break;
    case 108:
    case 109: {
        const int nameAt = type == 108 ? 48 : 52;
        d.name = r.text(nameAt, kMaxData);
        // The comment has no fixed offset; it is found by walking over the name.
        d.comment = r.text(r.after(nameAt), kMaxData);
        position(d, r, 24);
        d.altitudeFeet = units::MetresToFeet(r.f32(32));
        break;
    }
    case 150:
        d.name = r.text(0, 6);
        d.comment = r.text(75, 40);
        position(d, r, 9);
        d.altitudeFeet = units::MetresToFeet(r.i16(17));
        break;
    case 151:
    case 152:
    case 154:
    case 155:
        d.name = r.text(0, 6);
        d.comment = r.text(18, 40);
        position(d, r, 6);
        d.altitudeFeet = units::MetresToFeet(r.i16(118));
        break;
    default:
        break;
    }
    return d;
}

} // namespace mapcontrols::markwell::garmin
