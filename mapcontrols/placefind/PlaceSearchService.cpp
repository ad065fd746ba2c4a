#include "mapcontrols/placefind/PlaceSearchService.h"

#include "platform/settings/SettingsStore.h"

namespace mapcontrols::placefind {

QByteArray PlaceSearchBaseAddress()
{
    // A store of our own, read now: the host may have changed the file since we last looked.
    const platform::SettingsStore store(platform::SettingsStore::filePathFor(kServiceSettingsApplication));
    QString base = store.get(kServiceSettingsSection, kServiceSettingsKey, kDefaultServiceAddress).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base.toUtf8();
}

} // namespace mapcontrols::placefind
