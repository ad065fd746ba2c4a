#include "viewer/commands/EditingDialogs.h"

namespace viewer {

namespace {

template <typename T> T Next(std::deque<T>& script)
{
    T answer;
    if (!script.empty()) {
        answer.swap(script.front());
        script.pop_front();
    }
    return answer;
}

} // namespace

std::optional<EffectChoice> ScriptedEditingDialogs::effect(QWidget*, const EffectRequest& request, const QImage&)
{
    effectRequests.push_back(request);
    return Next(effectAnswers);
}

std::optional<QRgb> ScriptedEditingDialogs::colour(QWidget*, const QString& title)
{
    colourTitles << title;
    return Next(colourAnswers);
}

std::optional<ResizeChoice> ScriptedEditingDialogs::resize(QWidget*, const ResizeProposal& proposal)
{
    resizeProposals.push_back(proposal);
    return Next(resizeAnswers);
}

void ScriptedEditingDialogs::histogram(QWidget*, const QImage& picture)
{
    histogramPictures.push_back(picture);
}

} // namespace viewer
