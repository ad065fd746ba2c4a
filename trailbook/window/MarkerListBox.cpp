/*
 * Keeps the selected rows and the current row on the same names while entries come and go: an
 * insertion or removal changes the sorted names first, then shifts the stored row numbers beyond
 * that place by one.
 */
#include "trailbook/window/MarkerListBox.h"

#include <algorithm>

namespace trailbook {

int PlainMarkerListBox::addName(const QString& name)
{
    const int row = m_names.insert(name);
    // With rows 1 and 3 selected, a name landing at row 2 leaves them as 1 and 4.
    for (int& selected : m_selected)
        selected += selected >= row ? 1 : 0;
    if (m_current >= row)
        ++m_current;
    return row;
}

void PlainMarkerListBox::setNames(const QStringList& names)
{
    m_names.assign(names);
    m_selected.clear();
    m_current = -1;
}

void PlainMarkerListBox::removeRow(int row)
{
    if (row < 0 || row >= count())
        return;
    m_names.removeAt(row);
    m_selected.removeAll(row);
    for (int& selected : m_selected)
        selected -= selected > row ? 1 : 0;
    if (m_current == row)
        m_current = -1;
    else if (m_current > row)
        --m_current;
}

void PlainMarkerListBox::selectOnly(int row)
{
    m_selected = {row};
    m_current = row;
}

void PlainMarkerListBox::select(QList<int> rows, int current)
{
    std::sort(rows.begin(), rows.end());
    m_selected = rows;
    m_current = current;
}

} // namespace trailbook
