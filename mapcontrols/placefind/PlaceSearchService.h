#pragma once

#include <QByteArray>
#include <QString>

#include "mapcontrols/common/ServiceAddress.h"

namespace mapcontrols::placefind {

/// Where the place-search service is: the "BaseAddress" key (scheme and host, no
/// trailing "/") of the section "PlaceSearchService" in the "Trailbook" settings, read
/// afresh at every search.
inline const QString kServiceSettingsApplication = mapcontrols::kServiceSettingsApplication;
inline const QString kServiceSettingsSection = QStringLiteral("PlaceSearchService");
inline const QString kServiceSettingsKey = mapcontrols::kServiceAddressKey;
inline const QString kDefaultServiceAddress = QStringLiteral("http://localhost");

QByteArray PlaceSearchBaseAddress();

} // namespace mapcontrols::placefind
