#include "mapcontrols/markwell/LinkIo.h"

#include <algorithm>

#include "platform/serial/SerialPort.h"

namespace mapcontrols::markwell {

namespace {
// How often a cancellable wait looks for a cancel.
constexpr int kCancelCheckMs = 50;
} // namespace

bool LinkIo::waitForBytes(int count)
{
    if (!m_cancelled)
        return m_port.waitForBytes(count, m_timeoutMs);
    // The slices add up to the whole time-out, so a silent receiver costs what it did.
    for (int left = m_timeoutMs;; left -= kCancelCheckMs) {
        if (m_cancelled())
            return false;
        if (m_port.waitForBytes(count, std::min(left, kCancelCheckMs)))
            return true;
        if (left <= kCancelCheckMs)
            return false;
    }
}

bool LinkIo::readByte(quint8& byte)
{
    return waitForBytes(1) && m_port.read(&byte, 1) == 1;
}

bool LinkIo::write(const QByteArray& bytes)
{
    return m_port.write(reinterpret_cast<const quint8*>(bytes.constData()), int(bytes.size()));
}

} // namespace mapcontrols::markwell
