#include "markers/SortedNames.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace markers {

int SortedNames::insert(const QString& name)
{
    const auto at = std::upper_bound(m_names.begin(), m_names.end(), name, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const int row = int(at - m_names.begin());
    m_names.insert(row, name);
    return row;
}

void SortedNames::assign(const QStringList& names)
{
    std::vector<QString> keys;
    keys.reserve(size_t(names.size()));
    for (const QString& name : names)
        keys.push_back(name.toCaseFolded());
    std::vector<int> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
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

} // namespace markers
