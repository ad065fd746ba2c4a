#pragma once

#include <optional>

#include "printing/engine/PageRunner.h"
#include "printing/engine/PrinterTarget.h"
#include "printing/layout/PrintError.h"

namespace printing {

/// How a printer's document drawn in one go ended.
struct DocumentEnd
{
    bool opened = false;             ///< the document was begun: what was drawn is in it
    std::optional<PrintError> error; ///< what cut it short (the printer would not open, a photo)
};

/// Draws a sized job's whole document on the printer on the calling thread, which a job's
/// thread may be: Qt allows a painter on a printer outside the window's thread, one thread
/// per document. Opens the document, reads and draws each item the pages hand out, then the
/// closing block; the document is ended however the loop ends (stopped by its hooks, or an
/// error), so the sheets drawn so far are sent or written whole.
DocumentEnd DrawDocument(PrinterTarget& target, PageRunner& pages, const PrintValues& values);

} // namespace printing
