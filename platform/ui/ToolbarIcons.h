#pragma once

#include <QIcon>
#include <QStringList>

class QAction;
class QWidget;

namespace platform {

/// The picture of a toolbar button, by its freedesktop icon name ("document-open",
/// "edit-copy"): the desktop icon theme's picture where the theme has one, else the
/// suite's own picture of that name, so every button shows a picture on a bare desktop
/// too. Null only for a name the suite bundles no picture of.
QIcon ToolbarIcon(const QString& name);

/// Gives the action the picture ToolbarIcon gives for name, but reads the icon theme only
/// once `shownIn` (the tool bar) has been painted the first time: until then the action
/// shows the suite's own picture of that name, which is what a desktop without a theme
/// shows anyway. The theme lookup reads the theme's folders on disk, which the first
/// painted window does not wait for.
void SetToolbarIconAfterFirstPaint(QAction* action, const QString& name, QWidget* shownIn);

/// The names the suite bundles a picture of.
QStringList BundledToolbarIconNames();

} // namespace platform
