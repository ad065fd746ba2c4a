#pragma once

namespace browser {

class frmBrowserMain;

/// Applications > "Batch Conversion/Process": the batch window, modal over the main window,
/// under the busy pointer until it closes.
void mnuBatchConversionApplication_Click(frmBrowserMain& main);

} // namespace browser
