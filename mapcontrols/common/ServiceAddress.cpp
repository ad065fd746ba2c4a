/*
 * Opens the settings store on every call and tidies the address found.
 */
#include "mapcontrols/common/ServiceAddress.h"

#include "platform/settings/SettingsStore.h"

namespace mapcontrols {

QString ReadServiceAddress(const QString& section, const QString& defaultAddress)
{
    const platform::SettingsStore store(platform::SettingsStore::filePathFor(kServiceSettingsApplication));
    QString base = store.get(section, kServiceAddressKey, defaultAddress).trimmed();
    // A value of only blanks counts as unset; the default loses its trailing slashes below too.
    if (base.isEmpty())
        base = defaultAddress;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

} // namespace mapcontrols
