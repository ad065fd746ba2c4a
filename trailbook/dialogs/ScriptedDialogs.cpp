#include "trailbook/dialogs/MarkerFormLogic.h"
#include "trailbook/dialogs/OptionsLogic.h"
#include "trailbook/dialogs/TrailbookDialogs.h"

namespace trailbook {

namespace {

template <typename T> std::optional<T> takeFront(std::deque<T>& queue)
{
    if (queue.empty())
        return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

void ScriptedDialogs::markerForm(QWidget*, const QString& caption, MarkerFormLogic& logic)
{
    shown << caption;
    MarkerFields fields = logic.FillMarkerForm();
    markerFormNames << fields.name;
    while (const auto step = takeFront(markerSteps)) {
        if (!(*step)(fields))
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
    return takeFront(dupAnswers).value_or(3);
}

std::optional<QString> ScriptedDialogs::multiMarkers(QWidget*, const QStringList&)
{
    shown << QStringLiteral("Select Marker");
    return takeFront(multiAnswers).value_or(std::nullopt);
}

std::optional<TypedCentre> ScriptedDialogs::centerMap(QWidget*)
{
    shown << QStringLiteral("Center Map");
    return takeFront(centreAnswers).value_or(std::nullopt);
}

void ScriptedDialogs::options(QWidget*, OptionsLogic& logic)
{
    shown << QStringLiteral("Options");
    logic.load();
    if (const auto step = takeFront(optionsSteps))
        (*step)(logic);
}

} // namespace trailbook
