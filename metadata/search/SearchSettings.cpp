/*
 * Moves the search criteria between memory and the settings store. Each ArrayKeys constant names
 * an array and lists the fields it stores; forEachKey turns that list into store keys, and load
 * and save hand it a visitor that reads or writes the matching member. Both directions share these
 * lists, so a field added to one is saved and loaded alike. The two match options are handled
 * apart, ahead of the arrays.
 */
#include "metadata/search/SearchSettings.h"

#include "platform/settings/SettingsStore.h"

namespace metadata {

namespace {

const QString kSection = QString::fromLatin1(kSearchSettingsSection);

// The fields each array stores, in their stored order.
enum Field
{
    // These values index the names array in keyOf, so a new or moved field needs the same change
    // there.
    Checked,
    Keyword,
    String,
    Value,
    ValueHigh
};

struct ArrayKeys
{
    const char* name;
    // An initializer_list does not own its elements. The constants below are brace-initialized at
    // namespace scope, which keeps the elements alive as long as the constants; a list assigned
    // later would dangle.
    std::initializer_list<Field> fields;
};

QString keyOf(const char* array, Field field, size_t index)
{
    static const char* const names[] = {"CHECKED", "Keyword", "String", "value", "ValueHigh"};
    // The first arg call fills %1 and %2, the second %3: "searchInfo", Value and 2 give
    // "searchInfo(i).value2".
    return QStringLiteral("%1(i).%2%3").arg(QLatin1String(array), QLatin1String(names[field])).arg(index);
}

// A bound that is not a 16-bit whole number reads as empty.
qint16 readBound(const platform::SettingsStore& store, const QString& key)
{
    bool ok = false;
    const int v = store.get(kSection, key).trimmed().toInt(&ok);
    // "40000" parses as an int but fails the range test and gives -1; a bare cast would wrap it to
    // -25536.
    return ok && v >= -32768 && v <= 32767 ? qint16(v) : qint16(-1);
}

// Every key of an array, element by element and in stored order, with its criterion.
template <typename List, typename Visit> void forEachKey(const ArrayKeys& keys, List& list, Visit visit)
{
    for (size_t i = 0; i < list.size(); ++i)
        for (const Field f : keys.fields)
            visit(keyOf(keys.name, f, i), f, list[i]);
}

// Fields missing from the list are left alone: a searchSpectrum element keeps the Keyword it
// already had.
template <size_t N>
void load(const platform::SettingsStore& store, const ArrayKeys& keys, std::array<SearchCriterion, N>& list)
{
    forEachKey(keys, list, [&](const QString& key, Field f, SearchCriterion& c) {
        switch (f) {
        case Checked:
            c.CHECKED = store.getBool(kSection, key, false);
            break;
        case Keyword:
            c.Keyword = store.get(kSection, key);
            break;
        case String:
            c.String = store.get(kSection, key);
            break;
        case Value:
            c.value = readBound(store, key);
            break;
        case ValueHigh:
            c.ValueHigh = readBound(store, key);
            break;
        }
    });
}

template <size_t N>
void save(platform::SettingsStore& store, const ArrayKeys& keys, const std::array<SearchCriterion, N>& list)
{
    forEachKey(keys, list, [&](const QString& key, Field f, const SearchCriterion& c) {
        switch (f) {
        case Checked:
            store.setBool(kSection, key, c.CHECKED);
            break;
        case Keyword:
            store.set(kSection, key, c.Keyword);
            break;
        case String:
            store.set(kSection, key, c.String);
            break;
        case Value:
            store.setInt(kSection, key, c.value);
            break;
        case ValueHigh:
            store.setInt(kSection, key, c.ValueHigh);
            break;
        }
    });
}

const ArrayKeys kCharacter{"searchCharacter", {Checked, Keyword, String}};
const ArrayKeys kNumeric{"searchNumeric", {Checked, Keyword, Value, ValueHigh}};
const ArrayKeys kSpectrum{"searchSpectrum", {Checked, Value, ValueHigh}};
const ArrayKeys kSample{"searchSample", {Checked, String}};
const ArrayKeys kInfo{"searchInfo", {Checked, Value, ValueHigh}};
const ArrayKeys kScope{"searchScope", {Checked, Value, ValueHigh}};

} // namespace

void LoadSearchSettings(platform::SettingsStore& store, SearchCriteria& criteria)
{
    criteria.matchCase = store.getBool(kSection, QStringLiteral("matchCase"), false);
    criteria.matchWord = store.getBool(kSection, QStringLiteral("matchWord"), false);
    load(store, kCharacter, criteria.searchCharacter);
    load(store, kNumeric, criteria.searchNumeric);
    load(store, kSpectrum, criteria.searchSpectrum);
    load(store, kSample, criteria.searchSample);
    load(store, kInfo, criteria.searchInfo);
    load(store, kScope, criteria.searchScope);
}

bool SaveSearchSettings(platform::SettingsStore& store, const SearchCriteria& criteria)
{
    {
        // The inner block destroys the batch before lastError() is read, so an error raised while
        // the batch ends still reaches the result.
        auto batch = store.batch();
        store.setBool(kSection, QStringLiteral("matchCase"), criteria.matchCase);
        store.setBool(kSection, QStringLiteral("matchWord"), criteria.matchWord);
        save(store, kCharacter, criteria.searchCharacter);
        save(store, kNumeric, criteria.searchNumeric);
        save(store, kSpectrum, criteria.searchSpectrum);
        save(store, kSample, criteria.searchSample);
        save(store, kInfo, criteria.searchInfo);
        save(store, kScope, criteria.searchScope);
    }
    return store.lastError().isEmpty();
}

} // namespace metadata
