/*
 * Describes a file for the information panel as plain data: lines at fixed pixel positions, box
 * texts and flags for what is visible. ShowFileInformation chooses between an album, a print
 * settings file and a picture, the last covering every other file. Pictures are read through
 * PanelReaders, and their format and dimension lines pass through PanelMemory, which
 * describePicture must fill before PaintFileDates prints them. ReadPanel joins this with the
 * standard readers and loads the preview.
 */
#include "browser/panel/FileInformation.h"

#include <QFileInfo>

#include "browser/album/AlbumFile.h"
#include "browser/listing/MetadataBridge.h"
#include "files/FileTypes.h"
#include "files/PathHelpers.h"
#include "metadata/keywords/KeywordText.h"
#include "metadata/text/ExifDate.h"
#include "platform/text/GeneralDate.h"

namespace browser {

using namespace files;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Empty when the file is missing, which is what makes appendFactLine drop the line.
QString dateText(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? platform::FormatGeneralDate(info.lastModified()) : QString();
}

// The plain byte count without separators, as in "1536"; an existing empty file gives "0" and so
// keeps its line.
QString sizeText(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? QString::number(info.size()) : QString();
}

// A line that names a fact of the file on disk: left out when the file is not there
// (an empty current file, a file removed since), rather than shown with nothing after it.
void appendFactLine(PanelContent& c, const QString& label, const QString& value, const QString& unit, int x, int y)
{
    if (!value.isEmpty())
        c.lines.append({label + value + unit, x, y, false, 8});
}

// The format codes for which describePicture adds the camera and GPS blocks. Code 0, used when the
// headers cannot be read, is not among them.
bool isExifFormat(int code)
{
    return code == 96 || code == 97 || code == 98 || code == 101;
}

// A photo album: an optional comment between two "#" lines, then one entry per line.
void describeAlbum(const QString& path, PanelContent& c)
{
    c.lines.append({QStringLiteral("Photo Album"), 47, 95, true, 12});
    appendFactLine(c, QStringLiteral("Date: "), dateText(path), QString(), 57, 145);
    appendFactLine(c, QStringLiteral("Size: "), sizeText(path), QString(), 57, 160);
    c.lines.append({QStringLiteral("Photo Album Comments"), 47, 225, true, 8});
    c.lines.append({QStringLiteral("Photo Album File(s)"), 52, 395, true, 8});

    // The album window's own reader: one codec and one size limit for every album file.
    const album::AlbumText album = album::ReadAlbumFile(path).album;
    // An album without a comment leaves the box empty rather than holding a lone line break.
    c.commentText = album.comment.isEmpty() ? QString() : album.comment + kCrLf;
    for (const QString& entry : album.paths)
        c.descriptionText += entry + kCrLf;
    c.showComment = true;
    c.showDescription = true;
    // Added last because the count is known only after reading the album. Lines carry their own
    // position, so it still appears at y 175, just below the size at 160.
    c.lines.append({QStringLiteral("Total Files: ") + QString::number(album.paths.size()), 57, 175, false, 8});
}

// Positions are offsets from (x, y). Called with (7, 345), the format lands at (7, 295) and the
// rest at x 27: dimension at y 315, date taken at 330, modified at 363 and size at 378.
void PaintFileDates(const QString& path, int x, int y, const PanelReaders& r, const PanelMemory& m, PanelContent& c)
{
    appendFactLine(c, QString(), m.gsFormatLine, QString(), x, y - 50);
    appendFactLine(c, QString(), m.gsDimensionLine, QString(), x + 20, y - 30);
    if (IsTaggableImage(path) && r.dateTaken) {
        const QString taken = r.dateTaken(path);
        if (!taken.isEmpty())
            c.lines.append(
                {QStringLiteral("Date Taken:  ") + metadata::FormatExifDateTime(taken), x + 20, y - 15, false, 8});
    }
    appendFactLine(c, QStringLiteral("Modified: "), dateText(path), QString(), x + 20, y + 18);
    appendFactLine(c, QStringLiteral("Size: "), sizeText(path), QStringLiteral(" Bytes"), x + 20, y + 33);
}

void describePicture(const QString& path, const PanelReaders& r, PanelMemory& m, PanelContent& c)
{
    if (IsMediaFile(path))
        c.lines.append({QStringLiteral("Video File"), 57, 405, true, 10});
    c.showPicture = true;
    c.picturePath = path;

    // A file that cannot be read shows empty format and dimension lines, never those
    // of the file described before it.
    m.gsFormatLine.clear();
    m.gsDimensionLine.clear();
    // A missing reader counts as an unreadable file.
    const std::optional<PictureInfo> info = r.pictureInfo ? r.pictureInfo(path) : std::nullopt;
    int formatCode = 0;
    if (info) {
        formatCode = info->formatCode;
        m.gsDimensionLine
            = QStringLiteral("Dimension:  %1 X %2 X %3").arg(info->width).arg(info->height).arg(info->bitsPerPixel);
        m.gsFormatLine = QStringLiteral("Format: ") + FileFormatName(formatCode);
    } else {
        // With the flag off, ReadPanel does not try to load a preview; picturePath stays set all
        // the same.
        c.showPicture = false;
    }

    QString text;
    if (IsTaggableImage(path)) {
        // This heading makes text non-empty, so a taggable image gets its description box even
        // without keywords. For other files text stays empty and the box hidden.
        text = QStringLiteral("--------------- Image Description ------------------------") + kCrLf;
        QString keywordText = r.keywordText ? r.keywordText(path) : QString();
        text += metadata::NormalizeKeywordText(keywordText);
        // The path tests let a TIFF or PNG file have its general tags even when its format code is
        // still 0. The camera and GPS blocks depend on the code alone.
        if (isExifFormat(formatCode) || IsTiffFile(path) || IsPngFile(path))
            text += kCrLf + (r.generalTags ? r.generalTags(path) : QString());
        if (isExifFormat(formatCode)) {
            text += kCrLf + (r.cameraExif ? r.cameraExif(path) : QString());
            text += kCrLf + (r.gpsExif ? r.gpsExif(path) : QString());
        }
    }
    if (!text.isEmpty()) {
        if (IsDicomFile(path)) {
            c.lines.append({QStringLiteral("DICOM Image Information"), 37, 395, true, 8});
            // The text gathered so far only opened this branch; the DICOM tags replace it
            // entirely.
            text = r.dicomTags ? r.dicomTags(path) : QString();
        } else {
            c.lines.append({QStringLiteral("Image Description Comments/Metadata"), 2, 395, true, 8});
        }
        c.descriptionText = text;
        c.showDescription = true;
    }
    PaintFileDates(path, 7, 345, r, m, c);
}

} // namespace

