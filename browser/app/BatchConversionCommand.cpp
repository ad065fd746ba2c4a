/*
 * Builds the batch window on the stack over the main window's photo sources, settings and one
 * lasting log, then runs it modally; the sources are declared before the window, so they outlive
 * it.
 */
#include "browser/app/BatchConversionCommand.h"

#include <QApplication>

#include "browser/app/MainWindowPhotoSources.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/window/frmBrowserMain.h"
#include "photoapps/convert/ConversionLog.h"
#include "photoapps/convert/frmApplicationBatchConversion.h"

namespace browser {

void mnuBatchConversionApplication_Click(frmBrowserMain& main)
{
    // One log for the whole program: it accumulates over every run.
    static photoapps::convert::ConversionLog log;
    // Paired with the restore before exec, so the busy pointer covers only the building.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MainWindowPhotoSources sources(main);
    const BrowserGlobals& g = globals();
    photoapps::convert::frmApplicationBatchConversion window(sources, {g.gsProductName, g.gsPath, g.jpegQuality},
                                                             main.settingsStore(), log, &main);
    QApplication::restoreOverrideCursor();
    window.exec();
}

} // namespace browser
