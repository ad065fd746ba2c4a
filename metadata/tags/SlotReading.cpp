/*
 * Reads a slot value as one particular type, checking its kind and size before touching an
 * element. Decoders build on these functions and need to test only the returned optional.
 */
#include "metadata/tags/SlotReading.h"

#include "metadata/tags/TagNumbers.h"

namespace metadata {

using Kind = platform::imaging::SlotValue::Kind;

std::optional<QString> SlotText(const platform::imaging::SlotValue& v)
{
    if (v.kind != Kind::Text)
        return std::nullopt;
    return v.text;
}

std::optional<qint64> SlotInt16(const platform::imaging::SlotValue& v)
{
    if (v.kind == Kind::Integer && FitsInt16(v.integer))
        return v.integer;
    return std::nullopt;
}

std::optional<std::pair<qint64, qint64>> SlotRational(const platform::imaging::SlotValue& v, int k)
{
    // Rational k occupies numbers 2k and 2k + 1, so k = 1 needs at least four numbers. A zero
    // denominator passes through; the rounding functions reject it.
    if (v.kind != Kind::Numbers || k < 0 || v.numbers.size() < 2 * k + 2)
        return std::nullopt;
    return std::pair{v.numbers.at(2 * k), v.numbers.at(2 * k + 1)};
}

std::optional<int> SlotByte(const platform::imaging::SlotValue& v, int i)
{
    if (v.kind == Kind::Bytes && i >= 0 && i < v.bytes.size())
        return int(quint8(v.bytes.at(i)));
    if (v.kind == Kind::Integer && i == 0 && v.integer >= 0 && v.integer <= 255)
        return int(v.integer);
    return std::nullopt;
}

std::optional<int> SlotLittleU16(const platform::imaging::SlotValue& v, int offset)
{
    if (v.kind != Kind::Bytes || offset < 0 || v.bytes.size() < offset + 2)
        return std::nullopt;
    // Bytes 0x34 0x12 give 0x1234, which is 4660.
    return int(quint8(v.bytes.at(offset))) | int(quint8(v.bytes.at(offset + 1))) << 8;
}

std::optional<std::pair<qint64, qint64>> SlotRationalOrBytes(const platform::imaging::SlotValue& v)
{
    if (v.kind == Kind::Numbers)
        return SlotRational(v, 0);
    if (v.kind != Kind::Bytes || v.bytes.size() < 8)
        return std::nullopt;
    // Starts at the highest byte and shifts down to the lowest, so 72 0 0 0 1 0 0 0 gives 72/1.
    // Both halves are unsigned here.
    auto u32 = [&](int at) {
        quint32 x = 0;
        for (int i = 3; i >= 0; --i)
            x = x << 8 | quint8(v.bytes.at(at + i));
        return qint64(x);
    };
    return std::pair{u32(0), u32(4)};
}

} // namespace metadata
