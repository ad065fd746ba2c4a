// ControlPropertyStream and property bag through the component face of a control.
#include <gtest/gtest.h>

#include "TestControl.h"
#include "mapcontrols/common/ControlObject.h"

using namespace platform::component;
using mapcontrols::ControlObject;

namespace {

// The unnamed namespace keeps this function local to its source file, so the function of the same
// name in another test source does not clash with it at link time.
ControlPtr makeControl()
{
    return ControlPtr(new ControlObject(testControlTable(), new TestControl));
}

// The spaces in the literals only group the bytes by field; they are removed before decoding.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The stream of a fresh control: version, extent 24 x 24 px (635 HIMETRIC), then each entry.
const QByteArray kDefaults = hex("00030000 7B020000 7B020000"
                                 " 0300 03000000"                           // Count, VT_I4
                                 " 1300 8080FF00"                           // Color, VT_UI4
                                 " 0500 000000000000E03F"                   // Ratio, VT_R8 0.5
                                 " 0800 0C000000 7300740061007200740000 00" // Label, VT_BSTR "start"
                                 " 0B00 FFFF"                               // Enabled, VT_BOOL true
                                 " 0200 FEFF");                             // Small, VT_I2 -2

// The return code is dropped, so a failed read gives an invalid QVariant, which converts to 0 or
// an empty string.
QVariant get(IControl& control, DispId id)
{
    QVariant value;
    control.getProperty(id, &value);
    return value;
}

} // namespace

TEST(PropertyStream, SavesVersionThenEveryMapEntryInOrder)
{
    auto control = makeControl();
    QByteArray stream;
    ASSERT_EQ(control->Save(&stream), S_OK);
    // Compared as spaced hex so that a mismatch prints readable bytes.
    EXPECT_EQ(stream.toHex(' '), kDefaults.toHex(' '));
}

// The second save is compared with the first, so a value altered by either writing or reading
// shows up. The values strain the format: the top bit of a colour, the lowest qint16, and text
// beyond ASCII.
TEST(PropertyStream, RoundTripsByteForByte)
{
    auto source = makeControl();
    source->putProperty(TestControl::DispCount, 7);
    source->putProperty(TestControl::DispColor, uint(0x80000005));
    source->putProperty(TestControl::DispRatio, -1234.5678);
    source->putProperty(TestControl::DispLabel, QStringLiteral("Grüße, \u20AC"));
    source->putProperty(TestControl::DispEnabled, false);
    source->putProperty(TestControl::DispSmall, -32768);
    // With 635 units for 24 pixels, 1000 units is about 37.8 pixels. An extent kept in whole
    // pixels would not come back as 1000.
    source->SetExtent(QSize(5292, 1000));
    QByteArray saved;
    ASSERT_EQ(source->Save(&saved), S_OK);

    auto target = makeControl();
    ASSERT_EQ(target->Load(saved), S_OK);
    QByteArray again;
    ASSERT_EQ(target->Save(&again), S_OK);
    EXPECT_EQ(again, saved);
    EXPECT_EQ(get(*target, TestControl::DispLabel).toString(), QStringLiteral("Grüße, \u20AC"));
    EXPECT_EQ(target->GetExtent(), QSize(5292, 1000));
}

TEST(PropertyStream, EmptyAndNullTextsKeepTheirForms)
{
    for (const QString& label : {QString(), QStringLiteral("")}) {
        auto source = makeControl();
        source->putProperty(TestControl::DispLabel, label);
        QByteArray saved;
        ASSERT_EQ(source->Save(&saved), S_OK);
        // A null string is written as byte count 0 with nothing after it, an empty one as count 2
        // followed by its two-byte terminator. The trailing 0B00 is the type of the next entry,
        // Enabled, and pins where Label ends.
        EXPECT_TRUE(saved.contains(label.isNull() ? hex("0800 00000000 0B00") : hex("0800 02000000 0000 0B00")));
        auto target = makeControl();
        ASSERT_EQ(target->Load(saved), S_OK);
        QByteArray again;
        target->Save(&again);
        EXPECT_EQ(again, saved);
    }
}

// Streams that are not whole: what is loaded and what is kept.
struct LoadCase
{
    const char* name;
    QByteArray stream;
    HResult expected;
    qint32 count;  // Count afterwards
    QString label; // Label afterwards
};

class PropertyStreamLoads : public testing::TestWithParam<LoadCase>
{
};

