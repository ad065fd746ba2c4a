#pragma once

#include "photoset/PhotoSources.h"

namespace browser {

class frmBrowserMain;

/// The main window's lists and selection as the photo-set selector reads them.
class MainWindowPhotoSources : public photoset::PhotoSources
{
public:
    explicit MainWindowPhotoSources(const frmBrowserMain& main);
    QStringList listedFiles() const override;
    QStringList selectedFiles() const override;
    /// The photo album's list, as the album window keeps it.
    QStringList albumFiles() const override;

private:
    const frmBrowserMain& m_main;
};

} // namespace browser
