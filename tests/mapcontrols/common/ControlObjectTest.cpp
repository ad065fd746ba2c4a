// The component face of a control: dispatch, events and notices, browsing.
#include <gtest/gtest.h>

#include <QPointer>
#include <cmath>
#include <set>
#include <stdexcept>

#include "TestControl.h"
#include "mapcontrols/common/ControlLibrary.h"
#include "mapcontrols/common/ControlObject.h"
#include "platform/component/Sinks.h"
#include "support/LogCapture.h"

using namespace platform::component;
using mapcontrols::ControlObject;

namespace {

// Each call wraps a new TestControl in a new ControlObject, so no test sees another's values. The
// table is shared by reference between them all. The TestControl is handed over as a bare pointer
// and dies with its ControlObject, so callers must not delete it.
ControlPtr makeControl()
{
    return ControlPtr(new ControlObject(testControlTable(), new TestControl));
}

} // namespace

// One lookup serves properties, methods and events alike: count, CLEAR and happened are found
// although their case differs from the table's spelling.
TEST(ControlDispatch, NamesResolveWithoutRegardToCase)
{
    auto control = makeControl();
    DispId id = 0;
    ASSERT_EQ(control->GetIDsOfNames(QStringLiteral("count"), &id), S_OK);
    EXPECT_EQ(id, TestControl::DispCount);
    ASSERT_EQ(control->GetIDsOfNames(QStringLiteral("CLEAR"), &id), S_OK);
    EXPECT_EQ(id, TestControl::DispClear);
    ASSERT_EQ(control->GetIDsOfNames(QStringLiteral("happened"), &id), S_OK);
    EXPECT_EQ(id, TestControl::DispHappened);
    EXPECT_EQ(control->GetIDsOfNames(QStringLiteral("Nothing"), &id), DISP_E_UNKNOWNNAME);
    // Count is a name the control knows, so the error here can only come from the null output
    // pointer.
    EXPECT_EQ(control->GetIDsOfNames(QStringLiteral("Count"), nullptr), E_POINTER);
}

struct DispatchCase
{
    // Becomes the last part of the test's name, so gtest needs it unique within the suite and made
    // of letters, digits or underscores.
    const char* name;
    DispId dispid;
    InvokeKind kind;
    QVariantList args;
    HResult expected;
    QVariant result; // checked when valid
};

class ControlDispatchCases : public testing::TestWithParam<DispatchCase>
{
};

// Runs one Invoke per case on a fresh control. The return code is compared in every case, the
// result only where the case gives a valid one. A case with {} as its result therefore says
// nothing about what Invoke left in the output.
TEST_P(ControlDispatchCases, CallsTheQtMember)
{
    const DispatchCase& c = GetParam();
    auto control = makeControl();
    QVariant result;
    EXPECT_EQ(control->Invoke(c.dispid, c.kind, c.args, &result), c.expected);
    if (c.result.isValid()) {
        // The types are compared before the values because QVariant's equality converts between
        // number types: an int 3 and a uint 3 would compare equal, and a result of the wrong type
        // would pass.
        EXPECT_EQ(result.metaType(), c.result.metaType()) << result.typeName();
        EXPECT_EQ(result, c.result);
    }
}

