/*
 * Answers the image dialogs from prepared lists without showing a window. Opening and saving also
 * keep the latest request, and adjusting counts its calls, so that a caller can check afterwards
 * what was asked.
 */
#include "platform/Seam.h"
#include "platform/imaging/dialogs/ImageDialogs.h"

namespace platform::imaging {

std::optional<QString> ScriptedImageDialogs::openImage(QWidget*, const OpenImageRequest& request)
{
    lastOpen = request;
    return platform::NextAnswer(openAnswers);
}

std::optional<SaveImageChoice> ScriptedImageDialogs::saveImage(QWidget*, const SaveImageRequest& request)
{
    lastSave = request;
    return platform::NextAnswer(saveAnswers);
}

std::optional<int> ScriptedImageDialogs::adjust(QWidget*, Adjustment, const QImage&)
{
    ++adjustCalls;
    return platform::NextAnswer(adjustAnswers);
}

// Leaves no record of the sources or the selection it was given.
std::optional<QString> ScriptedImageDialogs::chooseSource(QWidget*, const QStringList&, const QString&)
{
    return platform::NextAnswer(sourceAnswers);
}

} // namespace platform::imaging
