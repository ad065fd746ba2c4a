/*
 * Keeps each record's Index equal to its position by renumbering after a removal or a replacement.
 * Adding takes two steps: appendSlot makes an empty record and gives its position, then store
 * fills it.
 */
#include "markers/MarkerList.h"

namespace markers {

int MarkerList::appendSlot()
{
    if (isFull())
        return -1;
    // The new record's Index stays -1 until store sets it.
    m_records.emplace_back();
    return count() - 1;
}

void MarkerList::store(int index, MarkerRecord record)
{
    // The cast fits: with at most 32767 records, the last position is 32766.
    record.Index = qint16(index);
    m_records[size_t(index)] = std::move(record);
}

void MarkerList::removeAt(int index)
{
    if (!contains(index))
        return;
    m_records.erase(m_records.begin() + index);
    for (int i = index; i < count(); ++i)
        m_records[size_t(i)].Index = qint16(i);
}

void MarkerList::assign(std::vector<MarkerRecord> records)
{
    if (records.size() > size_t(kMaxMarkers))
        records.resize(size_t(kMaxMarkers));
    m_records = std::move(records);
    for (int i = 0; i < count(); ++i)
        m_records[size_t(i)].Index = qint16(i);
}

int MarkerList::firstIndexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_records[size_t(i)].Name == name)
            return i;
    }
    return -1;
}

int MarkerList::lastIndexOf(const QString& name) const
{
    for (int i = count() - 1; i >= 0; --i) {
        if (m_records[size_t(i)].Name == name)
            return i;
    }
    return -1;
}

} // namespace markers
