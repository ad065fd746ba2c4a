/*
 * Keeps waypoint blocks in order within a maximum count and payload length; an index out of range
 * yields null or false, and a search without a match yields -1.
 */
#include "mapcontrols/markwell/WaypointList.h"

namespace mapcontrols::markwell {

bool WaypointList::append(WaypointBlock block)
{
    if (count() >= kMaxCount)
        return false;
    block.payload.truncate(kMaxPayload);
    m_blocks.push_back(std::move(block));
    return true;
}

const WaypointBlock* WaypointList::at(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    // The pointer must not be kept across an append or removal.
    return &m_blocks[size_t(index)];
}

bool WaypointList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return false;
    m_blocks.erase(m_blocks.begin() + index);
    return true;
}

int WaypointList::indexOf(const QByteArray& payload) const
{
    for (int i = 0; i < count(); ++i)
        if (m_blocks[size_t(i)].payload == payload)
            return i;
    return -1;
}

} // namespace mapcontrols::markwell
