/*
 * Holds the one instance of the process-wide state, fills in its product texts and file pattern,
 * and builds the version, caption and home folder texts.
 */
#include "browser/common/BrowserGlobals.h"

#include <QDir>

#include "files/FileTypes.h"

namespace browser {

using namespace files;

BrowserGlobals& globals()
{
    static BrowserGlobals instance;
    return instance;
}

void InitGlobals(BrowserGlobals& g)
{
    g.gsProductName = QStringLiteral("Lumora Explorer");
    g.gsCompanyName = QStringLiteral("Lumora Imaging");
    g.gsImageFilePattern = gsImageFilePatternDefault;
}

QString ProgramVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(LUMORA_VERSION_MAJOR).arg(LUMORA_VERSION_MINOR).arg(LUMORA_VERSION_PATCH);
}

QString MainWindowCaption(const BrowserGlobals& g)
{
    return g.gsProductName + QLatin1Char(' ') + ProgramVersionText() + QString(15, QLatin1Char(' ')) + g.gsCompanyName;
}

QString HomeFolder()
{
    QString home = QDir::homePath();
    // A home folder of "/" ends in a slash already; the test keeps it from becoming "//".
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    return home;
}

} // namespace browser
