// The built Markwell.so as hosts meet it: registered with regcontrol, created by program
// identifier through the registry, driven by dispatch identifiers.
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/component/ControlLoader.h"
#include "platform/component/Sinks.h"
#include "support/RegControl.h"

using namespace platform::component;

namespace {

// The directory macro must be a string literal: the compiler joins it with the file name.
const QString kLibrary = QStringLiteral(LUMORA_PROGRAM_DIR "/Markwell.so");

// Registers the library before each test and removes it afterwards, so no test depends on a
// registration left by another. TearDown also runs when the registration check in SetUp fails.
class MarkwellLibrary : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(runRegControl({kLibrary}), 0); }
    void TearDown() override { runRegControl({QStringLiteral("-u"), kLibrary}); }
};

TEST_F(MarkwellLibrary, CreatedByProgIdPersistsModeAndComMask)
{
    ControlLoader loader;
    ControlPtr control = loader.create(QStringLiteral("Quorvel.Waypoint"));
    ASSERT_TRUE(control) << loader.lastError().toStdString();
    EXPECT_EQ(control->ClassId(), QString("{2769D684-C713-4B96-BF8A-8E8282AB083D}"));
    // The control has no window of its own, so a host must cope with a null widget.
    EXPECT_EQ(control->Widget(), nullptr);
    QByteArray stream;
    ASSERT_EQ(control->Save(&stream), S_OK);
    // The state of a new control: numbers are stored low byte first, with mode 0 in the first
    // four-byte value after a 0300 and mask 0F, 15, in the second. A change in these bytes would
    // break the forms that hosts have saved.
    EXPECT_EQ(stream,
              QByteArray::fromHex("00030000"
                                  "0300"
                                  "00000000"
                                  "0300"
                                  "0F000000"));
    // The same layout with mode 1 and mask 3. Both values differ from those of a new control, so
    // the reads below can succeed only if Load really took them over.
    ASSERT_EQ(control->Load(QByteArray::fromHex("00030000"
                                                "0300"
                                                "01000000"
                                                "0300"
                                                "03000000")),
              S_OK);
    QVariant mode, mask;
    DispId id = 0;
    // A host may look the identifier up by name or use the number directly; both ways must lead to
    // 13.
    ASSERT_EQ(control->GetIDsOfNames(QStringLiteral("comMASK"), &id), S_OK);
    EXPECT_EQ(id, 13);
    ASSERT_EQ(control->Invoke(1, InvokeKind::PropertyGet, {}, &mode), S_OK);
    ASSERT_EQ(control->Invoke(13, InvokeKind::PropertyGet, {}, &mask), S_OK);
    EXPECT_EQ(mode.toInt(), 1);
    EXPECT_EQ(mask.toInt(), 3);
    QString shown;
    EXPECT_EQ(control->GetDisplayString(1, &shown), S_OK);
    EXPECT_EQ(shown, QString("1 - Upload"));
    // S_FALSE is a success code that says there is no special text for this property. Only Mode,
    // with its named values, has one.
    EXPECT_EQ(control->GetDisplayString(13, &shown), S_FALSE);
    QStringList strings;
    QList<quint32> cookies;
    EXPECT_EQ(control->GetPredefinedStrings(1, &strings, &cookies), S_OK);
    EXPECT_EQ(strings, (QStringList{"0 - Download", "1 - Upload"}));
    int category = 0;
    QString name;
    // Hosts group properties in two steps: the identifier gives a category number, and the number
    // gives the name to show.
    EXPECT_EQ(control->MapPropertyToCategory(8, &category), S_OK);
    EXPECT_EQ(control->GetCategoryName(category, &name), S_OK);
    EXPECT_EQ(name, QString("Waypoint List"));
}

