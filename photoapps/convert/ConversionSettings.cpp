/*
 * Carries the three photo set flags to and from one settings section. Loading and saving share the
 * key constants, so a renamed key changes for both.
 */
#include "photoapps/convert/ConversionSettings.h"

#include "platform/settings/SettingsStore.h"

namespace photoapps::convert {

namespace {
const QString kSection = QStringLiteral("BatchConversion");
const QString kCurrent = QStringLiteral("optCurrentDir.value");
const QString kSelected = QStringLiteral("optPrintSelected.value");
const QString kAlbum = QStringLiteral("optSelectList.value");
} // namespace

StoredPhotoSet LoadBatchConversionSettings(const platform::SettingsStore& store)
{
    StoredPhotoSet choice;
    // With nothing stored, the defaults select the current folder, as a fresh StoredPhotoSet does.
    choice.currentFolder = store.getBool(kSection, kCurrent, true);
    choice.selectedImages = store.getBool(kSection, kSelected, false);
    choice.photoAlbum = store.getBool(kSection, kAlbum, false);
    return choice;
}

void SaveBatchConversionSettings(platform::SettingsStore& store, const StoredPhotoSet& choice)
{
    // Held in a named variable so that it lives until the function returns, past the three writes.
    auto batch = store.batch();
    store.setBool(kSection, kCurrent, choice.currentFolder);
    store.setBool(kSection, kSelected, choice.selectedImages);
    store.setBool(kSection, kAlbum, choice.photoAlbum);
}

} // namespace photoapps::convert
