#pragma once

#include <QString>

namespace platform {
class SettingsStore;
}

namespace platform::serial {

/// Which device stands behind COM1..COM8. Users with USB adapters map, for example,
/// COM1 to /dev/ttyUSB0 in the "Serial Ports" store, section "Ports", key "COM1".
class ComPortMap
{
public:
    /// Reads the process-wide "Serial Ports" store.
    ComPortMap();
    explicit ComPortMap(const SettingsStore& store);

    /// The device path of COM<portNumber>; /dev/ttyS<portNumber - 1> unless mapped.
    /// Empty for a number outside 1..8.
    QString devicePath(int portNumber) const;

    static QString defaultDevicePath(int portNumber);

    static constexpr const char* kApplicationKey = "Serial Ports";
    static constexpr const char* kSection = "Ports";

private:
    const SettingsStore& m_store;
};

} // namespace platform::serial
