/*
 * Keeps a name list sorted through one collator, whether names arrive singly or in bulk, so both
 * ways agree on the order. Row lookups compare exact text instead, letter case included.
 */
#include "trailbook/markers/SortedNames.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace trailbook {

SortedNames::SortedNames()
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

int SortedNames::insert(const QString& name)
{
    // The upper bound lies past equal names: adding "Apple" to "apple", "Zebra" gives row 1.
    const auto at = std::upper_bound(m_names.begin(), m_names.end(), name, [this](const QString& a, const QString& b) {
        return m_collator.compare(a, b) < 0;
    });
    const int row = int(at - m_names.begin());
    m_names.insert(row, name);
    return row;
}

void SortedNames::assign(const QStringList& names)
{
    // Computing one sort key per name spares the sort from collating texts at every comparison.
    // Indices are sorted rather than names, so keys and names stay matched.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(names.size()));
    for (const QString& name : names)
        keys.push_back(m_collator.sortKey(name));
    std::vector<int> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    m_names.clear();
    m_names.reserve(names.size());
    for (const int i : order)
        m_names.append(names[i]);
}

void SortedNames::removeAt(int row)
{
    if (row >= 0 && row < count())
        m_names.removeAt(row);
}

int SortedNames::indexOf(const QString& name) const
{
    return int(m_names.indexOf(name));
}

int SortedNames::lastIndexOf(const QString& name) const
{
    return int(m_names.lastIndexOf(name));
}

} // namespace trailbook
