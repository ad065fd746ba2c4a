// Typed values in property streams: every type byte for byte, and damaged input refused.
#include <gtest/gtest.h>

#include "platform/component/VariantStream.h"

using namespace platform::component;

namespace {

// Drops the blanks first, so that a case can show type code, length and payload as separate
// groups.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

struct ValueCase
{
    const char* name;
    QVariant value;
    QByteArray bytes;
};

class VariantValues : public testing::TestWithParam<ValueCase>
{
};

// The reader is fed the expected bytes, not the writer's output, so a mistake made alike on both
// sides still fails. The meta types are compared separately because QVariant equality converts
// between number types.
TEST_P(VariantValues, WriteAndReadBackExactly)
{
    const ValueCase& c = GetParam();
    VariantWriter writer;
    ASSERT_TRUE(writer.writeVariant(c.value));
    EXPECT_EQ(writer.bytes().toHex(' '), c.bytes.toHex(' '));
    VariantReader reader(c.bytes);
    QVariant read;
    ASSERT_TRUE(reader.readVariant(&read));
    EXPECT_EQ(read.metaType(), c.value.metaType());
    EXPECT_EQ(read, c.value);
    EXPECT_TRUE(reader.atEnd());
}

// Numbers are little-endian after a two-byte type code: 5000 is 0x1388, stored as 88 13. True is
// all bits set. A text carries its length in bytes with the terminator: "Ab" is (2 + 1) * 2 = 6. A
// null text has length 0 and no terminator.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantValues,
    testing::Values(ValueCase{"Long", QVariant(qint32(-2)), hex("0300 FEFFFFFF")},
                    ValueCase{"Unsigned", QVariant(uint(255)), hex("1300 FF000000")},
                    ValueCase{"Short", QVariant::fromValue<qint16>(5000), hex("0200 8813")},
                    ValueCase{"UnsignedShort", QVariant::fromValue<quint16>(65535), hex("1200 FFFF")},
                    ValueCase{"True", QVariant(true), hex("0B00 FFFF")},
                    ValueCase{"False", QVariant(false), hex("0B00 0000")},
                    ValueCase{"Double", QVariant(40.44162), hex("0500 38A1100187384440")},
                    ValueCase{"Text", QVariant(QStringLiteral("Ab")), hex("0800 06000000 41006200 0000")},
                    ValueCase{"NullText", QVariant(QString()), hex("0800 00000000")}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused value leaves nothing in the buffer, not even its type code.
TEST(VariantValues, ThoseWithoutAPersistedFormAreNotWritten)
{
    VariantWriter writer;
    EXPECT_FALSE(writer.writeVariant(QVariant(QStringList{"a"})));
    EXPECT_FALSE(writer.writeVariant(QVariant()));
    EXPECT_TRUE(writer.bytes().isEmpty());
}

class DamagedVariants : public testing::TestWithParam<QByteArray>
{
};

// After a refusal the reader stands where it began, even when the type code itself was readable.
TEST_P(DamagedVariants, AreRefusedWithoutReadingOn)
{
    VariantReader reader(GetParam());
    QVariant value;
    EXPECT_FALSE(reader.readVariant(&value));
    EXPECT_EQ(reader.position(), 0);
}

// In order: nothing at all, half a type code, three of four bytes, four of eight, a length far
// beyond the data, an odd length, a text whose last unit is not zero, a type code that is not
// supported, and a length cut short.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedVariants,
                         testing::Values(QByteArray(), hex("03"), hex("0300 FFFFFF"), hex("0500 00000000"),
                                         hex("0800 FFFFFFFF 4100"), hex("0800 03000000 410000"),
                                         hex("0800 04000000 41004200"), hex("0900 00000000"), hex("0800 0400")));