// Loading is not all or nothing: entries read before a failure stay applied. Count and Label are
// both checked because they sit before and at the point where several of the streams break.
TEST_P(PropertyStreamLoads, LoadWhatTheyCan)
{
    const LoadCase& c = GetParam();
    auto control = makeControl();
    EXPECT_EQ(control->Load(c.stream), c.expected);
    EXPECT_EQ(get(*control, TestControl::DispCount).toInt(), c.count);
    EXPECT_EQ(get(*control, TestControl::DispLabel).toString(), c.label);
}

// Swaps the Count entry in a copy of the default stream; the bytes searched for occur there once.
// The new entry may have another type or length, which moves everything behind it.
QByteArray withCount(const char* countEntry)
{
    QByteArray s = kDefaults;
    return s.replace(hex("0300 03000000"), hex(countEntry));
}

// Numbers are little-endian, so 01030000 is version 0x301 and refused, while 00020000 is 0x200 and
// read. left(40) keeps the 12-byte header, Count, Color, Ratio (34 bytes so far) and Label's type
// and byte count, so Count is already 9 when the text is missing. 0x63 is 99, which setCount drops
// without failing the load. A string count of 0x0B is odd and cannot hold two-byte characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyStreamLoads,
    testing::Values(
        LoadCase{"Whole", withCount("0300 09000000"), S_OK, 9, "start"},
        LoadCase{"TrailingBytesIgnored", withCount("0300 09000000") + "rubbish", S_OK, 9, "start"},
        LoadCase{"NewerVersionRefused", hex("01030000") + withCount("0300 09000000").mid(4), E_FAIL, 3, "start"},
        LoadCase{"OlderVersionRead", hex("00020000") + withCount("0300 09000000").mid(4), S_OK, 9, "start"},
        LoadCase{"Empty", QByteArray(), E_FAIL, 3, "start"},
        LoadCase{"OnlyVersion", hex("00030000"), E_FAIL, 3, "start"},
        LoadCase{"EndsInsideRawEntry", hex("00030000 7B0200"), E_FAIL, 3, "start"},
        LoadCase{"EndsInsideLaterVariant", withCount("0300 09000000").left(40), E_FAIL, 9, "start"},
        LoadCase{"EndsInsideFirstVariant", kDefaults.left(12 + 4), E_FAIL, 3, "start"},
        LoadCase{"OutOfRangeValueIgnoredByThePut", withCount("0300 63000000"), S_OK, 3, "start"},
        LoadCase{"OtherTypeCoerced", withCount("0200 0500"), S_OK, 5, "start"},
        LoadCase{"TextAsNumber", withCount("0800 04000000 36000000"), S_OK, 6, "start"},
        LoadCase{"TextThatIsNoNumberFails", withCount("0800 04000000 78000000"), E_FAIL, 3, "start"},
        LoadCase{"UnknownTypeFails", withCount("4000 09000000"), E_FAIL, 3, "start"},
        LoadCase{"StringCountPastTheEnd", QByteArray(kDefaults).replace(hex("0C000000"), hex("FFFFFFF0")), E_FAIL, 3,
                 "start"},
        LoadCase{"StringCountOdd", QByteArray(kDefaults).replace(hex("0C000000"), hex("0B000000")), E_FAIL, 3, "start"},
        LoadCase{"StringWithoutFinalNul",
                 QByteArray(kDefaults).replace(hex("0C000000 7300740061007200740000 00"),
                                               hex("0A000000 7300740061007200 7400")),
                 E_FAIL, 3, "start"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyBag, HoldsOneValuePerMapEntryByName)
{
    auto control = makeControl();
    PropertyBag bag;
    ASSERT_EQ(control->SaveToBag(&bag), S_OK);
    // The keys come out sorted by character code, not in map order, which puts the underscore
    // names after the capitals. Total is absent because the property map has no entry for it.
    EXPECT_EQ(bag.keys(), QStringList({"Color", "Count", "Enabled", "Label", "Ratio", "Small", "_cx", "_cy"}));
    EXPECT_EQ(bag.value("_cx").metaType().id(), QMetaType::UInt);
    EXPECT_EQ(bag.value("_cx").toUInt(), 635u);
    EXPECT_EQ(bag.value("Color").metaType().id(), QMetaType::UInt);

    auto target = makeControl();
    bag["Count"] = 8;
    // A name missing from the bag is no error: the target keeps its default label. A value that is
    // present but cannot be converted, like the Ratio text below, makes the load fail.
    bag.remove("Label");
    ASSERT_EQ(target->LoadFromBag(bag), S_OK);
    EXPECT_EQ(get(*target, TestControl::DispCount).toInt(), 8);
    EXPECT_EQ(get(*target, TestControl::DispLabel).toString(), "start");
    bag["Ratio"] = QStringLiteral("not a number");
    EXPECT_EQ(target->LoadFromBag(bag), E_FAIL);
}
