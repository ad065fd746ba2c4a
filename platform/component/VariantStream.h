#pragma once

#include <QByteArray>
#include <QVariant>

namespace platform::component {

/// The value types a persisted property takes, with their wire numbers.
enum VarType : quint16
{
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_UI2 = 18,
    VT_UI4 = 19,
};

/// The type a Qt value is persisted as (qint16, int, double, QString, bool, quint16,
/// uint); VT_EMPTY for a value that has no persisted form.
VarType VarTypeOf(const QVariant& value);

/// Little-endian writer of property streams: raw 32-bit words and typed values.
class VariantWriter
{
public:
    void writeUInt32(quint32 value);
    /// A 16-bit type, then the value; false (nothing written) for a value of no persisted form.
    bool writeVariant(const QVariant& value);
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

/// Reader of the same. Every read fails, consuming nothing, when the stream ends inside the
/// item; a string whose byte count is odd, runs past the stream or lacks its final NUL, and
/// an unknown type, fail too.
class VariantReader
{
public:
    explicit VariantReader(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }
    bool readUInt32(quint32* value);
    bool readVariant(QVariant* value);
    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

private:
    bool has(qsizetype count) const { return count >= 0 && m_bytes.size() - m_pos >= count; }
    quint16 u16(qsizetype at) const;
    quint32 u32(qsizetype at) const;

    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

} // namespace platform::component
