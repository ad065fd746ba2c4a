#pragma once

#include <QStringList>

namespace markers {

/// Marker names in the order a sorted list box shows them: by character without regard
/// to letter case ("apple" before "Zebra"), the same in every locale; names equal but
/// for case in the order they were added.
class SortedNames
{
public:
    const QStringList& names() const { return m_names; }
    int count() const { return int(m_names.size()); }
    const QString& at(int row) const { return m_names[row]; }

    /// The row a name would be added at: after any equal ones.
    int insertionRow(const QString& name) const;
    /// Adds a name after any equal ones and gives its row.
    int insert(const QString& name);
    /// Replaces every name, sorting them once.
    void assign(const QStringList& names);
    void removeAt(int row);
    void clear() { m_names.clear(); }

    /// Row of the first or last entry with exactly that text, or -1.
    int indexOf(const QString& name) const;
    int lastIndexOf(const QString& name) const;

private:
    QStringList m_names;
};

} // namespace markers
