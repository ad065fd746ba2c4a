#include "markers/SortedNames.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace markers {

namespace {

bool before(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

int SortedNames::insertionRow(const QString& name) const
{
    return int(std::upper_bound(m_names.begin(), m_names.end(), name, before) - m_names.begin());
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

// Names equal but for case stand together, so the exact name is looked for among those
// alone; the whole list is searched only if it is not there (a name the list lacks).
int SortedNames::indexOf(const QString& name) const
{
    auto at = std::lower_bound(m_names.begin(), m_names.end(), name, before);
    for (; at != m_names.end() && !before(name, *at); ++at)
        if (*at == name)
            return int(at - m_names.begin());
    return int(m_names.indexOf(name));
}

int SortedNames::lastIndexOf(const QString& name) const
{
    auto at = std::upper_bound(m_names.begin(), m_names.end(), name, before);
    for (; at != m_names.begin() && !before(*(at - 1), name); --at)
        if (*(at - 1) == name)
            return int(at - 1 - m_names.begin());
    return int(m_names.lastIndexOf(name));
}

} // namespace markers
