#pragma once

#include <functional>

#include "printing/engine/PrintJobArgs.h"

namespace printing {

/// What a job hands back when it has ended, on the window's thread.
using PrintJobEnded = std::function<void(const PrintJobResult&)>;

/// The print engine: lays out the list's photos in a grid of equal cells page after page,
/// with headers, footers, page numbers and two caption lines, on the printer or on a new
/// print preview window (left open afterwards).
///
/// The call shows the printer set-up and the PDF choice, sizes the grid and returns; the
/// pages follow item by item in list order off the window's thread (a printer's document is
/// drawn whole on a job's thread; a preview's photos are read there and painted on the
/// window's thread), so the windows keep answering. `ended` gets the result
/// once the job is over (before the call returns when it ends at its start).
///
/// One job at a time: a call while a job runs returns false at once and `ended` is not
/// called. The job works on its own copy of the arguments and of the list's paths, so the
/// windows that started it may close, or refill the list, while it runs. Closing its preview window, or Esc in its
/// progress window, stops it after the item in hand (the result says so). Every error after the start checks (a photo
/// that does not load, a layout that overflows, a printer that will not open) ends the job with the error report, the
/// pages drawn so far kept. With no printer queue a printer job asks for a PDF file and says where the pages went.
bool PrintImages(const PrintJobArgs& args, PrintJobEnded ended = {});

/// True while a job runs.
bool IsPrintJobRunning();

} // namespace printing
