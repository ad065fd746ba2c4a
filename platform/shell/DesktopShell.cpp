#include "platform/shell/DesktopShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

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
    return QDesktopServices::openUrl(urlFor(fileFolderOrAddress));
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingFolder);
}

} // namespace platform
