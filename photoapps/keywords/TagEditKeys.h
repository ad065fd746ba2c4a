#pragma once

#include <QString>
#include <array>

#include "photoapps/metapanel/PhotoKeywordWrite.h"

namespace platform {
class SettingsStore;
}

namespace photoapps::keywords {

/// One fixed keyword box of the photo metadata window.
struct FixedKeyword
{
    const char* box; ///< control name; its settings key is box ".Text"
    const char* label;
    const char* keyword; ///< the keyword written
    int tab;             ///< index into kTabs
};

inline constexpr std::array<const char*, 4> kTabs
    = {"&Address Information", "Weather Conditions", "Misc.", "Custom Keywords"};

/// The 23 fixed keywords in the order a write applies them (and the settings keep them).
inline constexpr std::array<FixedKeyword, 23> kFixedKeywords = {{
    {"txtName", "Name:", "Name", 0},
    {"txtAddress", "Address:", "Address", 0},
    {"txtCity", "City:", "City", 0},
    {"txtState", "State:", "State", 0},
    {"txtZip", "Zip Code:", "Zip_Code", 0},
    {"txtHomePhone", "Home Phone:", "Home_Phone", 0},
    {"txtBusPhone", "Business Phone:", "Business_Phone", 0},
    {"txtCellPhone", "Cell Phone:", "Cell_Phone", 0},
    {"txtFax", "Fax:", "Fax", 0},
    {"txtSubject", "Subject:", "Subject", 2},
    {"txtLocation", "Location:", "Location", 2},
    {"txtEvent", "Event:", "Event", 2},
    {"txtComment", "Comments:", "Comment", 2},
    {"txtTemperature", "Temperature:", "Temperature", 1},
    {"txtPressure", "Pressure:", "Pressure", 1},
    {"txtHumidity", "Humidity:", "Humidity", 1},
    {"txtVisibility", "Visibility:", "Visibility", 1},
    {"txtWind", "Wind:", "Wind", 1},
    {"txtDewPoint", "Dew Point:", "Dew_Point", 1},
    {"txtUVIndex", "UV Index:", "UV_Index", 1},
    {"txtMoonPhase", "Moon Phase:", "Moon_Phase", 1},
    {"txtPrecipitation", "Precipitation:", "Precipitation", 1},
    {"txtConditions", "Conditions:", "Conditions", 1},
}};

using FixedTexts = std::array<QString, 23>;

/// A free keyword and value pair of the fourth tab.
struct FreePair
{
    QString keyword;
    QString value;
};
using FreePairs = std::array<FreePair, 4>;

/// The write's edits: each filled fixed box in table order, then each pair whose keyword
/// and value are both filled; texts as typed.
metapanel::EditList TagEditList(const FixedTexts& fixed, const FreePairs& pairs);

/// Section "AddTags": the 23 box texts, "" by default.
FixedTexts LoadAddTagsSettings(const platform::SettingsStore& store);
void SaveAddTagsSettings(platform::SettingsStore& store, const FixedTexts& fixed);

} // namespace photoapps::keywords
