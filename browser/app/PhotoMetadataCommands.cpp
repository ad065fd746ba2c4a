/*
 * Opens the stamp, GPS and photo metadata windows on the main window's photo sources, handing each
 * the global values it needs at the moment it is built. The stamp window is modal and its result
 * is read back after exec; the other two are modeless, kept in static pointers and raised when
 * they already exist.
 */
#include "browser/app/PhotoMetadataCommands.h"

#include <QApplication>
#include <QPointer>

#include "browser/app/MainWindowPhotoSources.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/window/frmBrowserMain.h"
#include "photoapps/gpstag/frmApplicationAddGPS.h"
#include "photoapps/keywords/frmApplicationTagEdit.h"
#include "photoapps/stamp/frmApplicationAddDateStamp.h"
#include "platform/component/ComponentRegistry.h"
#include "platform/ui/WindowPlacement.h"

namespace browser {

namespace {

const photoset::PhotoSources& sourcesOf(const frmBrowserMain& main)
{
    // Bound by the first call; later calls return this object whatever main window they pass.
    // Being static, it outlasts the command, as the modeless windows do.
    static const MainWindowPhotoSources sources(main); // one main window per process
    return sources;
}

} // namespace

void mnuAddDateTimeStampApplication_Click(frmBrowserMain& main)
{
    BrowserGlobals& g = globals();
    photoapps::stamp::frmApplicationAddDateStamp window(sourcesOf(main), {g.gsProductName, g.gsPath, g.browsePath},
                                                        main.settingsStore(), &main);
    window.exec();
    // Copied back however the window was closed, since the result of exec is not looked at.
    g.browsePath = window.browsePath();
}

void mnuAddGPSWaypoints_Click(frmBrowserMain& main)
{
    // Turns null by itself when the window is destroyed, so the next command builds a new one.
    static QPointer<photoapps::gpstag::frmApplicationAddGPS> window;
    if (platform::RaiseExisting(window))
        return;
    const BrowserGlobals& g = globals();
    const photoapps::gpstag::GpsWindowContext context{g.gsProductName, g.gsCurrentFile, g.gsPath,
                                                      QCoreApplication::applicationDirPath(),
                                                      platform::component::ComponentRegistry::defaultFilePath()};
    window = new photoapps::gpstag::frmApplicationAddGPS(sourcesOf(main), context, main.settingsStore(), &main);
    window->setWindowFlag(Qt::Window);
    window->show();
}

void mnuAddPhotoMetadata_Click(frmBrowserMain& main)
{
    static QPointer<photoapps::keywords::frmApplicationTagEdit> window;
    if (platform::RaiseExisting(window))
        return;
    BrowserGlobals& g = globals();
    photoapps::keywords::TagEditContext context{g.gsProductName, g.gsCurrentFile, {}};
    // The count comes from the context's pairs, so both global arrays need at least that many
    // slots.
    for (size_t k = 0; k < context.pairs.size(); ++k)
        context.pairs[k] = {g.gTagKeyword[k], g.gTagValue[k]};
    window = new photoapps::keywords::frmApplicationTagEdit(sourcesOf(main), context, main.settingsStore(), &main);
    window->setWindowFlag(Qt::Window);
    // Runs after this function has returned, so it captures nothing and asks for the globals
    // afresh.
    QObject::connect(window, &photoapps::keywords::frmApplicationTagEdit::pairsKept,
                     [](const photoapps::keywords::FreePairs& pairs) {
                         for (size_t k = 0; k < pairs.size(); ++k) {
                             globals().gTagKeyword[k] = pairs[k].keyword;
                             globals().gTagValue[k] = pairs[k].value;
                         }
                     });
    window->show();
}

} // namespace browser
