#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVector>
#include <array>

#include "metadata/tags/TagTable.h"

class QTableWidget;

namespace metadata {

/// The tag decoders. Each has one decoding table that gives both outputs: the rows of the
/// viewer's two-column report list (list label, value) and the information panel's text
/// block (text label, value, CR LF per line). Every entry is read and decoded on its own;
/// an absent or undecodable slot gives an empty value and its row or line is still there.
///
/// The Decode* functions take their slot values from any source, so tests can hand them
/// exact values; the path functions read the file's slots once and decode from them.

/// Header lines of the panel texts (the DICOM text has none).
extern const QString kGeneralTagsHeader;
extern const QString kCameraExifHeader;
extern const QString kGpsExifHeader;

// --- Decoding from a slot source ---------------------------------------------------------

/// The nine general tags; a PNG file takes its title, disclaimer, misc. information and
/// warning texts in place of host computer, model, document and page. List labels are
/// the viewer's field labels ("Aritst:" ...), text labels the panel's ("Artist: " ...).
QVector<TagLine> DecodeGeneralTags(const SlotSource& source, bool pngFile);
/// The 31 EXIF camera entries.
QVector<TagLine> DecodeCameraTags(const SlotSource& source);
/// The 27 EXIF GPS entries, slots 41 to 67.
QVector<TagLine> DecodeGpsTags(const SlotSource& source);
/// The 11 DICOM fields, slots 10 to 20.
QVector<TagLine> DecodeDicomTags(const SlotSource& source);

// --- The file's own slots ----------------------------------------------------------------

/// Reads every slot of the file once (metadata only, never pixels); a file that cannot be
/// read gives a source whose every slot is empty.
SlotSource FileSlotSource(const QString& path);

/// The panel texts: header (not for DICOM) and one line per entry, each ending in CR LF.
/// The general text picks the PNG labels by the path's name (".PNG" anywhere, any case).
QString GeneralTagsText(const QString& path);
QString CameraExifText(const QString& path);
QString GpsExifText(const QString& path);
QString DicomTagsText(const QString& path);

/// The viewer's report rows of a file (list label and value in each line).
QVector<TagLine> CameraTagRows(const QString& path);
QVector<TagLine> GpsTagRows(const QString& path);
QVector<TagLine> DicomTagRows(const QString& path);

/// The ten rows of file facts: format, width, height, bits per pixel, compression, both
/// resolutions, size in memory, size on disk and file date. Taken from the file's
/// headers; a file the imaging layer cannot read still gets all ten rows, with empty
/// values for what it could not tell.
QVector<TagLine> ImageInfoRows(const QString& path);

// --- The viewer's general tag fields ---------------------------------------------------

/// The nine text fields of the viewer's general tags, in field order.
struct GeneralTagFields
{
    enum Field
    {
        Artist,
        Copyright,
        DateCreated,
        Computer,
        Make,
        Model,
        Document,
        Page,
        Software
    };
    std::array<QString, 9> texts;
};

/// The fields as read from the slots (blanks around each value removed); every field is
/// set, empty when its slot is absent, so no text of an earlier file stays behind.
GeneralTagFields ReadGeneralTagFields(const SlotSource& source, bool pngFile);

/// The slots a save writes from the fields: each field into its slot (empty texts too),
/// the software slot with `softwareText`, and the date slot with the field's text, or with
/// `now` as "yyyy:MM:dd HH:mm:ss" when the field is empty; *dateCreated gets that date.
QMap<int, QString> GeneralTagSlotsToWrite(const GeneralTagFields& fields, bool pngFile, const QString& softwareText,
                                          const QDateTime& now, QString* dateCreated = nullptr);

// --- The viewer's report lists ---------------------------------------------------------

/// Refills a two-column report list from scratch: the tag column's and the value column's
/// captions and widths (twips), grid lines, one row per line.
void FillReportList(QTableWidget* list, const QString& tagColumn, int tagWidthTwips, int valueWidthTwips,
                    const QVector<TagLine>& lines);

void FillImageInfoList(QTableWidget* list, const QString& path); ///< "Image Field" 2100, "Value" 3500
void FillCameraList(QTableWidget* list, const QString& path);    ///< "Camera Tag" 2300, "Value" 3200
void FillGpsList(QTableWidget* list, const QString& path);       ///< "GPS Tag" 2800, "Value" 3000
void FillDicomList(QTableWidget* list, const QString& path);     ///< "DICOM Tag" 2800, "Value" 3000

} // namespace metadata
