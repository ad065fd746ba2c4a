/*
 * Turns a picture and a chosen name into a JPEG on disk. SaveMapJpeg takes its steps in a fixed
 * order: picture check, name, overwrite question, encoding, write. The first step that fails
 * returns its own outcome, so a null picture raises no question and the target is not opened until
 * the encoded bytes are complete.
 */
#include "mapcontrols/tessel/MapExport.h"

#include <QFileInfo>
#include <QSaveFile>

#include "mapcontrols/tessel/JpegEncoder.h"

namespace mapcontrols::tessel {

QString JpegFileNameFor(const QString& chosenName)
{
    const QString fileName = QFileInfo(chosenName).fileName();
    // Searched in the bare file name, so a dot in a directory does not count: "maps.v2/trip" gets
    // ".jpg" appended, and "trip.jpeg" becomes "trip.jpeg.jpg".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    if (extension.toUpper() == QLatin1String(".JPG"))
        return chosenName;
    return chosenName + QStringLiteral(".jpg");
}

QByteArray MapJpegComment()
{
    return QByteArray("courtesy of Quorvel Inc.", 25); // the NUL goes into the file too
}

ExportOutcome SaveMapJpeg(const QImage& picture, SaveFileQuestions& questions, QString* writtenPath)
{
    if (picture.isNull())
        return ExportOutcome::NoPicture;
    const QString chosen = questions.askSaveFileName();
    if (chosen.isEmpty())
        return ExportOutcome::Cancelled;
    const QString target = JpegFileNameFor(chosen);
    if (QFileInfo::exists(target) && !questions.confirmOverwrite(target))
        return ExportOutcome::Declined;

    const std::optional<QByteArray> jpeg = EncodeJpeg(picture, 100, MapJpegComment());
    if (!jpeg)
        return ExportOutcome::EncodeFailed;

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(*jpeg) != jpeg->size() || !file.commit())
        return ExportOutcome::WriteFailed;
    if (writtenPath)
        *writtenPath = target;
    return ExportOutcome::Written;
}

} // namespace mapcontrols::tessel
