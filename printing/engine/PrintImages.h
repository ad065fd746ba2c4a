#pragma once

#include "printing/engine/PrintJobArgs.h"

namespace printing {

/// The print engine: lays out the list's photos in a grid of equal cells page after page,
/// with headers, footers, page numbers and two caption lines, on the printer or on a new
/// print preview window (left open afterwards).
///
/// One job at a time: a call while a job runs returns at once with ran false. The job
/// works on its own copy of the arguments, so the windows that started it may close
/// while it runs; closing its preview window ends it quietly. Every error after the start
/// checks (a photo that does not load, a layout that overflows, a printer that will not
/// open) ends the job with the error report, the pages drawn so far kept. With no printer
/// queue a printer job asks for a PDF file and says where the pages went.
PrintJobResult PrintImages(const PrintJobArgs& args);

/// True while a job runs.
bool IsPrintJobRunning();

} // namespace printing
