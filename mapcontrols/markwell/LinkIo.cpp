#include "mapcontrols/markwell/LinkIo.h"

#include "platform/serial/SerialPort.h"

namespace mapcontrols::markwell {

bool LinkIo::waitForBytes(int count)
{
    return m_port.waitForBytes(count, m_timeoutMs);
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