// Fills every reader, so the checks for an empty one matter only for sets put together elsewhere.
PanelReaders PanelReaders::standard()
{
    PanelReaders r;
    r.pictureInfo = ReadPictureInfo;
    r.keywordText = FileKeywordText;
    r.dateTaken = ReadDateTaken;
    r.generalTags = PanelGeneralTagsText;
    r.cameraExif = PanelCameraExifText;
    r.gpsExif = PanelGpsExifText;
    r.dicomTags = PanelDicomTagsText;
    return r;
}

PanelContent PaintInfoPanelBackground(const QString& text)
{
    PanelContent c;
    c.title = FileNameOfPath(text);
    return c;
}

PanelContent ShowFileInformation(const QString& path, const PanelReaders& readers, PanelMemory& memory)
{
    PanelContent c;
    c.title = FileNameOfPath(path);
    if (IsImageListFile(path))
        c.typeIcon = 13;
    else if (IsMediaFile(path))
        c.typeIcon = 19;
    else if (IsPrintSettingsFile(path))
        c.typeIcon = 20;
    else
        c.typeIcon = 17;

    // Media files have their own icon above but no branch here: describePicture handles them and
    // adds the "Video File" line. Only that branch changes memory, so after an album or print
    // settings file it still holds the lines of an earlier picture.
    if (IsImageListFile(path)) {
        describeAlbum(path, c);
    } else if (IsPrintSettingsFile(path)) {
        c.lines.append({QStringLiteral("Print Setting File"), 47, 95, true, 12});
        appendFactLine(c, QStringLiteral("Date: "), dateText(path), QString(), 57, 145);
        appendFactLine(c, QStringLiteral("Size: "), sizeText(path), QString(), 57, 160);
    } else {
        describePicture(path, readers, memory, c);
    }
    return c;
}

// memory comes by value, so the job works on its own copy; a caller that wants the texts to
// persist must take them back from the result.
PanelRead ReadPanel(const QString& path, PanelMemory memory, QSize box)
{
    PanelRead read;
    read.content = ShowFileInformation(path, PanelReaders::standard(), memory);
    // Moved only after ShowFileInformation has updated it.
    read.memory = std::move(memory);
    if (read.content.showPicture)
        read.picture = LoadPreviewPicture(path, box);
    return read;
}

} // namespace browser
