#include <algorithm>
#include <gtest/gtest.h>

#include "markers/MarkerList.h"
#include "markers/SortedNames.h"

TEST(SortedNames, AlphabeticalWithoutRegardToCaseBothWays)
{
    const QStringList names{QStringLiteral("Zebra"), QStringLiteral("apple"), QStringLiteral("Mark10"),
                            QStringLiteral("mark2"), QStringLiteral("Apple")};
    markers::SortedNames oneByOne;
    for (const QString& name : names)
        oneByOne.insert(name);
    markers::SortedNames inOneGo;
    inOneGo.assign(names);
    const QStringList expected{QStringLiteral("apple"), QStringLiteral("Apple"), QStringLiteral("Mark10"),
                               QStringLiteral("mark2"), QStringLiteral("Zebra")};
    EXPECT_EQ(oneByOne.names(), expected);
    EXPECT_EQ(inOneGo.names(), expected);
    EXPECT_EQ(oneByOne.indexOf(QStringLiteral("APPLE")), -1); // lookups are exact
}

// Filling in one go orders as case folding does, for plain ASCII names and others alike,
// and as adding the names one by one does; equal keys keep their order.
TEST(SortedNames, OneGoOrdersAsCaseFoldingDoes)
{
    const QStringList names{"zulu",   "ZULU",  "_under", "[bracket", "Éclair", "éclair", "Straße", "STRASSE",
                            "strasz", "Mark9", "mark9",  "~tilde",   "Ärger",  "arger",  "Zebra",  "b"};
    QStringList expected = names;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return a.toCaseFolded() < b.toCaseFolded(); });
    markers::SortedNames inOneGo;
    inOneGo.assign(names);
    EXPECT_EQ(inOneGo.names(), expected);
    markers::SortedNames oneByOne;
    for (const QString& name : names)
        oneByOne.insert(name);
    EXPECT_EQ(oneByOne.names(), expected);
    // Exact lookups find the first and the last of a name among those equal but for case,
    // and a name the list lacks not at all.
    oneByOne.insert(QStringLiteral("zulu"));
    const QStringList all = oneByOne.names();
    for (const QString& name : names + QStringList{"Zulu", "none"}) {
        EXPECT_EQ(oneByOne.indexOf(name), all.indexOf(name)) << name.toStdString();
        EXPECT_EQ(oneByOne.lastIndexOf(name), all.lastIndexOf(name)) << name.toStdString();
    }
}

TEST(MarkerList, RemovalClosesTheGapAndRenumbers)
{
    markers::MarkerList list;
    for (const char* name : {"C", "A", "B"}) {
        markers::MarkerRecord m;
        m.Name = QString::fromLatin1(name);
        list.store(list.appendSlot(), m);
    }
    list.removeAt(0);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0).Name, QStringLiteral("A"));
    EXPECT_EQ(list.at(0).Index, 0);
    EXPECT_EQ(list.at(1).Index, 1);
    list.removeAt(7); // nothing there
    EXPECT_EQ(list.count(), 2);
}

TEST(MarkerList, HoldsAtMostTheCap)
{
    markers::MarkerList list;
    list.assign(std::vector<markers::MarkerRecord>(size_t(markers::kMaxMarkers)));
    EXPECT_TRUE(list.isFull());
    EXPECT_EQ(list.appendSlot(), -1);
    EXPECT_EQ(list.at(markers::kMaxMarkers - 1).Index, markers::kMaxMarkers - 1);
}
