/*
 * Stands in for the editing dialogs without showing a window. Each call keeps what it was asked in
 * a list, and those that return a value take it through platform::NextAnswer from a separate list
 * of answers.
 */
#include "platform/Seam.h"
#include "viewer/commands/EditingDialogs.h"

namespace viewer {

std::optional<EffectChoice> ScriptedEditingDialogs::effect(QWidget*, const EffectRequest& request, const QImage&)
{
    // Kept before the answer is taken, so the request is on record whatever the answer turns out
    // to be.
    effectRequests.push_back(request);
    return platform::NextAnswer(effectAnswers);
}

std::optional<QRgb> ScriptedEditingDialogs::colour(QWidget*, const QString& title)
{
    colourTitles << title;
    return platform::NextAnswer(colourAnswers);
}

std::optional<ResizeChoice> ScriptedEditingDialogs::resize(QWidget*, const ResizeProposal& proposal)
{
    resizeProposals.push_back(proposal);
    return platform::NextAnswer(resizeAnswers);
}

void ScriptedEditingDialogs::histogram(QWidget*, const QImage& picture)
{
    histogramPictures.push_back(picture);
}

} // namespace viewer
