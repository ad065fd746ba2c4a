#pragma once

#include "printing/engine/PrintImages.h"

namespace printing {

class PrintList;

/// The Print and Print Preview commands of a print setup: the engine on the list with
/// the setup's values, on the system printer or on a new preview window. They return once
/// the job is under way (see PrintImages); `ended` hears its result. While a job runs,
/// another is refused with a message, and false.
bool RunPrint(const PrintValues& values, PrintList& list, PrintJobEnded ended = {});
/// True, after saying so, while a job runs: a setup asks before it starts another or
/// changes the printer the running job draws on.
bool RefusedWhilePrinting();
bool RunPrintPreview(const PrintValues& values, PrintList& list, PrintJobEnded ended = {});

/// The values of a first-use multi-image setup (five across, six down, file names).
PrintValues DefaultMultiImageValues();
/// The values of a first-use single-image setup (4.5 x 6.5 in, no caption).
PrintValues DefaultSingleImageValues();

} // namespace printing
