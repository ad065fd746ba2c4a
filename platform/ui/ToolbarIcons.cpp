#include "platform/ui/ToolbarIcons.h"

#include <QDir>
#include <QFileInfo>

// The resource lives in a static library: nothing refers to it by symbol, so it is
// registered by hand before its first use.
static void InitToolbarIconResource()
{
    Q_INIT_RESOURCE(toolbar_icons);
}

namespace platform {

namespace {

const QString kBundled = QStringLiteral(":/lumora/toolbar/");
const int kSizes[] = {16, 32};

QIcon bundledIcon(const QString& name)
{
    static const bool registered = (InitToolbarIconResource(), true);
    Q_UNUSED(registered);
    QIcon icon;
    for (const int size : kSizes) {
        const QString file = kBundled + QString::number(size) + QLatin1Char('/') + name + QStringLiteral(".png");
        if (QFileInfo::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

} // namespace

QIcon ToolbarIcon(const QString& name)
{
    return QIcon::fromTheme(name, bundledIcon(name));
}

QStringList BundledToolbarIconNames()
{
    bundledIcon(QString()); // registers the resource
    QStringList names;
    for (const QFileInfo& file : QDir(kBundled + QStringLiteral("16")).entryInfoList({QStringLiteral("*.png")}))
        names << file.completeBaseName();
    return names;
}

} // namespace platform
