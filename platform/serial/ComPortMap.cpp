/*
 * Translates COM port numbers into device paths, looking in the settings first and falling back to
 * the numbered ttyS device.
 */
#include "platform/serial/ComPortMap.h"

#include "platform/settings/SettingsStore.h"

namespace platform::serial {

ComPortMap::ComPortMap()
    : m_store(SettingsStore::forApplication(QString::fromLatin1(kApplicationKey)))
{
}

// Keeps a reference, so the store must outlive this map.
ComPortMap::ComPortMap(const SettingsStore& store)
    : m_store(store)
{
}

QString ComPortMap::defaultDevicePath(int portNumber)
{
    if (portNumber < 1 || portNumber > 8)
        return {};
    // COM numbers start at 1 and ttyS at 0: COM3 is /dev/ttyS2.
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

QString ComPortMap::devicePath(int portNumber) const
{
    if (portNumber < 1 || portNumber > 8)
        return {};
    const QString key = QStringLiteral("COM%1").arg(portNumber);
    // Trimmed so that an entry of nothing but spaces counts as unmapped.
    const QString mapped = m_store.get(QString::fromLatin1(kSection), key).trimmed();
    return mapped.isEmpty() ? defaultDevicePath(portNumber) : mapped;
}

} // namespace platform::serial
