#pragma once

#include <QIcon>
#include <QStringList>

namespace platform {

/// The picture of a toolbar button, by its freedesktop icon name ("document-open",
/// "edit-copy"): the desktop icon theme's picture where the theme has one, else the
/// suite's own picture of that name, so every button shows a picture on a bare desktop
/// too. Null only for a name the suite bundles no picture of.
QIcon ToolbarIcon(const QString& name);

/// The names the suite bundles a picture of.
QStringList BundledToolbarIconNames();

} // namespace platform
