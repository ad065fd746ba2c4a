#pragma once

// Toolbar pictures as a bare desktop shows them: no icon theme to draw from, so every
// picture must come from the suite itself.
#include <QAction>
#include <QIcon>
#include <QToolBar>
#include <QWidget>
#include <QWidgetAction>
#include <gtest/gtest.h>

/// No icon theme for its lifetime: no theme folders and a theme name that none has.
struct NoIconTheme
{
    QStringList paths = QIcon::themeSearchPaths();
    QString name = QIcon::themeName();
    QString fallback = QIcon::fallbackThemeName();
    NoIconTheme()
    {
        QIcon::setThemeSearchPaths({});
        QIcon::setFallbackThemeName(QStringLiteral("no-such-theme"));
        QIcon::setThemeName(QStringLiteral("no-such-theme"));
    }
    ~NoIconTheme()
    {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setFallbackThemeName(fallback);
        QIcon::setThemeName(name);
    }
};

/// Every button of every toolbar of the window (separators and placed widgets aside) shows
/// a picture at the toolbar's size; returns the number of buttons seen.
inline int ExpectEveryToolbarButtonShowsAPicture(const QWidget& window)
{
    int buttons = 0;
    for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || qobject_cast<QWidgetAction*>(action))
                continue;
            ++buttons;
            EXPECT_FALSE(action->icon().pixmap(bar->iconSize()).isNull())
                << bar->objectName().toStdString() << ": " << action->toolTip().toStdString();
        }
    }
    return buttons;
}
