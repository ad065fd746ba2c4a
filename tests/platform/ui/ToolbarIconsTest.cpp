// The toolbar pictures: the desktop theme's picture by its freedesktop name where the
// theme has one, the suite's own otherwise.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "platform/ui/ToolbarIcons.h"
#include "support/ToolbarPictures.h"

namespace {

// Both sides premultiplied, as a pixmap holds its picture.
QImage Picture(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A theme folder with one 16-pixel picture, a plain red square, under the given name.
void WriteTheme(const QString& root, const QString& iconName)
{
    const QString folder = root + QStringLiteral("/red-theme/16x16/actions");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile index(root + QStringLiteral("/red-theme/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=red-theme\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
    index.close();
    QImage red(16, 16, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder + QLatin1Char('/') + iconName + QStringLiteral(".png")));
}

TEST(ToolbarIcons, WithoutAThemeEveryBundledNameShowsTheSuitesOwnPicture)
{
    NoIconTheme bare;
    const QStringList names = platform::BundledToolbarIconNames();
    ASSERT_GE(names.size(), 20);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage shown = Picture(platform::ToolbarIcon(name));
        ASSERT_FALSE(shown.isNull());
        const QImage bundled(QStringLiteral(":/lumora/toolbar/16/") + name + QStringLiteral(".png"));
        EXPECT_EQ(shown, bundled.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    EXPECT_TRUE(platform::ToolbarIcon(QStringLiteral("no-such-picture")).isNull());
}

TEST(ToolbarIcons, TheDesktopThemesPictureComesFirst)
{
    NoIconTheme bare;
    QTemporaryDir themes;
    WriteTheme(themes.path(), QStringLiteral("edit-copy"));
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("red-theme"));
    const QImage themed = Picture(platform::ToolbarIcon(QStringLiteral("edit-copy")));
    ASSERT_FALSE(themed.isNull());
    EXPECT_EQ(themed.pixelColor(8, 8), QColor(Qt::red));
    // A name the theme lacks still has the suite's picture.
    const QImage own = Picture(platform::ToolbarIcon(QStringLiteral("edit-paste")));
    EXPECT_EQ(own,
              QImage(QStringLiteral(":/lumora/toolbar/16/edit-paste.png"))
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// A tool bar shows the suite's own pictures until it has been painted, then what
// ToolbarIcon gives: the theme's picture where it has one, the suite's own otherwise.
TEST(ToolbarIcons, AfterTheFirstPaintTheToolbarShowsWhatToolbarIconGives)
{
    NoIconTheme bare;
    QTemporaryDir themes;
    WriteTheme(themes.path(), QStringLiteral("edit-copy"));
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("red-theme"));
    const QImage own = QImage(QStringLiteral(":/lumora/toolbar/16/edit-copy.png"))
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage paste = Picture(platform::ToolbarIcon(QStringLiteral("edit-paste")));

    QToolBar toolbar;
    toolbar.setIconSize(QSize(16, 16));
    QAction* copy = toolbar.addAction(QStringLiteral("Copy"));
    QAction* pasteAction = toolbar.addAction(QStringLiteral("Paste"));
    platform::SetToolbarIconAfterFirstPaint(copy, QStringLiteral("edit-copy"), &toolbar);
    platform::SetToolbarIconAfterFirstPaint(pasteAction, QStringLiteral("edit-paste"), &toolbar);
    EXPECT_EQ(Picture(copy->icon()), own);
    EXPECT_EQ(Picture(pasteAction->icon()), paste);
    const QSize before = toolbar.sizeHint();

    toolbar.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Picture(copy->icon()).pixelColor(8, 8) == QColor(Qt::red); }));
    EXPECT_EQ(Picture(copy->icon()), Picture(platform::ToolbarIcon(QStringLiteral("edit-copy"))));
    EXPECT_EQ(Picture(pasteAction->icon()), paste);
    EXPECT_EQ(toolbar.sizeHint(), before) << "the pictures arrive without moving anything";
}

} // namespace
