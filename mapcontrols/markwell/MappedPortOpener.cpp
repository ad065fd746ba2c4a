#include "mapcontrols/markwell/MappedPortOpener.h"

#include "platform/serial/ComPortMap.h"
#include "platform/serial/TermiosSerialPort.h"
#include "platform/settings/SettingsStore.h"

namespace mapcontrols::markwell {

std::unique_ptr<platform::serial::SerialPort> MappedPortOpener::open(int portNumber, int baudRate)
{
    using platform::serial::ComPortMap;
    // Read afresh at every open: the file is small, and opens come a few per transfer.
    const platform::SettingsStore store(
        platform::SettingsStore::filePathFor(QString::fromLatin1(ComPortMap::kApplicationKey)));
    return platform::serial::TermiosSerialPort::open(ComPortMap(store).devicePath(portNumber), baudRate);
}

} // namespace mapcontrols::markwell
