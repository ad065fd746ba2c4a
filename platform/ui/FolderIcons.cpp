/*
 * Passes icon and type queries about folders, links to folders included, on to Qt's provider and
 * answers anything else with an empty icon or string after the isDir() test alone.
 */
#include "platform/ui/FolderIcons.h"

#include <QFileIconProvider>

namespace platform {

namespace {

class FolderIcons : public QFileIconProvider
{
public:
    QIcon icon(const QFileInfo& info) const override { return info.isDir() ? QFileIconProvider::icon(info) : QIcon(); }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QFileIconProvider::type(info) : QString();
    }
};

} // namespace

QAbstractFileIconProvider* FolderOnlyIcons()
{
    static auto* icons = new FolderIcons;
    return icons;
}

} // namespace platform
