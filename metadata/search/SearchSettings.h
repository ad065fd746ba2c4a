#pragma once

#include "metadata/search/MetadataSearch.h"

namespace platform {
class SettingsStore;
}

namespace metadata {

/// The settings section of the search criteria.
inline constexpr char kSearchSettingsSection[] = "SearchSettings";

/// Reads the criteria and both options from the store: "matchCase", "matchWord", then for
/// each element of each array its keys ("searchNumeric(i).ValueHigh3" and the like, "(i)"
/// kept literally). An absent or unreadable value takes its default: false, empty, -1.
void LoadSearchSettings(platform::SettingsStore& store, SearchCriteria& criteria);

/// Writes the same 376 keys in the same order; truth values as True/False, numbers as
/// decimal text. False when the store could not be written.
bool SaveSearchSettings(platform::SettingsStore& store, const SearchCriteria& criteria);

} // namespace metadata