TEST_F(MarkwellLibrary, BrowsingAnswersAndTheWaypointListThroughDispatch)
{
    ControlLoader loader;
    ControlPtr control = loader.create(QStringLiteral("Quorvel.Waypoint"));
    ASSERT_TRUE(control);

    // Only Mode has predefined values; no property has a page.
    QVariant value;
    // The cookie picks one of the two modes and here equals the value it yields. Cookie 2 is one
    // past the end and is refused as a bad argument, while a property without predefined values
    // answers E_NOTIMPL.
    EXPECT_EQ(control->GetPredefinedValue(1, 1, &value), S_OK);
    EXPECT_EQ(value.toInt(), 1);
    EXPECT_EQ(control->GetPredefinedValue(1, 2, &value), E_INVALIDARG);
    QStringList strings;
    QList<quint32> cookies;
    EXPECT_EQ(control->GetPredefinedStrings(13, &strings, &cookies), E_NOTIMPL);
    EXPECT_EQ(control->GetPredefinedValue(5, 0, &value), E_NOTIMPL);
    QString page;
    EXPECT_EQ(control->MapPropertyToPage(1, &page), PERPROP_E_NOPAGEAVAILABLE);
    QString shown;
    EXPECT_EQ(control->GetDisplayString(1, &shown), S_OK);
    EXPECT_EQ(shown, QString("0 - Download"));
    struct Category
    {
        DispId dispid;
        HResult hr;
        int number;
    };
    // Identifiers 2 and 4 are methods, so they belong to no category and fail. Their number column
    // is not compared.
    for (const Category c : {Category{1, S_OK, 1}, Category{13, S_OK, 1}, Category{5, S_OK, 2}, Category{12, S_OK, 2},
                             Category{2, E_FAIL, 0}, Category{4, E_FAIL, 0}}) {
        int category = 0;
        EXPECT_EQ(control->MapPropertyToCategory(c.dispid, &category), c.hr) << c.dispid;
        if (c.hr == S_OK)
            EXPECT_EQ(category, c.number) << c.dispid;
    }
    QString name;
    EXPECT_EQ(control->GetCategoryName(1, &name), S_OK);
    EXPECT_EQ(name, QString("Communication"));

    // AddWaypoint (2) is ignored in download mode; in upload mode the entry reads back.
    ASSERT_EQ(control->callMethod(2, {QStringLiteral("1,2,3,x,y")}), S_OK);
    QVariant count;
    ASSERT_EQ(control->getProperty(12, &count), S_OK);
    EXPECT_EQ(count.toInt(), 0);
    // The mode has to change first: the same method call that was ignored above now adds an entry.
    ASSERT_EQ(control->putProperty(1, 1), S_OK);
    ASSERT_EQ(control->callMethod(2, {QStringLiteral("40.5,-80,1200,abc,def")}), S_OK);
    QVariant text, feet;
    ASSERT_EQ(control->getProperty(11, &text), S_OK);
    // The entry reads back in a normal form, not as typed: six decimals for the coordinates, and
    // name and comment in upper case.
    EXPECT_EQ(text.toString(), QString("40.500000,-80.000000,1200,ABC,DEF"));
    ASSERT_EQ(control->getProperty(10, &feet), S_OK);
    EXPECT_EQ(feet.toInt(), 1200);
    // The call passes the text as it was first given, in lower case and with 40.5, although the
    // entry now reads differently; the list must still end up empty.
    ASSERT_EQ(control->callMethod(3, {QStringLiteral("40.5,-80,1200,abc,def")}), S_OK);
    ASSERT_EQ(control->getProperty(12, &count), S_OK);
    EXPECT_EQ(count.toInt(), 0);
}

TEST_F(MarkwellLibrary, GoReturnsAtOnceAndTheEventsReachTheSinks)
{
    ControlLoader loader;
    ControlPtr control = loader.create(QStringLiteral("Quorvel.Waypoint"));
    ASSERT_TRUE(control);
    QList<QPair<DispId, QVariantList>> fired;
    QEventLoop loop;
    unsigned long cookie = 0;
    // The sink records the events in order and leaves the loop at event 3, the last one of a run.
    // It must be attached before Go, or early events could be missed.
    ASSERT_EQ(control->AdviseEvents(MakeEventSink([&](DispId id, const QVariantList& args) {
                                        fired.append({id, args});
                                        if (id == 3)
                                            loop.quit();
                                    }),
                                    &cookie),
              S_OK);
    // With mask 0 the outcome does not depend on the serial ports of the machine: the run must
    // always end without a receiver.
    ASSERT_EQ(control->putProperty(13, 0), S_OK);
    ASSERT_EQ(control->callMethod(4, {}), S_OK);
    EXPECT_TRUE(fired.isEmpty()) << "events come from the timer, never from Go";
    // Stops the loop if event 3 never comes; the size check below then reports the failure.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    // Exactly two events in this order: first the status text, then the end of the run with -1.
    // The size must hold before the entries are indexed.
    ASSERT_EQ(fired.size(), 2);
    EXPECT_EQ(fired[0].first, 1);
    EXPECT_EQ(fired[0].second.value(0).toString(), QString("No GPS Found"));
    EXPECT_EQ(fired[1].first, 3);
    EXPECT_EQ(fired[1].second.value(0).toInt(), -1);
}

} // namespace
