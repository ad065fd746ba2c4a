#pragma once

#include <QPointer>
#include <QString>

class QPrinter;

namespace printing {

class PrintList;

/// The print values a setup window gathers for a run: the print job arguments 5 to 47,
/// in their order and with their meaning. Flags are plain booleans; sizes are inches.
struct PrintValues
{
    qint16 columns = 0; ///< 0: dimension mode; else images across (rows/columns mode)
    qint16 rows = 0;
    float imageWidth = 0; ///< inches
    float imageHeight = 0;
    float columnGap = 0; ///< inches added to every cell
    float rowGap = 0;
    bool reserveCaptionLine = false;
    qint16 reserved12 = 0;
    qint32 reserved13 = 0;
    float reserved14 = 20;
    qint32 reserved15 = 0;
    qint16 reserved16 = 0;
    qint16 drawImages = 1; ///< images are loaded and drawn only when 1
    QString headerText;
    QString copyrightText; ///< second footer line
    QString footerText;
    qint16 paperSize = 1;   ///< paper-size code (PaperSizes.h); 0 gives 1
    qint16 orientation = 1; ///< 0 or 1 portrait, 2 landscape, other values leave it
    qint32 reserved23 = 0;
    qint32 reserved24 = 0;
    qint32 reserved25 = 0;
    qint32 reserved26 = 0;
    bool headerBold = false;
    bool headerItalic = false;
    bool pageNumbers = false;
    float copies = 1;          ///< 0 gives 1
    QString headerFontName;    ///< "" gives "Times New Roman"
    float headerFontSize = 12; ///< 0 gives 12
    float captionKind = 4;     ///< 0 text, 1 keyword value, 2 keyword = value, 3 file name, 4 none, 5 date
    QString captionText;
    bool captionOn = false;
    bool captionBold = false;
    bool captionItalic = false;
    QString captionFontName;
    float captionFontSize = 10;
    bool showHeader = false;
    bool showFooter = false;
    bool showCopyright = false;
    QString header2Text;
    bool showHeader2 = false;
    float caption2Kind = 4;
    QString caption2Text;
    bool caption2On = false;
};

/// A whole job: the list, the printer (nullptr for a print preview), the cancel text and
/// the values. The engine takes its own copy, so the caller may go away during the run.
struct PrintJobArgs
{
    QPointer<PrintList> pathList; ///< nullptr: nothing happens
    QPrinter* target = nullptr;   ///< the printer, or nullptr for a preview
    QString cancelText;           ///< printer jobs: non-empty ends the job before drawing
    PrintValues values;
};

/// What a job hands back: the values the engine rewrites.
struct PrintJobResult
{
    bool ran = false;     ///< the job started (a missing list or a running job: no result at all)
    float imageWidth = 0; ///< in the target's pixels after sizing
    float imageHeight = 0;
    float reserved14 = 20;
    QString pdfFile;      ///< the PDF put in place when no printer queue was there, else empty
    bool stopped = false; ///< ended before its last page: its preview closed, or Esc
};

} // namespace printing
