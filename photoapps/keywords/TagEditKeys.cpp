/*
 * Turns the texts of the metadata window into the edit list of a keyword write, and stores and
 * reloads the fixed box texts in the settings. The functions walk kFixedKeywords by index, so a
 * position in FixedTexts stands for the same keyword throughout. The free pairs go into the edits
 * but not into the settings.
 */
#include "photoapps/keywords/TagEditKeys.h"

#include "platform/settings/SettingsStore.h"

namespace photoapps::keywords {

namespace {

const QString kSection = QStringLiteral("AddTags");

QString keyOf(const FixedKeyword& fixed)
{
    return QString::fromLatin1(fixed.box) + QStringLiteral(".Text");
}

} // namespace

metapanel::EditList TagEditList(const FixedTexts& fixed, const FreePairs& pairs)
{
    metapanel::EditList edits;
    for (size_t i = 0; i < kFixedKeywords.size(); ++i)
        metapanel::AddEdit(edits, QString::fromLatin1(kFixedKeywords[i].keyword), fixed[i]);
    // An empty value needs no test here, because AddEdit drops such a pair itself.
    for (const FreePair& pair : pairs)
        if (!pair.keyword.isEmpty())
            metapanel::AddEdit(edits, pair.keyword, pair.value);
    return edits;
}

FixedTexts LoadAddTagsSettings(const platform::SettingsStore& store)
{
    FixedTexts texts;
    for (size_t i = 0; i < kFixedKeywords.size(); ++i)
        texts[i] = store.get(kSection, keyOf(kFixedKeywords[i]));
    return texts;
}

void SaveAddTagsSettings(platform::SettingsStore& store, const FixedTexts& fixed)
{
    auto batch = store.batch();
    for (size_t i = 0; i < kFixedKeywords.size(); ++i)
        store.set(kSection, keyOf(kFixedKeywords[i]), fixed[i]);
}

} // namespace photoapps::keywords
