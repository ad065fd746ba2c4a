/*
 * Moves the stamp window's control values between a StampForm and the settings store. One static
 * table describes each stored control by key, default text, reader and writer, and both directions
 * walk it, so a new setting is one new row. Loading goes in table order and stops at the first
 * refused value, which makes the order of the rows part of the behaviour.
 */
#include "photoapps/stamp/StampSettings.h"

#include <functional>
#include <optional>
#include <vector>

#include "photoapps/stamp/StampTables.h"
#include "platform/settings/SettingsStore.h"

namespace photoapps::stamp {

namespace {

const QString kSection = QStringLiteral("PutDateStamp");

// One stored control: its key, its text in the store, and how a stored text is put back
// (false when the control refuses it).
struct Field
{
    QString key;
    QString defaultText;
    std::function<QString(const StampForm&)> text;
    std::function<bool(StampForm&, const QString&)> put;
};

// Builds the writer for a list index. It takes -1 (no item selected) up to count - 1, so the nine
// font types accept -1 to 8, and leaves the form untouched on anything else.
std::function<bool(StampForm&, const QString&)> putIndex(int StampForm::*member, int count)
{
    return [member, count](StampForm& form, const QString& text) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok || value < -1 || value >= count)
            return false;
        form.*member = value;
        return true;
    };
}

// "True"/"False" in any case, or a whole number (non-zero is true).
std::optional<bool> truthOf(const QString& text)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("true") || word == QLatin1String("false"))
        return word == QLatin1String("true");
    bool ok = false;
    const int number = word.toInt(&ok);
    // "-1" gives true and "0" false; an empty or other text gives no value, which the caller
    // treats as a refusal.
    return ok ? std::optional<bool>(number != 0) : std::nullopt;
}

// One button of an option group; index must be below N, as the array access is not checked.
template <size_t N> Field option(const char* key, std::array<bool, N> StampForm::*group, size_t index, bool byDefault)
{
    return {QString::fromLatin1(key), platform::SettingsStore::boolText(byDefault),
            [group, index](const StampForm& form) { return platform::SettingsStore::boolText((form.*group)[index]); },
            [group, index](StampForm& form, const QString& text) {
                const std::optional<bool> on = truthOf(text);
                if (!on)
                    return false;
                // Clearing first makes the last True in table order win: True, True, False ends as
                // {false, true, false}. A stored False clears its own button only, so a group
                // stored as all False stays without a choice.
                if (*on)
                    (form.*group).fill(false);
                (form.*group)[index] = *on;
                return true;
            }};
}

// Takes whatever text is stored, so such a row never stops the loading.
Field text(const char* key, QString StampForm::*member)
{
    return {QString::fromLatin1(key), QString(), [member](const StampForm& form) { return form.*member; },
            [member](StampForm& form, const QString& value) {
                form.*member = value;
                return true;
            }};
}

Field number(const char* key, int StampForm::*member, int byDefault, int count)
{
    return {QString::fromLatin1(key), QString::number(byDefault),
            [member](const StampForm& form) { return QString::number(form.*member); }, putIndex(member, count)};
}

const std::vector<Field>& fields()
{
    using F = StampForm;
    // The defaults here are handed to the store and are separate from StampForm's initial values,
    // which survive for rows the loading does not reach. cboFontColor, for one, has 0 here and 4
    // there. List lengths come from the font tables, so a longer list widens the accepted range by
    // itself.
    static const std::vector<Field> table = {
        text("txtDateStamp.Text", &F::txtDateStamp),
        number("cboFontType.ListIndex", &F::cboFontType, 0, int(kFontTypes.size())),
        number("cboFontPoint.ListIndex", &F::cboFontPoint, 4, int(kFontPoints.size())),
        number("cboFontColor.ListIndex", &F::cboFontColor, 0, int(kFontColours.size())),
        option("optDateStampType(0).value", &F::optDateStampType, 0, true),
        option("optDateStampType(1).value", &F::optDateStampType, 1, false),
        option("optDateStampType(2).value", &F::optDateStampType, 2, false),
        number("chkBold.value", &F::chkBold, 0, 3),
        number("chkItalic.value", &F::chkItalic, 0, 3),
        option("optCurrentDir.value", &F::photoSet, 0, true),
        option("optPrintSelected.value", &F::photoSet, 1, false),
        option("optSelectList.value", &F::photoSet, 2, false),
        option("optGPSStamp(0).value", &F::optGPSStamp, 0, false),
        option("optGPSStamp(1).value", &F::optGPSStamp, 1, false),
        option("optGPSStamp(2).value", &F::optGPSStamp, 2, false),
        text("txtLat", &F::txtLat),
        text("txtLong", &F::txtLong),
        option("optMoonPhase(0).value", &F::optMoonPhase, 0, false),
        option("optMoonPhase(1).value", &F::optMoonPhase, 1, true),
    };
    return table;
}

} // namespace

bool LoadPutDateStampSettings(const platform::SettingsStore& store, StampForm& form)
{
    for (const Field& field : fields()) {
        // Rows put before a refusal keep their new values, so the form can end up partly loaded.
        if (!field.put(form, store.get(kSection, field.key, field.defaultText)))
            return false;
    }
    return true;
}

void SavePutDateStampSettings(platform::SettingsStore& store, const StampForm& form)
{
    // Held in a variable so that it lives until the loop has set the last key.
    auto batch = store.batch();
    for (const Field& field : fields())
        store.set(kSection, field.key, field.text(form));
}

} // namespace photoapps::stamp
