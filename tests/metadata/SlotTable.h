#pragma once

#include <QMap>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "metadata/tags/TagTable.h"
#include "platform/imaging/metadata/SlotValue.h"

// Slot values handed straight to a decoder, as the file layer would give them.
inline metadata::SlotSource slotTable(QMap<int, platform::imaging::SlotValue> values)
{
    return [values](int slot) { return values.value(slot); };
}

inline platform::imaging::SlotValue text(const QString& t)
{
    return platform::imaging::SlotValue::fromText(t);
}
inline platform::imaging::SlotValue integer(qint64 v)
{
    return platform::imaging::SlotValue::fromInteger(v);
}
inline platform::imaging::SlotValue numbers(QVector<qint64> v)
{
    return platform::imaging::SlotValue::fromNumbers(std::move(v));
}
inline platform::imaging::SlotValue bytes(const QByteArray& b)
{
    return platform::imaging::SlotValue::fromBytes(b);
}

// The value of the line with a text label, or "<no such line>".
inline QString valueOf(const QVector<metadata::TagLine>& lines, const QString& textLabel)
{
    for (const metadata::TagLine& l : lines)
        if (l.textLabel == textLabel)
            return l.value;
    return QStringLiteral("<no such line>");
}

// How many lines carry a value.
inline int filledCount(const QVector<metadata::TagLine>& lines)
{
    int n = 0;
    for (const metadata::TagLine& l : lines)
        n += l.value.isEmpty() ? 0 : 1;
    return n;
}

// One row of a decoder's value table: the slot given, the line it must show.
struct SlotCase
{
    const char* name;
    int slot;
    platform::imaging::SlotValue value;
    QString textLabel;
    QString expected;
    bool pngFile = false; ///< general tags only: read the PNG text slots
};

inline void PrintTo(const SlotCase& c, std::ostream* os)
{
    *os << c.name;
}

// A decoder given one slot shows the case's value on the case's line and nothing on any
// other line: every entry reads its own slot only.
template <typename Decode> void expectOwnSlotOnly(const SlotCase& c, Decode decode, int lineCount)
{
    const QVector<metadata::TagLine> lines = decode(slotTable({{c.slot, c.value}}));
    ASSERT_EQ(lines.size(), lineCount) << c.name;
    EXPECT_EQ(valueOf(lines, c.textLabel), c.expected) << c.name;
    EXPECT_EQ(filledCount(lines), c.expected.isEmpty() ? 0 : 1) << c.name;
}
