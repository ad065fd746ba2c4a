#include "markers/SortedNames.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace markers {

int SortedNames::insertionRow(const QString& name) const
{
    const auto at = std::upper_bound(m_names.begin(), m_names.end(), name, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return int(at - m_names.begin());
}

int SortedNames::insert(const QString& name)
{
    const int row = insertionRow(name);
    m_names.insert(row, name);
    return row;
}

namespace {

// The name case-folded. An ASCII name, as nearly every marker's is, folds to its
// lower-case letters, which is quicker worked out here than looked up per character.
QString sortKey(const QString& name)
{
    QString key(name.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return name.toCaseFolded();
        *out++ = u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
    }
    return key;
}

} // namespace

void SortedNames::assign(const QStringList& names)
{
    std::vector<QString> keys;
    keys.reserve(size_t(names.size()));
    for (const QString& name : names)
        keys.push_back(sortKey(name));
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
