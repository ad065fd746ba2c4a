/*
 * Describes TestControl to the generic control code as data: which id belongs to which name, what
 * is persisted and in what order, and what browsing answers. ControlObject receives this table
 * together with a TestControl, so a call by id can be led to the Qt member of the listed name. The
 * names must therefore match the properties, invokables and signals of the class. The table is
 * built on first use and then shared, and the tests spell out many of its entries as expected
 * values.
 */
#include "TestControl.h"

using namespace mapcontrols;

const DispatchTable& testControlTable()
{
    // The lambda runs once, on the first call, and C++ guards that initialisation against
    // concurrent callers. The returned reference stays valid until static objects are destroyed,
    // so controls can share it.
    static const DispatchTable table = [] {
        using Kind = MemberEntry::Kind;
        using Raw = PropertyMapEntry::Kind;
        DispatchTable t;
        t.identity.classId = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        t.identity.progId = QStringLiteral("Test.Control.1");
        t.identity.versionIndependentProgId = QStringLiteral("Test.Control");
        // Total is listed here but not in propertyMap below: it can be read by id, yet it is never
        // saved, being computed from Count.
        t.members = {
            {TestControl::DispCount, QStringLiteral("Count"), Kind::Property, QStringLiteral("How many.")},
            {TestControl::DispColor, QStringLiteral("Color"), Kind::Property, {}},
            {TestControl::DispRatio, QStringLiteral("Ratio"), Kind::Property, {}},
            {TestControl::DispLabel, QStringLiteral("Label"), Kind::Property, {}},
            {TestControl::DispEnabled, QStringLiteral("Enabled"), Kind::Property, {}},
            {TestControl::DispSmall, QStringLiteral("Small"), Kind::Property, {}},
            {TestControl::DispTotal, QStringLiteral("Total"), Kind::Property, {}},
            {TestControl::DispAdd, QStringLiteral("Add"), Kind::Method, {}},
            {TestControl::DispFire, QStringLiteral("Fire"), Kind::Method, {}},
            {TestControl::DispClear, QStringLiteral("Clear"), Kind::Method, {}},
        };
        t.events = {{TestControl::DispHappened, QStringLiteral("Happened"), {}},
                    {TestControl::DispCleared, QStringLiteral("Cleared"), {}}};
        // The order is the stream format. Adding, moving or removing an entry changes the saved
        // bytes and breaks the literal streams in the property stream tests.
        t.propertyMap = {
            {QStringLiteral("_cx"), Raw::RawExtentX, 0, {}},
            {QStringLiteral("_cy"), Raw::RawExtentY, 0, {}},
            {QStringLiteral("Count"), Raw::Dispatch, TestControl::DispCount, {}},
            {QStringLiteral("Color"), Raw::Dispatch, TestControl::DispColor,
             QStringLiteral("{7EBDAAE1-8120-11CF-899F-00AA00688B10}")},
            {QStringLiteral("Ratio"), Raw::Dispatch, TestControl::DispRatio, {}},
            {QStringLiteral("Label"), Raw::Dispatch, TestControl::DispLabel, {}},
            {QStringLiteral("Enabled"), Raw::Dispatch, TestControl::DispEnabled, {}},
            {QStringLiteral("Small"), Raw::Dispatch, TestControl::DispSmall, {}},
        };
        t.categories = {{1, QStringLiteral("Numbers"), {TestControl::DispCount, TestControl::DispRatio}},
                        {2, QStringLiteral("Looks"), {TestControl::DispColor}}};
        // The position of a string is also the value it stands for, so the list has to start at 0
        // and leave no gaps.
        t.predefined = {{TestControl::DispCount,
                         {QStringLiteral("0 - None"), QStringLiteral("1 - One"), QStringLiteral("2 - Two")}}};
        t.perPropertyBrowsing = true;
        // The starting size of a fresh control, saved as 635 in each direction by the two extent
        // entries.
        t.naturalExtentPixels = QSize(24, 24);
        // Only Count has a text of its own, such as "3 items"; other ids return S_FALSE and leave
        // text untouched. The cast is unchecked, so this table must only be paired with a
        // TestControl.
        t.displayString = [](QObject* object, DispId dispid, QString* text) -> HResult {
            if (dispid != TestControl::DispCount)
                return platform::component::S_FALSE;
            *text = QStringLiteral("%1 items").arg(static_cast<TestControl*>(object)->Count());
            return platform::component::S_OK;
        };
        return t;
    }();
    return table;
}
