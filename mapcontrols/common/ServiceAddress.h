#pragma once

#include <QString>

namespace mapcontrols {

/// The web services the controls talk to are configured in one place a user can find and
/// edit: the "Trailbook" settings file, one section per service, each with the key
/// "BaseAddress" (scheme and host, optionally a path; no trailing "/").
inline const QString kServiceSettingsApplication = QStringLiteral("Trailbook");
inline const QString kServiceAddressKey = QStringLiteral("BaseAddress");

/// The base address of a service's section, read afresh (a host may have changed the file
/// since we last looked), blanks and trailing "/" removed; the default when it is unset.
QString ReadServiceAddress(const QString& section, const QString& defaultAddress);

} // namespace mapcontrols
