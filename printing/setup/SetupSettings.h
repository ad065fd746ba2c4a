#pragma once

#include <QStringList>

#include "printing/setup/SetupControls.h"

namespace platform {
class SettingsStore;
}

namespace printing {

/// The settings sections of the two print setups, under the application's store: the
/// single-image setup's "PrinterSetupSingle" and the multi-image setup's "PrinterSetup".
/// Keys are read one at a time in a fixed order, each applied at once; a missing key
/// gives its default.

inline constexpr const char* kSingleSection = "PrinterSetupSingle";
inline constexpr const char* kMultiSection = "PrinterSetup";

void LoadPrinterSetupSingleSettings(SingleSetupControls& controls, const platform::SettingsStore& store);
void SavePrinterSetupSingleSettings(const SingleSetupControls& controls, platform::SettingsStore& store);

/// fillHistories: the header and footer histories are filled once per load of the
/// dialog; a second reading (OpenSettings) leaves them as they are.
void LoadPrinterSetupSettings(MultiSetupControls& controls, const platform::SettingsStore& store,
                              bool fillHistories = true);
void SavePrinterSetupSettings(const MultiSetupControls& controls, platform::SettingsStore& store);

/// The keys in reading order.
QStringList PrinterSetupKeys();

} // namespace printing
