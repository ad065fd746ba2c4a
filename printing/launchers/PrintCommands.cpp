/*
 * Starts print jobs for the setups and supplies their first values. Both commands go through one
 * helper that first asks whether a job is running, then packs list, target and values for
 * PrintImages; only the target tells a print from a preview.
 */
#include "printing/launchers/PrintCommands.h"

#include "platform/ui/MessageBoxes.h"
#include "printing/engine/ErrorReport.h"
#include "printing/engine/PrintImages.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/list/PrintList.h"

namespace printing {

namespace {

bool run(const PrintValues& values, PrintList& list, QPrinter* target, PrintJobEnded ended)
{
    // On refusal the ended callback is dropped uncalled, so false is the caller's only sign.
    if (RefusedWhilePrinting())
        return false;
    PrintJobArgs args;
    // The list goes by address, so it must stay alive while the engine uses it.
    args.pathList = &list;
    args.target = target;
    args.values = values;
    return PrintImages(args, std::move(ended));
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

bool RefusedWhilePrinting()
{
    // One job at a time: the pages of two would interleave on the one printer.
    if (!IsPrintJobRunning())
        return false;
    platform::messageBoxes().inform(
        nullptr, StatusTitle(),
        QStringLiteral("A print job is still running; press Esc in its Progress window to stop it."),
        platform::BoxIcon::Exclamation);
    return true;
}

bool RunPrint(const PrintValues& values, PrintList& list, PrintJobEnded ended)
{
    return run(values, list, &SystemPrinter(), std::move(ended));
}

bool RunPrintPreview(const PrintValues& values, PrintList& list, PrintJobEnded ended)
{
    // A null target asks for the preview.
    return run(values, list, nullptr, std::move(ended));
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
    // Columns and rows are not set here and keep what PrintValues starts with.
    PrintValues v = commonDefaults();
    v.imageWidth = 4.5f;
    v.imageHeight = 6.5f;
    v.captionKind = 4;
    v.caption2Kind = 4;
    return v;
}

} // namespace printing
