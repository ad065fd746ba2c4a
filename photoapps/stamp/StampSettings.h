#pragma once

#include <QString>
#include <array>

namespace platform {
class SettingsStore;
}

namespace photoapps::stamp {

/// The stamp window's stored controls, by the names the settings keys use.
struct StampForm
{
    QString txtDateStamp;
    int cboFontType = 0;
    int cboFontPoint = 4;
    int cboFontColor = 4;
    std::array<bool, 3> optDateStampType = {true, false, false};
    int chkBold = 1;
    int chkItalic = 0;
    std::array<bool, 3> photoSet = {true, false, false}; ///< current folder, selected, album
    std::array<bool, 3> optGPSStamp = {false, false, true};
    QString txtLat;
    QString txtLong;
    std::array<bool, 2> optMoonPhase = {false, true};

    bool operator==(const StampForm&) const = default;
};

/// Section "PutDateStamp", 19 keys read in order onto form (which holds the window's
/// built-in selections). An option set on turns the others of its group off, as option
/// buttons do. A stored value its control refuses (an index outside its list, a check
/// value other than 0 to 2, a truth value that is neither True nor False) ends the
/// reading there: the later keys keep form's values. False when reading stopped early.
bool LoadPutDateStampSettings(const platform::SettingsStore& store, StampForm& form);
void SavePutDateStampSettings(platform::SettingsStore& store, const StampForm& form);

/// The option of a group that is on, -1 when none is.
template <size_t N> int ChosenOption(const std::array<bool, N>& group)
{
    for (size_t i = 0; i < N; ++i)
        if (group[i])
            return int(i);
    return -1;
}

} // namespace photoapps::stamp
