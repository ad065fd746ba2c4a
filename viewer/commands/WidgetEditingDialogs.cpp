/*
 * Shows the editing dialogs to the user and turns what happened into an optional: the chosen
 * value, or nullopt when nothing was confirmed. The effect, resize and histogram dialogs live for
 * one call only, so results are read before it returns.
 */
#include "platform/ui/ColourChooser.h"
#include "viewer/commands/EditingDialogs.h"
#include "viewer/commands/EffectDialog.h"
#include "viewer/histogram/HistogramDialog.h"
#include "viewer/resize/ResizeDialog.h"

namespace viewer {

WidgetEditingDialogs::WidgetEditingDialogs(QString messageTitle)
    : m_title(std::move(messageTitle))
{
}

std::optional<EffectChoice> WidgetEditingDialogs::effect(QWidget* owner, const EffectRequest& request,
                                                         const QImage& preview)
{
    EffectDialog dialog(request, preview, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QRgb> WidgetEditingDialogs::colour(QWidget* owner, const QString& title)
{
    Q_UNUSED(title);
    const QColor chosen = platform::colourChooser().chooseColour(owner, Qt::white);
    // The check has to come before rgb(): an invalid QColor would give black there, as if the user
    // had picked it.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.rgb();
}

std::optional<ResizeChoice> WidgetEditingDialogs::resize(QWidget* owner, const ResizeProposal& proposal)
{
    ResizeDialog dialog(m_title, owner);
    dialog.InitTheForm(0, proposal);
    dialog.exec();
    bool ok = false;
    ResizeChoice choice;
    // The dialog's own ok flag decides here, not the return value of exec(); width, height and
    // type count only when it is true.
    dialog.GetResults(ok, choice.width, choice.height, choice.type);
    return ok ? std::optional<ResizeChoice>(choice) : std::nullopt;
}

void WidgetEditingDialogs::histogram(QWidget* owner, const QImage& picture)
{
    HistogramDialog(picture, owner).exec();
}

} // namespace viewer
