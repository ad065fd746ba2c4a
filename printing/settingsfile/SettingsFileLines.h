#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "printing/setup/SetupControls.h"

namespace printing {

/// One of lines 1 to 65 of a Print Settings File: how it is written from the multi-image
/// setup's controls and what reading it does to them.
struct SettingsFileLine
{
    std::function<QString(const MultiSetupControls&)> write;
    /// Applies the line; empty on success, else why the line cannot be used (reading
    /// stops there).
    std::function<QString(MultiSetupControls&, const QString&)> read;

    /// "True" or "False", the same in every locale.
    static QString truth(bool value);
    /// A blank, the digits and a blank ("-" instead of the first blank when negative).
    static QString whole(int value);
};

/// Lines 1 to 65 in order (line 66, whether paths follow, is the file's own).
const std::vector<SettingsFileLine>& SettingsFileLineTable();

} // namespace printing
