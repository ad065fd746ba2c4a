#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace mapcontrols::tessel {

/// The questions the map export asks the user; tests answer them from a script.
class SaveFileQuestions
{
public:
    virtual ~SaveFileQuestions() = default;
    /// A save dialog with the one filter "Jpg Files (*.jpg)" and an empty name; empty on Cancel.
    /// The dialog itself must not ask about overwriting: the name may still change.
    virtual QString askSaveFileName() = 0;
    /// Whether an existing file at the name that will really be written may be replaced.
    virtual bool confirmOverwrite(const QString& path) = 0;
};

enum class ExportOutcome
{
    NoPicture,
    Cancelled,
    Declined,
    EncodeFailed,
    WriteFailed,
    Written
};

/// ".jpg" is appended unless the name's extension is already ".jpg" in any letter case.
QString JpegFileNameFor(const QString& chosenName);

/// The comment every exported map carries, its terminating NUL included.
QByteArray MapJpegComment();

/// Asks for a name and writes the picture there as a JPEG (quality 100) through a temporary
/// file and a rename, so that a failed write never destroys a file already there.
ExportOutcome SaveMapJpeg(const QImage& picture, SaveFileQuestions& questions, QString* writtenPath = nullptr);

} // namespace mapcontrols::tessel
