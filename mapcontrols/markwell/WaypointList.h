#pragma once

#include <QByteArray>
#include <vector>

namespace mapcontrols::markwell {

/// One list entry: an upload text the host added, or a record a receiver sent (a Garmin
/// packet as received, or a Magellan sentence line). The payload is at most 511 bytes.
struct WaypointBlock
{
    QByteArray payload;
    bool received = false;
};

/// The control's waypoint list, limited to 65535 entries like its 16-bit count.
class WaypointList
{
public:
    static constexpr int kMaxCount = 65535;
    static constexpr int kMaxPayload = 511;

    /// Appends an entry, its payload cut to 511 bytes; false (nothing changes) when the
    /// list is full.
    bool append(WaypointBlock block);
    /// The entry at index, or nullptr when index is not below the count.
    const WaypointBlock* at(int index) const;
    bool removeAt(int index);
    /// The index of the first entry whose payload equals bytes exactly, or -1.
    int indexOf(const QByteArray& payload) const;
    void clear() { m_blocks.clear(); }
    int count() const { return int(m_blocks.size()); }

private:
    std::vector<WaypointBlock> m_blocks;
};

} // namespace mapcontrols::markwell
