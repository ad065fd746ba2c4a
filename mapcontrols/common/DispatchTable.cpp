/*
 * Looks up table entries by dispatch identifier or by name. Each search is linear, returns the
 * first match or null, and hands out a pointer into the table's own vectors, valid only while
 * these stay unchanged.
 */
#include "mapcontrols/common/DispatchTable.h"

namespace mapcontrols {

const MemberEntry* DispatchTable::member(DispId dispid) const
{
    for (const MemberEntry& m : members)
        if (m.dispid == dispid)
            return &m;
    return nullptr;
}

const MemberEntry* DispatchTable::memberNamed(const QString& name) const
{
    // Of two names differing only in case, the earlier entry wins.
    for (const MemberEntry& m : members)
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

const EventEntry* DispatchTable::eventNamed(const QString& name) const
{
    for (const EventEntry& e : events)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

const PredefinedEntry* DispatchTable::predefinedFor(DispId dispid) const
{
    for (const PredefinedEntry& p : predefined)
        if (p.dispid == dispid)
            return &p;
    return nullptr;
}

} // namespace mapcontrols
