/*
 * Shows decoded tag lines in a two-column table widget. The Fill functions for the single lists
 * read a file's rows and pass them with a caption and widths to FillReportList, which rebuilds the
 * widget's contents.
 */
#include "metadata/tags/TagDecoders.h"

#include <QHeaderView>
#include <QTableWidget>

namespace metadata {

namespace {

// Twips as the lists' column widths were laid out, at 15 twips per pixel.
int pixelsOf(int twips)
{
    // Whole-number division drops the remainder: 2800 twips give 186 pixels.
    return twips / 15;
}

} // namespace

void FillReportList(QTableWidget* list, const QString& tagColumn, int tagWidthTwips, int valueWidthTwips,
                    const QVector<TagLine>& lines)
{
    if (!list)
        return;
    // Clearing also removes the header labels, so they are set again below, once the two columns
    // exist to take them.
    list->clear();
    list->setColumnCount(2);
    list->setHorizontalHeaderLabels({tagColumn, QStringLiteral("Value")});
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->setColumnWidth(0, pixelsOf(tagWidthTwips));
    list->setColumnWidth(1, pixelsOf(valueWidthTwips));
    list->verticalHeader()->hide();
    list->setShowGrid(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows must exist before setItem, which does not place items outside the table's range.
    // This also drops surplus rows of an earlier, longer list.
    list->setRowCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        // The table takes ownership of the items and deletes them when they are cleared or
        // replaced.
        list->setItem(i, 0, new QTableWidgetItem(lines.at(i).listLabel));
        list->setItem(i, 1, new QTableWidgetItem(lines.at(i).value));
    }
}

void FillImageInfoList(QTableWidget* list, const QString& path)
{
    FillReportList(list, QStringLiteral("Image Field"), 2100, 3500, ImageInfoRows(path));
}

void FillCameraList(QTableWidget* list, const QString& path)
{
    FillReportList(list, QStringLiteral("Camera Tag"), 2300, 3200, CameraTagRows(path));
}

void FillGpsList(QTableWidget* list, const QString& path)
{
    FillReportList(list, QStringLiteral("GPS Tag"), 2800, 3000, GpsTagRows(path));
}

void FillDicomList(QTableWidget* list, const QString& path)
{
    FillReportList(list, QStringLiteral("DICOM Tag"), 2800, 3000, DicomTagRows(path));
}

} // namespace metadata
