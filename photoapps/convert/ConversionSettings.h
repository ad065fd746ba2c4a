#pragma once

namespace platform {
class SettingsStore;
}

namespace photoapps::convert {

/// The one choice the batch window stores: which photo set it works on.
struct StoredPhotoSet
{
    bool currentFolder = true;
    bool selectedImages = false;
    bool photoAlbum = false;
};

/// Section "BatchConversion": "optCurrentDir.value", "optPrintSelected.value",
/// "optSelectList.value", as "True"/"False".
StoredPhotoSet LoadBatchConversionSettings(const platform::SettingsStore& store);
void SaveBatchConversionSettings(platform::SettingsStore& store, const StoredPhotoSet& choice);

} // namespace photoapps::convert
