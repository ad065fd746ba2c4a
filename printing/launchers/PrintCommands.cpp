#include "printing/launchers/PrintCommands.h"

#include "printing/engine/PrintImages.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/list/PrintList.h"

namespace printing {

namespace {

PrintJobResult run(const PrintValues& values, PrintList& list, QPrinter* target)
{
    PrintJobArgs args;
    args.pathList = &list;
    args.target = target;
    args.values = values;
    return PrintImages(args);
}

PrintValues commonDefaults()
{
    PrintValues v;
    v.columnGap = 0.125f;
    v.rowGap = 0.125f;
    v.captionFontName = QStringLiteral("Times New Roman");
    v.captionFontSize = 10;
    v.headerFontName = QStringLiteral("Times New Roman");
    v.headerFontSize = 12;
    return v;
}

} // namespace

PrintJobResult RunPrint(const PrintValues& values, PrintList& list)
{
    return run(values, list, &SystemPrinter());
}

PrintJobResult RunPrintPreview(const PrintValues& values, PrintList& list)
{
    return run(values, list, nullptr);
}

PrintValues DefaultMultiImageValues()
{
    PrintValues v = commonDefaults();
    v.columns = 5;
    v.rows = 6;
    v.imageWidth = 1;
    v.imageHeight = 1;
    v.captionKind = 3;
    v.caption2Kind = 4;
    return v;
}

PrintValues DefaultSingleImageValues()
{
    PrintValues v = commonDefaults();
    v.imageWidth = 4.5f;
    v.imageHeight = 6.5f;
    v.captionKind = 4;
    v.caption2Kind = 4;
    return v;
}

} // namespace printing
