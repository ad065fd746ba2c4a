#pragma once

#include <QCollator>
#include <QStringList>

namespace trailbook {

/// Marker names in the order a sorted list box shows them: alphabetical without regard
/// to letter case ("apple" before "Zebra"), equal names in the order they were added.
class SortedNames
{
public:
    SortedNames();

    const QStringList& names() const { return m_names; }
    int count() const { return int(m_names.size()); }
    const QString& at(int row) const { return m_names[row]; }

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
    QCollator m_collator;
    QStringList m_names;
};

} // namespace trailbook
