/*
 * Plays the dialogs without any window, from answers queued beforehand, and records what would
 * have been shown. The marker and options scripts drive the same logic objects as the real
 * dialogs, so their checks and changes to the shared state really take place.
 */
#include "platform/Seam.h"
#include "trailbook/dialogs/MarkerFormLogic.h"
#include "trailbook/dialogs/OptionsLogic.h"
#include "trailbook/dialogs/TrailbookDialogs.h"

namespace trailbook {

void ScriptedDialogs::markerForm(QWidget*, const QString& caption, MarkerFormLogic& logic)
{
    shown << caption;
    MarkerFields fields = logic.FillMarkerForm();
    markerFormNames << fields.name;
    // Each step stands for one round of typing: it edits the fields and returns true for OK or
    // false for Cancel. The fields persist between rounds, so a step after a refused OK sees the
    // earlier values. An empty step ends the loop.
    while (const MarkerStep step = platform::NextAnswer(markerSteps)) {
        if (!step(fields))
            return; // Cancel
        const MarkerFormLogic::Outcome outcome = logic.ok(fields, nullptr);
        if (outcome.close)
            return;
        if (outcome.newName) {
            fields.name = *outcome.newName;
            markerFormNames << fields.name;
        }
    }
}

int ScriptedDialogs::dupNames(QWidget*, int count)
{
    shown << QStringLiteral("Duplicate Marker Name");
    dupCounts.push_back(count);
    // With no answer queued the result is 3, which is Cancel.
    return dupAnswers.empty() ? 3 : platform::NextAnswer(dupAnswers);
}

std::optional<QString> ScriptedDialogs::multiMarkers(QWidget*, const QStringList&)
{
    shown << QStringLiteral("Select Marker");
    return platform::NextAnswer(multiAnswers);
}

std::optional<TypedCentre> ScriptedDialogs::centerMap(QWidget*)
{
    shown << QStringLiteral("Center Map");
    return platform::NextAnswer(centreAnswers);
}

void ScriptedDialogs::options(QWidget*, OptionsLogic& logic)
{
    shown << QStringLiteral("Options");
    logic.load();
    // Loading does not store anything, so the step itself must call apply for its choices to
    // count.
    if (const OptionsStep step = platform::NextAnswer(optionsSteps))
        step(logic);
}

} // namespace trailbook
