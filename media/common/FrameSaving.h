#pragma once

#include <QString>

class QWidget;

namespace platform::imaging {
class Image;
struct SaveImageChoice;
} // namespace platform::imaging

namespace media {

/// Whether `path` may be written: true when no such file exists or the user agrees to
/// replace it.
bool ConfirmReplace(QWidget* parent, const QString& title, const QString& path);

/// A name to save under from the suite's file dialogs (`filter` in the "desc|patterns|..."
/// form): `suffix` is added to a name without one, and then an existing file is replaced
/// only when the user agrees. Empty on Cancel.
QString ChooseSaveName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                       const QString& suffix);

enum class FrameSave
{
    Saved,
    Kept,   ///< the user kept the file that was there
    Failed, ///< the image's lastError() says why
};

/// Saves a grabbed frame as the kit's save dialog chose: asks before replacing a file,
/// takes quality factor 2 for a PNG name, and embeds a stamp when asked.
FrameSave SaveFrameAs(QWidget* parent, platform::imaging::Image& frame,
                      const platform::imaging::SaveImageChoice& choice);

} // namespace media
