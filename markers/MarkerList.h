#pragma once

#include <QString>
#include <vector>

#include "markers/MarkerRecord.h"

namespace markers {

/// The marker array: records in the order they were stored, each record's Index equal to
/// its position, gaps closed on removal. Holds at most kMaxMarkers records.
class MarkerList
{
public:
    const std::vector<MarkerRecord>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }
    bool isFull() const { return count() >= kMaxMarkers; }
    bool contains(int index) const { return index >= 0 && index < count(); }
    const MarkerRecord& at(int index) const { return m_records[size_t(index)]; }

    /// Appends an empty slot and gives its position; -1 when the list is full.
    int appendSlot();
    /// Stores a record at a position (which must exist), its Index set to the position.
    void store(int index, MarkerRecord record);
    /// Removes the record at a position; the records after it move down and are renumbered.
    void removeAt(int index);
    /// Replaces every record, renumbering them in order; records past kMaxMarkers are dropped.
    void assign(std::vector<MarkerRecord> records);
    void clear() { m_records.clear(); }

    /// Position of the first or last record of that exact name (case matters), or -1.
    int firstIndexOf(const QString& name) const;
    int lastIndexOf(const QString& name) const;

private:
    std::vector<MarkerRecord> m_records;
};

} // namespace markers
