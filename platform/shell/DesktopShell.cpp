#include "platform/shell/DesktopShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/shell/Logging.h"

namespace platform {

QUrl DesktopShell::urlFor(const QString& fileFolderOrAddress)
{
    // An absolute path is a file even when it holds a colon; anything with a scheme of
    // two or more letters ("http:", "mailto:") is an address.
    if (!fileFolderOrAddress.startsWith(QLatin1Char('/'))) {
        const QUrl url(fileFolderOrAddress, QUrl::StrictMode);
        if (url.isValid() && url.scheme().size() > 1)
            return url;
    }
    return QUrl::fromLocalFile(QFileInfo(fileFolderOrAddress).absoluteFilePath());
}

bool DesktopShell::open(const QString& fileFolderOrAddress)
{
    if (fileFolderOrAddress.isEmpty())
        return false;
    const QUrl url = urlFor(fileFolderOrAddress);
    if (QDesktopServices::openUrl(url))
        return true;
    qCDebug(lcShell) << "the desktop did not open" << url;
    return false;
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return false;
    if (QProcess::startDetached(program, arguments, workingFolder))
        return true;
    qCDebug(lcShell) << "cannot start" << program << arguments;
    return false;
}

} // namespace platform
