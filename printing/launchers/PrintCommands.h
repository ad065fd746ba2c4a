#pragma once

#include "printing/engine/PrintJobArgs.h"

namespace printing {

class PrintList;

/// The Print and Print Preview commands of a print setup: the engine on the list with
/// the setup's values, on the system printer or on a new preview window.
PrintJobResult RunPrint(const PrintValues& values, PrintList& list);
PrintJobResult RunPrintPreview(const PrintValues& values, PrintList& list);

/// The values of a first-use multi-image setup (five across, six down, file names).
PrintValues DefaultMultiImageValues();
/// The values of a first-use single-image setup (4.5 x 6.5 in, no caption).
PrintValues DefaultSingleImageValues();

} // namespace printing
