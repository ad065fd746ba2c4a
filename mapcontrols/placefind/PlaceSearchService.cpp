/*
 * Looks up the place-search service's address in its settings section, as UTF-8 bytes.
 */
#include "mapcontrols/placefind/PlaceSearchService.h"

namespace mapcontrols::placefind {

QByteArray PlaceSearchBaseAddress()
{
    return ReadServiceAddress(kServiceSettingsSection, kDefaultServiceAddress).toUtf8();
}

} // namespace mapcontrols::placefind