// The expected values follow from TestControl's defaults: Count starts at 3, so Total is 3 * 2 =
// 6. Add takes (qint32, double), so the text "2" becomes 2 and 2 + 0.5 gives 2.5. Total has no
// setter, and a put to it is answered like an unknown id, with DISP_E_MEMBERNOTFOUND, while a
// value that cannot be converted gives DISP_E_TYPEMISMATCH.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlDispatchCases,
    testing::Values(
        DispatchCase{"GetLong", TestControl::DispCount, InvokeKind::PropertyGet, {}, S_OK, QVariant(qint32(3))},
        DispatchCase{
            "GetUnsigned", TestControl::DispColor, InvokeKind::PropertyGet, {}, S_OK, QVariant(uint(0x00FF8080))},
        DispatchCase{
            "GetText", TestControl::DispLabel, InvokeKind::PropertyGet, {}, S_OK, QVariant(QStringLiteral("start"))},
        DispatchCase{"GetReadOnly", TestControl::DispTotal, InvokeKind::PropertyGet, {}, S_OK, QVariant(qint32(6))},
        DispatchCase{
            "PutReadOnly", TestControl::DispTotal, InvokeKind::PropertyPut, {QVariant(1)}, DISP_E_MEMBERNOTFOUND, {}},
        DispatchCase{"PutNumberAsText",
                     TestControl::DispCount,
                     InvokeKind::PropertyPut,
                     {QVariant(QStringLiteral("7"))},
                     S_OK,
                     {}},
        DispatchCase{"PutTextThatIsNoNumber",
                     TestControl::DispCount,
                     InvokeKind::PropertyPut,
                     {QVariant(QStringLiteral("seven"))},
                     DISP_E_TYPEMISMATCH,
                     {}},
        DispatchCase{"PutWithoutValue", TestControl::DispCount, InvokeKind::PropertyPut, {}, DISP_E_BADPARAMCOUNT, {}},
        DispatchCase{"MethodCoercesArguments",
                     TestControl::DispAdd,
                     InvokeKind::Method,
                     {QVariant(QStringLiteral("2")), QVariant(0.5)},
                     S_OK,
                     QVariant(2.5)},
        DispatchCase{"MethodWrongArgumentCount",
                     TestControl::DispAdd,
                     InvokeKind::Method,
                     {QVariant(1)},
                     DISP_E_BADPARAMCOUNT,
                     {}},
        DispatchCase{"MethodNegativeDispId", TestControl::DispClear, InvokeKind::Method, {}, S_OK, {}},
        DispatchCase{"UnknownDispId", 4242, InvokeKind::PropertyGet, {}, DISP_E_MEMBERNOTFOUND, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// S_OK from a put means the value reached the setter, not that it was stored. 9 lies within
// setCount's 0..10 and is kept; 99 is dropped by the setter, so only reading back shows that Count
// is still 9.
TEST(ControlDispatch, PutAppliesTheControlsOwnRule)
{
    auto control = makeControl();
    ASSERT_EQ(control->putProperty(TestControl::DispCount, 9), S_OK);
    QVariant value;
    control->getProperty(TestControl::DispCount, &value);
    EXPECT_EQ(value.toInt(), 9);
    ASSERT_EQ(control->putProperty(TestControl::DispCount, 99), S_OK); // refused by the control, not a failure
    control->getProperty(TestControl::DispCount, &value);
    EXPECT_EQ(value.toInt(), 9);
}

// Events go to every connected sink in connection order; a failing one is skipped.
TEST(ControlEvents, ReachEveryReceiverInConnectionOrder)
{
    auto control = makeControl();
    QStringList log;
    unsigned long first = 0, failing = 0, throwing = 0, second = 0;
    control->AdviseEvents(
        MakeEventSink([&](DispId id, const QVariantList& args) {
            // QList::value gives an empty QVariant for an index past the end, so an event with too
            // few arguments would show up as a wrong log line rather than stop the test on an
            // assertion.
            log << QStringLiteral("first %1 %2 %3").arg(id).arg(args.value(0).toString()).arg(args.value(1).toInt());
        }),
        &first);
    // The lambdas given to MakeEventSink here return nothing, so a sink that reports a failure
    // code has to implement IEventSink itself.
    struct FailingSink : IEventSink
    {
        QStringList* log;
        HResult Invoke(DispId, const QVariantList&) override
        {
            *log << QStringLiteral("failing");
            return E_FAIL;
        }
    };
    auto failingSink = std::make_shared<FailingSink>();
    failingSink->log = &log;
    control->AdviseEvents(failingSink, &failing);
    // This sink logs before it throws, which proves that it was reached. The exception must not
    // escape callMethod, nor keep the sink connected after it from being called.
    control->AdviseEvents(MakeEventSink([&](DispId, const QVariantList&) {
                              log << QStringLiteral("throwing");
                              throw std::runtime_error("host handler failed");
                          }),
                          &throwing);
    control->AdviseEvents(MakeEventSink([&](DispId id, const QVariantList& args) {
                              log << QStringLiteral("second %1 %2").arg(id).arg(args.value(0).toString());
                          }),
                          &second);
    // A set drops duplicates, so a size of 4 means that all four cookies differ. UnadviseEvents
    // relies on this to pick out one connection.
    EXPECT_EQ(std::set<unsigned long>({first, failing, throwing, second}).size(), 4u);

    // Capture begins just before the event, so the exact comparison below covers only what firing
    // it logs. One message is expected for two bad sinks: the exception is logged, the E_FAIL
    // return is not.
    LogCapture trace;
    // Fire emits Happened with the text and the current Count, so the sinks receive id 200 with
    // the arguments "hello" and 3. The call itself still succeeds, since trouble in a sink is not
    // reported to the caller.
    ASSERT_EQ(control->callMethod(TestControl::DispFire, {QStringLiteral("hello")}), S_OK);
    EXPECT_EQ(log, QStringList({"first 200 hello 3", "failing", "throwing", "second 200 hello"}));
    EXPECT_EQ(trace.messages, QStringList{"lumora.controls: a sink threw and was skipped: host handler failed"});

    log.clear();
    // A cookie is good for one disconnection, and using it again gives E_INVALIDARG. The sinks
    // that remain keep their order, and the two that misbehaved earlier are still connected.
    EXPECT_EQ(control->UnadviseEvents(first), S_OK);
    EXPECT_EQ(control->UnadviseEvents(first), E_INVALIDARG);
    control->callMethod(TestControl::DispFire, {QStringLiteral("again")});
    EXPECT_EQ(log, QStringList({"failing", "throwing", "second 200 again"}));
}

// Events and property notices travel through separate sink lists but write to one log here, so the
// log shows how the two kinds interleave.
TEST(ControlEvents, NoticesAndEventsComeInTheOrderTheControlSendsThem)
{
    auto control = makeControl();
    QStringList log;
    unsigned long a = 0, b = 0, c = 0;
    control->AdviseEvents(
        MakeEventSink([&](DispId id, const QVariantList&) { log << QStringLiteral("event %1").arg(id); }), &a);
    control->AdvisePropertyNotify(
        MakePropertyNotifySink([&](DispId id) { log << QStringLiteral("A changed %1").arg(id); }), &b);
    control->AdvisePropertyNotify(
        MakePropertyNotifySink([&](DispId id) { log << QStringLiteral("B changed %1").arg(id); }), &c);
    // 11 is above the limit of 10, so setCount stores nothing and emits propertyChanged(1). That
    // gives the first two log lines, A before B as they were connected.
    control->putProperty(TestControl::DispCount, 11); // refused: a notice
    // Clear emits Cleared first and propertyChanged second, hence event 201 followed by another
    // pair of notices. Delivery happens during each emit; queued or grouped delivery would change
    // this order.
    control->callMethod(TestControl::DispClear, {});
    EXPECT_EQ(log, QStringList({"A changed 1", "B changed 1", "event 201", "A changed 1", "B changed 1"}));
}

// A host may disconnect, or drop the control altogether, from inside its handler.
TEST(ControlEvents, SurviveAHostThatLetsGoDuringTheEvent)
{
    // The live count is not tied to one control, so the test compares against the value found at
    // the start instead of assuming zero.
    const int before = mapcontrols::server::LiveCount();
    // release() takes the pointer out of its ControlPtr without dropping the reference. The
    // handler below gives that reference up itself; a ControlPtr still holding it would release it
    // a second time.
    IControl* control = makeControl().release();
    // A QPointer turns null when its QObject is destroyed, so the end of the inner object can be
    // checked without touching freed memory.
    QPointer<QObject> object = control->Object();
    unsigned long selfCookie = 0, releaser = 0, later = 0;
    int laterCalls = 0;
    // The cookie is captured by reference because AdviseEvents fills it in only after the lambda
    // has been made. By the time the event fires it holds the real value, and the sink removes
    // itself while the list is being walked.
    control->AdviseEvents(MakeEventSink([&](DispId, const QVariantList&) { control->UnadviseEvents(selfCookie); }),
                          &selfCookie);
    // Drops the only reference while callMethod is still running. The control has to stay alive
    // until that call returns, since the next sink must still be reached.
    control->AdviseEvents(MakeEventSink([&](DispId, const QVariantList&) { control->Release(); }), &releaser);
    control->AdviseEvents(MakeEventSink([&](DispId, const QVariantList&) { ++laterCalls; }), &later);
    EXPECT_EQ(mapcontrols::server::LiveCount(), before + 1);

    EXPECT_EQ(control->callMethod(TestControl::DispFire, {QStringLiteral("bye")}), S_OK);
    // Exactly one call: removing the first sink in mid-delivery neither skips nor repeats a later
    // one. From here on the control pointer is dead, so only locals, the QPointer and the global
    // count are read.
    EXPECT_EQ(laterCalls, 1);
    EXPECT_TRUE(object.isNull()); // the last reference went once the call was over
    EXPECT_EQ(mapcontrols::server::LiveCount(), before);
}

// The expected answers come from testControlTable, so a change to its categories, predefined
// strings or pages has to be repeated here.
TEST(ControlBrowsing, AnswersFromTheTable)
{
    auto control = makeControl();
    int category = 0;
    EXPECT_EQ(control->MapPropertyToCategory(TestControl::DispRatio, &category), S_OK);
    EXPECT_EQ(category, 1);
    // Label is a real property but belongs to no category, which gives E_FAIL; the null output
    // below is told apart from that with E_POINTER.
    EXPECT_EQ(control->MapPropertyToCategory(TestControl::DispLabel, &category), E_FAIL);
    EXPECT_EQ(control->MapPropertyToCategory(TestControl::DispRatio, nullptr), E_POINTER);
    QString name;
    EXPECT_EQ(control->GetCategoryName(2, &name), S_OK);
    EXPECT_EQ(name, "Looks");
    EXPECT_EQ(control->GetCategoryName(3, &name), E_FAIL);

    QStringList strings;
    QList<quint32> cookies;
    // Each cookie is the position of its string in the list, and GetPredefinedValue takes it back
    // as the value: cookie 2 yields qint32 2. Cookie 3 is past the three strings and gives
    // E_INVALIDARG, while a property without a list gives E_NOTIMPL.
    EXPECT_EQ(control->GetPredefinedStrings(TestControl::DispCount, &strings, &cookies), S_OK);
    EXPECT_EQ(strings, QStringList({"0 - None", "1 - One", "2 - Two"}));
    EXPECT_EQ(cookies, QList<quint32>({0, 1, 2}));
    EXPECT_EQ(control->GetPredefinedStrings(TestControl::DispRatio, &strings, &cookies), E_NOTIMPL);
    QVariant value;
    EXPECT_EQ(control->GetPredefinedValue(TestControl::DispCount, 2, &value), S_OK);
    EXPECT_EQ(value, QVariant(qint32(2)));
    EXPECT_EQ(control->GetPredefinedValue(TestControl::DispCount, 3, &value), E_INVALIDARG);
    EXPECT_EQ(control->GetPredefinedValue(TestControl::DispRatio, 0, &value), E_NOTIMPL);

    QString text;
    EXPECT_EQ(control->GetDisplayString(TestControl::DispCount, &text), S_OK);
    EXPECT_EQ(text, "3 items");
    // S_FALSE comes from the table's displayString callback, which has text only for Count. It
    // tells the caller that there is no special text, and is not an error code.
    EXPECT_EQ(control->GetDisplayString(TestControl::DispRatio, &text), S_FALSE);

    QString page;
    EXPECT_EQ(control->MapPropertyToPage(TestControl::DispColor, &page), S_OK);
    EXPECT_EQ(page, "{7EBDAAE1-8120-11CF-899F-00AA00688B10}");
    // The entry for Count in the property map has an empty page id. Color is the one entry that
    // names a page, so GetPages lists just that one.
    EXPECT_EQ(control->MapPropertyToPage(TestControl::DispCount, &page), PERPROP_E_NOPAGEAVAILABLE);
    QStringList pages;
    EXPECT_EQ(control->GetPages(&pages), S_OK);
    EXPECT_EQ(pages, QStringList({"{7EBDAAE1-8120-11CF-899F-00AA00688B10}"}));

    quint32 supported = 0, enabled = 0;
    EXPECT_EQ(control->GetInterfaceSafetyOptions(QStringLiteral("{00000000-0000-0000-0000-000000000001}"), &supported,
                                                 &enabled),
              S_OK);
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 3u);
    EXPECT_EQ(control->SetInterfaceSafetyOptions(QStringLiteral("{anything}"), 3, 0), S_OK);
}

// Arguments coerce as late-bound calls coerce them: rounded to even, within the type's range.
struct CoercionCase
{
    const char* name;
    DispId dispid;
    QVariant in;
    HResult expected;
    // What must be read back afterwards. For a refused put this is the default the control started
    // with, which shows that the failed conversion changed nothing.
    QVariant stored;
};

class ControlCoercion : public testing::TestWithParam<CoercionCase>
{
};

TEST_P(ControlCoercion, StoresOrRefuses)
{
    const CoercionCase& c = GetParam();
    auto control = makeControl();
    EXPECT_EQ(control->putProperty(c.dispid, c.in), c.expected);
    if (c.stored.isValid()) {
        QVariant value;
        control->getProperty(c.dispid, &value);
        EXPECT_EQ(value, c.stored);
    }
}

// 2.5 and 3.5 lie halfway and go to the even neighbours 2 and 4. 70000 exceeds the 32767 of a
// qint16, so Small keeps -2. The signed colour is not refused for being negative: its bits are
// kept, and -2147483633 + 4294967296 = 2147483663, which is 0x8000000F. A list is no number, even
// when its one string reads "1".
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlCoercion,
    testing::Values(
        CoercionCase{"HalfToEvenDown", TestControl::DispCount, QVariant(2.5), S_OK, QVariant(qint32(2))},
        CoercionCase{"HalfToEvenUp", TestControl::DispCount, QVariant(3.5), S_OK, QVariant(qint32(4))},
        CoercionCase{"ShortOverflow", TestControl::DispSmall, QVariant(70000), DISP_E_TYPEMISMATCH,
                     QVariant::fromValue<qint16>(-2)},
        CoercionCase{"ShortFits", TestControl::DispSmall, QVariant(-32768), S_OK, QVariant::fromValue<qint16>(-32768)},
        CoercionCase{"LongOverflow", TestControl::DispCount, QVariant(3e10), DISP_E_TYPEMISMATCH, QVariant(qint32(3))},
        CoercionCase{"NotANumber", TestControl::DispCount, QVariant(std::nan("")), DISP_E_TYPEMISMATCH,
                     QVariant(qint32(3))},
        CoercionCase{"SignedColour", TestControl::DispColor, QVariant(qint32(-2147483633)), S_OK,
                     QVariant(uint(0x8000000F))},
        CoercionCase{"BoolFromNumber", TestControl::DispEnabled, QVariant(0), S_OK, QVariant(false)},
        CoercionCase{"TextFromNumber", TestControl::DispLabel, QVariant(12), S_OK, QVariant(QStringLiteral("12"))},
        CoercionCase{"NumberFromList", TestControl::DispRatio, QVariant(QStringList{"1"}), DISP_E_TYPEMISMATCH,
                     QVariant(0.5)}),
    [](const auto& info) { return std::string(info.param.name); });
