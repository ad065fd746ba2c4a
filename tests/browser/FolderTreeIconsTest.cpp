// The folder tree's icons: it is painted once without them, and straight after every loaded
// folder shows the icon of the user's icon theme, as it would have from the start.
#include <QDir>
#include <QFileSystemModel>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "browser/views/FolderTree.h"

namespace {

// An icon theme of one folder picture, in both names a folder's icon is looked up by.
QString makeTheme(const QTemporaryDir& dir, const QImage& folder)
{
    const QString theme = dir.filePath(QStringLiteral("icons/checktheme"));
    QDir().mkpath(theme + QStringLiteral("/16x16/places"));
    QFile index(theme + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly))
        return {};
    index.write("[Icon Theme]\nName=checktheme\nDirectories=16x16/places\n\n[16x16/places]\nSize=16\nType=Fixed\n");
    index.close();
    for (const char* name : {"folder", "inode-directory"})
        folder.save(theme + QStringLiteral("/16x16/places/%1.png").arg(QLatin1String(name)));
    return dir.filePath(QStringLiteral("icons"));
}

TEST(FolderTreeIcons, LoadedFoldersShowTheThemesIconOnceTheTreeIsPainted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("trip/day one")));
    QImage folder(16, 16, QImage::Format_ARGB32);
    folder.fill(qRgb(200, 30, 40));
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({makeTheme(dir, folder)});
    QIcon::setThemeName(QStringLiteral("checktheme"));

    {
        browser::FolderTree tree;
        tree.resize(300, 400);
        tree.show();
        tree.navigate(dir.filePath(QStringLiteral("trip/day one")));
        const auto* model = static_cast<const QFileSystemModel*>(tree.model());
        const auto shows = [&](const QString& path) {
            const QIcon icon = model->index(path).data(Qt::DecorationRole).value<QIcon>();
            return !icon.isNull() && icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) == folder;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return shows(dir.filePath(QStringLiteral("trip"))) && shows(dir.filePath(QStringLiteral("trip/day one")))
                && shows(dir.path());
        }));
    }
    QIcon::setThemeSearchPaths(oldPaths);
    QIcon::setThemeName(oldTheme);
}

} // namespace
