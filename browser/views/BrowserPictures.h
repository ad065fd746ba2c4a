#pragma once

#include <QIcon>
#include <QPixmap>

#include "browser/listing/FolderListing.h"

namespace browser {

// The main window's pictures, drawn in code: the image list `imlBrowser` (numbered
// from 1), the panel backgrounds of `imlIcons`, and the detail view's row icons.

QPixmap BrowserPicture(
    int number); ///< imlBrowser: 12 "browse", 13 "iflBig", 16 folder, 17 picture, 19 media, 20 "PrintSetupBig"
QPixmap PanelBackground(int number, int width); ///< imlIcons 1 and 3
QIcon RowIcon(FileIconKind kind, bool large);

} // namespace browser
