/*
 * Presents the waypoint list and the entry under the index to the host, while a transfer machine
 * works on the same ControlState. Mode and list changes pass through whenSafe, which runs them at
 * once or queues them for timerStep to apply after a step. The property readers share
 * indexedWaypoint, which decodes the current block afresh at each call.
 */
#include "mapcontrols/markwell/WaypointControl.h"

#include "mapcontrols/common/AnsiText.h"
#include "mapcontrols/common/CNumbers.h"
#include "mapcontrols/markwell/GarminLink.h"
#include "mapcontrols/markwell/GarminRecords.h"
#include "mapcontrols/markwell/MagellanLink.h"
#include "mapcontrols/markwell/MagellanSentences.h"
#include "mapcontrols/markwell/WaypointRecord.h"

namespace mapcontrols::markwell {

namespace {

constexpr int kShownTextMax = 255;

// An upload entry as the host gave it: ANSI, ending at a NUL, at most 511 bytes.
QByteArray entryText(const QString& text)
{
    QByteArray bytes = mapcontrols::ansi::FromUnicode(text, true);
    if (const int nul = bytes.indexOf('\0'); nul >= 0)
        bytes.truncate(nul);
    // The same cut applies when adding and removing, so a text of 600 bytes still matches its
    // stored 511-byte entry.
    return bytes.left(WaypointList::kMaxPayload);
}

QString shown(const QByteArray& ansiText)
{
    return mapcontrols::ansi::ToUnicode(mapcontrols::ansi::ToUpper(ansiText.left(kShownTextMax)));
}

} // namespace

WaypointControl::WaypointControl(platform::serial::SerialPortOpener& opener, TransferEvents& events, int byteTimeoutMs,
                                 LinkRunner* linkRunner)
    : m_machine(m_state, opener, events, byteTimeoutMs, linkRunner)
{
}

// A change may run after its caller has returned, so it captures arguments by value and tests the
// mode only when it runs. With setMode(1) and then addWaypoint during a step, the held-back add
// already sees mode 1.
void WaypointControl::whenSafe(std::function<void()> change)
{
    // Behind the changes still held back, too: a step on the link runner ends between
    // ticks, and its held-back changes wait for the next one.
    if (m_machine.stepping() || !m_heldBack.empty())
        m_heldBack.push_back(std::move(change));
    else
        change();
}

void WaypointControl::setMode(qint32 mode)
{
    whenSafe([this, mode] {
        // Any different value empties the list, even 1 to 2, which both upload; setting the same
        // mode again keeps it.
        if (mode != m_state.mode)
            m_state.list.clear();
        m_state.mode = mode;
    });
}

void WaypointControl::addWaypoint(const QString& text)
{
    const QByteArray entry = entryText(text);
    whenSafe([this, entry] {
        if (m_state.mode != 0)
            m_state.list.append({entry, false});
    });
}

void WaypointControl::removeWaypoint(const QString& text)
{
    const QByteArray entry = entryText(text);
    whenSafe([this, entry] {
        if (m_state.mode == 0)
            return;
        // Finds the first match only, so of two equal entries the later one stays.
        const int at = m_state.list.indexOf(entry);
        if (at < 0 || !m_state.list.at(at) || m_state.list.at(at)->received)
            return;
        m_state.list.removeAt(at);
        // With three entries and index 2, a removal leaves two and moves the index to 1; removing
        // the sole entry gives 0, not -1.
        if (m_state.waypointIndex >= m_state.list.count())
            m_state.waypointIndex = qMax(0, m_state.list.count() - 1);
    });
}

void WaypointControl::setWaypointIndex(qint32 index)
{
    // Applied at once, against the present count: of three entries, 7 becomes 2 and -4 becomes 0.
    // Entries still held back do not count yet.
    const int count = m_state.list.count();
    if (index < 0)
        m_state.waypointIndex = 0;
    else if (index >= count)
        m_state.waypointIndex = qMax(0, count - 1);
    else
        m_state.waypointIndex = index;
}

DecodedWaypoint WaypointControl::indexedWaypoint() const
{
    // An index left beyond the list (a Mode change or a failed download does not reset
    // it) reads as an empty list.
    const WaypointBlock* block = m_state.list.at(m_state.waypointIndex);
    if (!block)
        return {};
    // Upload entries are kept as the host's text and parsed here; received blocks stay in the
    // receiver's own form and need its format to be decoded.
    if (!block->received) {
        const Waypoint w = ParseWaypointText(block->payload);
        return {w.latitude, w.longitude, cnum::TruncToInt(w.altitudeFeet), w.name, w.comment};
    }
    if (m_state.receiverFormat == magellan::kReceiverFormat)
        return magellan::DecodeWaypointLine(block->payload);
    return garmin::DecodeRecord(m_state.receiverFormat, garmin::PacketDataOf(block->payload));
}

QString WaypointControl::wayName() const
{
    return shown(indexedWaypoint().name);
}

QString WaypointControl::wayComment() const
{
    return shown(indexedWaypoint().comment);
}

double WaypointControl::wayLatitude() const
{
    return indexedWaypoint().latitude;
}

double WaypointControl::wayLongitude() const
{
    return indexedWaypoint().longitude;
}

qint32 WaypointControl::wayAltitude() const
{
    return indexedWaypoint().altitudeFeet;
}

QString WaypointControl::waypoint() const
{
    // A single decode supplies all the parts, and the texts are cut as in shown, so they agree
    // with wayName and wayComment.
    const DecodedWaypoint w = indexedWaypoint();
    const QByteArray text = FormatWaypointText(w.latitude, w.longitude, w.altitudeFeet,
                                               mapcontrols::ansi::ToUpper(w.name.left(kShownTextMax)),
                                               mapcontrols::ansi::ToUpper(w.comment.left(kShownTextMax)));
    return mapcontrols::ansi::ToUnicode(text);
}

void WaypointControl::timerStep()
{
    m_machine.step();
    if (m_machine.stepping())
        return; // a nested tick during this control's own progress pause
    std::vector<std::function<void()>> held;
    // Emptying the queue first lets whenSafe run new changes directly and keeps this loop's vector
    // unaltered.
    held.swap(m_heldBack);
    for (auto& change : held)
        change();
}

} // namespace mapcontrols::markwell
