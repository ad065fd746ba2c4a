#include "platform/imaging/dialogs/ImageDialogs.h"

namespace platform::imaging {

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

std::optional<QString> ScriptedImageDialogs::openImage(QWidget*, const OpenImageRequest& request)
{
    lastOpen = request;
    return Next(openAnswers);
}

std::optional<SaveImageChoice> ScriptedImageDialogs::saveImage(QWidget*, const SaveImageRequest& request)
{
    lastSave = request;
    return Next(saveAnswers);
}

std::optional<int> ScriptedImageDialogs::adjust(QWidget*, Adjustment, const QImage&)
{
    ++adjustCalls;
    return Next(adjustAnswers);
}

std::optional<QString> ScriptedImageDialogs::chooseSource(QWidget*, const QStringList&)
{
    return Next(sourceAnswers);
}

} // namespace platform::imaging
