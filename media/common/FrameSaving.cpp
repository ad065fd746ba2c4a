/*
 * Gets a grabbed frame onto disk without silently replacing a file. Both the name chooser and the
 * save itself go through ConfirmReplace, which asks only when the path already exists.
 */
#include "media/common/FrameSaving.h"

#include <QFileInfo>

#include "files/FileTypes.h"
#include "media/common/NameFilters.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace media {

namespace {

constexpr int kPngQuality = 2;

} // namespace

bool ConfirmReplace(QWidget* parent, const QString& title, const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    return platform::messageBoxes().ask(
               parent, title,
               QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QString ChooseSaveName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                       const QString& suffix)
{
    // The dialog is told not to ask about overwriting, since the name may still change: "frame"
    // with suffix "bmp" becomes "frame.bmp", and that is the file to ask about.
    QString name = platform::fileDialogs().saveFileName(parent, title, start, DialogFilter(filter),
                                                        platform::FileDialogs::Overwrite::CallerAsks);
    if (name.isEmpty())
        return {};
    // Any existing suffix is kept, so "shot.v2" gets nothing added.
    if (!suffix.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + suffix;
    return ConfirmReplace(parent, title, name) ? name : QString();
}

FrameSave SaveFrameAs(QWidget* parent, platform::imaging::Image& frame,
                      const platform::imaging::SaveImageChoice& choice)
{
    // An empty name gives Kept without a question.
    if (choice.fileName.isEmpty() || !ConfirmReplace(parent, QStringLiteral("Save File"), choice.fileName))
        return FrameSave::Kept;
    const int quality = files::IsPngFile(choice.fileName) ? kPngQuality : choice.qualityFactor;
    // With a stamp, the one stampSize is passed twice and multiPage isn't used.
    const bool saved = choice.stamp
        ? frame.saveWithStamp(choice.fileName, choice.formatCode, choice.bitsPerPixel, quality, choice.stampSize,
                              choice.stampSize, choice.stampBitsPerPixel)
        : frame.save(choice.fileName, choice.formatCode, choice.bitsPerPixel, quality, choice.multiPage);
    return saved ? FrameSave::Saved : FrameSave::Failed;
}

} // namespace media
