/*
 * Connects files to the tag decoders and produces either panel text or list rows. FileSlotSource
 * reads a file's slots into a map and wraps it as a SlotSource, the decoders turn that into lines,
 * and TagPanelText joins them for the panel. ImageInfoRows takes another path: it uses the image
 * headers and the file system instead of slots.
 */
#include "metadata/tags/TagDecoders.h"

#include <QFileInfo>

#include "files/FileTypes.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "platform/text/GeneralDate.h"

namespace metadata {

SlotSource FileSlotSource(const QString& path)
{
    // One pass over the file serves every entry of a table.
    const QMap<int, platform::imaging::SlotValue> values = platform::imaging::ReadAllComments(path, 0);
    // The map is captured by value, so the source stays usable after this function returns. A slot
    // missing from the map gives a default-constructed SlotValue.
    return [values](int slot) { return values.value(slot); };
}

QString GeneralTagsText(const QString& path)
{
    return TagPanelText(kGeneralTagsHeader, DecodeGeneralTags(FileSlotSource(path), files::IsPngFile(path)));
}

QString CameraExifText(const QString& path)
{
    return TagPanelText(kCameraExifHeader, CameraTagRows(path));
}

QString GpsExifText(const QString& path)
{
    return TagPanelText(kGpsExifHeader, GpsTagRows(path));
}

QString DicomTagsText(const QString& path)
{
    // The empty header makes TagPanelText leave out the header line.
    return TagPanelText({}, DicomTagRows(path));
}

QVector<TagLine> CameraTagRows(const QString& path)
{
    return DecodeCameraTags(FileSlotSource(path));
}

QVector<TagLine> GpsTagRows(const QString& path)
{
    return DecodeGpsTags(FileSlotSource(path));
}

QVector<TagLine> DicomTagRows(const QString& path)
{
    return DecodeDicomTags(FileSlotSource(path));
}

namespace {

// A file date at exactly midnight shows the date alone.
QString fileDateText(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const QDateTime modified = info.lastModified();
    // The locale's short date is used here so that no time of 00:00 appears.
    if (modified.time() == QTime(0, 0))
        return QLocale().toString(modified.date(), QLocale::ShortFormat);
    return platform::FormatGeneralDate(modified, QLocale());
}

// The text label stays empty, so these lines suit the report list and not the panel text.
TagLine row(const char* label, const QString& value = {})
{
    return TagLine{QString::fromLatin1(label), {}, value};
}

} // namespace

QVector<TagLine> ImageInfoRows(const QString& path)
{
    // All ten rows are built before the headers are read, so an unreadable image still returns its
    // labels. The date comes from the file system and is filled in either way.
    QVector<TagLine> rows{row("File Format"),        row("Image Width"),
                          row("Image Height"),       row("Bits per Pixel"),
                          row("Compression Type"),   row("X Resolution"),
                          row("Y Resolution"),       row("Image Size in Memory"),
                          row("Image Size on Disk"), row("File Date", fileDateText(path))};
    const std::optional<platform::imaging::ImageInfo> info = platform::imaging::ReadImageInfo(path);
    if (!info)
        return rows;
    // The indices follow the order of the list above; moving a row there means changing its index
    // here. Row 9, the date, is already set.
    rows[0].value = files::FileFormatName(info->formatCode);
    rows[1].value = QString::number(info->width) + QStringLiteral(" Pixels");
    rows[2].value = QString::number(info->height) + QStringLiteral(" Pixels");
    rows[3].value = QString::number(info->bitsPerPixel) + QStringLiteral(" bits");
    rows[4].value = info->compression;
    rows[5].value = QString::number(qRound64(info->xResolution));
    rows[6].value = QString::number(qRound64(info->yResolution));
    rows[7].value = QString::number(info->memorySize()) + QStringLiteral(" bytes");
    rows[8].value = QString::number(info->fileSize) + QStringLiteral(" bytes");
    return rows;
}

} // namespace metadata
