/*
 * Runs a printer's document from begin to endDoc and carries a PrintError back in the result
 * instead of letting it escape.
 */
#include "printing/engine/PrinterDocument.h"

namespace printing {

DocumentEnd DrawDocument(PrinterTarget& target, PageRunner& pages, const PrintValues& values)
{
    DocumentEnd end;
    try {
        target.begin();
        // Stays false when begin throws.
        end.opened = true;
        while (const std::optional<PageItem> item = pages.next())
            if (!pages.draw(*item, ReadPageItemFiles(*item, values)))
                break;
        pages.finish(); // nothing once the loop was stopped
    } catch (const PrintError& error) {
        end.error = error;
    }
    // Reached after a PrintError from begin too.
    target.endDoc();
    return end;
}

} // namespace printing
