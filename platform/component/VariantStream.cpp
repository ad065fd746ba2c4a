/*
 * Turns Qt values into a tagged little-endian byte stream and back. The writer appends a 16-bit
 * type and then the payload to a growing buffer; the reader checks the bytes left, decodes at
 * absolute offsets and moves m_pos only once an item is complete. Both sides rely on the same type
 * numbers and payload sizes, so a type added to one needs its match in the other and in VarTypeOf.
 */
#include "platform/component/VariantStream.h"

#include <QtEndian>
#include <cstring>

namespace platform::component {

namespace {

// Writes sizeof(T) bytes, so callers name T where the argument's own type could be wider.
template <typename T> void appendLittle(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

} // namespace

VarType VarTypeOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Short:
        return VT_I2;
    case QMetaType::Int:
        return VT_I4;
    case QMetaType::Double:
        return VT_R8;
    case QMetaType::QString:
        return VT_BSTR;
    case QMetaType::Bool:
        return VT_BOOL;
    case QMetaType::UShort:
        return VT_UI2;
    case QMetaType::UInt:
        return VT_UI4;
    default:
        return VT_EMPTY;
    }
}

void VariantWriter::writeUInt32(quint32 value)
{
    appendLittle(m_bytes, value);
}

bool VariantWriter::writeVariant(const QVariant& value)
{
    const VarType type = VarTypeOf(value);
    // Tested before the type is appended, so a refused value leaves the buffer as it was.
    if (type == VT_EMPTY)
        return false;
    appendLittle<quint16>(m_bytes, type);
    switch (type) {
    case VT_I2:
        appendLittle<qint16>(m_bytes, value.value<qint16>());
        break;
    case VT_UI2:
        appendLittle<quint16>(m_bytes, value.value<quint16>());
        break;
    case VT_BOOL:
        // True is written with all 16 bits set; the reader takes any nonzero word as true.
        appendLittle<quint16>(m_bytes, value.toBool() ? 0xFFFF : 0);
        break;
    case VT_I4:
        appendLittle<qint32>(m_bytes, value.toInt());
        break;
    case VT_UI4:
        appendLittle<quint32>(m_bytes, value.toUInt());
        break;
    case VT_R8:
        appendLittle<double>(m_bytes, value.toDouble());
        break;
    case VT_BSTR: {
        const QString text = value.toString();
        // A null string is a count of 0 and an empty one a count of 2 with just the NUL, which
        // keeps them apart on reading.
        if (text.isNull()) {
            appendLittle<quint32>(m_bytes, 0);
            break;
        }
        // The count is in bytes and includes the NUL: two characters give (2 + 1) * 2 = 6.
        appendLittle<quint32>(m_bytes, static_cast<quint32>((text.size() + 1) * 2));
        for (const QChar c : text)
            appendLittle<quint16>(m_bytes, c.unicode());
        appendLittle<quint16>(m_bytes, 0);
        break;
    }
    default:
        break;
    }
    return true;
}

// Does no bounds check: the caller must have tested has() for these bytes.
quint16 VariantReader::u16(qsizetype at) const
{
    return qFromLittleEndian<quint16>(m_bytes.constData() + at);
}

quint32 VariantReader::u32(qsizetype at) const
{
    return qFromLittleEndian<quint32>(m_bytes.constData() + at);
}

bool VariantReader::readUInt32(quint32* value)
{
    if (!has(4))
        return false;
    *value = u32(m_pos);
    m_pos += 4;
    return true;
}

bool VariantReader::readVariant(QVariant* value)
{
    if (!has(2))
        return false;
    const quint16 type = u16(m_pos);
    const qsizetype at = m_pos + 2;
    // Stores the value and steps past the item. size leaves out the 2 type bytes, which has()
    // counts because m_pos still stands on them.
    auto take = [&](qsizetype size, QVariant v) {
        if (!has(2 + size))
            return false;
        *value = std::move(v);
        m_pos = at + size;
        return true;
    };
    if (type == VT_I2 && has(4))
        return take(2, QVariant::fromValue<qint16>(static_cast<qint16>(u16(at))));
    if (type == VT_UI2 && has(4))
        return take(2, QVariant::fromValue<quint16>(u16(at)));
    if (type == VT_BOOL && has(4))
        return take(2, QVariant(u16(at) != 0));
    if (type == VT_I4 && has(6))
        return take(4, QVariant(static_cast<qint32>(u32(at))));
    if (type == VT_UI4 && has(6))
        return take(4, QVariant(static_cast<uint>(u32(at))));
    if (type == VT_R8 && has(10)) {
        double d;
        // The bytes are put in host order as an integer, then copied bit for bit into the double.
        const quint64 bits = qFromLittleEndian<quint64>(m_bytes.constData() + at);
        std::memcpy(&d, &bits, sizeof d);
        return take(8, QVariant(d));
    }
    if (type == VT_BSTR && has(6)) {
        const quint32 count = u32(at);
        if (count == 0)
            return take(4, QVariant(QString()));
        // A damaged count must not make us read or allocate past what is there.
        if (count % 2 != 0 || !has(6 + static_cast<qint64>(count)) || u16(at + 4 + count - 2) != 0)
            return false;
        QString text(QLatin1String("")); // an empty text, which is not the null one
        // Stops before the NUL: a count of 6 reads at i = 0 and 2, giving two characters.
        for (quint32 i = 0; i + 2 < count; i += 2)
            text += QChar(u16(at + 4 + i));
        return take(4 + count, QVariant(text));
    }
    // Reached for an unknown type or a payload cut short, with m_pos still on the type.
    return false;
}

} // namespace platform::component
