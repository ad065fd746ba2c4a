#pragma once

#include <QStringList>

namespace photoset {

/// What the photo-set selector reads of the main window: its listed files, the items
/// selected in its current view, and the photo album. The main window implements it;
/// tests use a fake.
class PhotoSources
{
public:
    virtual ~PhotoSources() = default;

    /// `lbFilTiffs`: the listed folder's files, full paths in view order.
    virtual QStringList listedFiles() const = 0;
    /// The items selected in the current view (the thumbnails `LEADImgList1` or the list
    /// `lvSelected`), each as the full path it stands for, in view order. Each item names
    /// its own file: a view that no longer shows the listed files (the album tiled over
    /// the thumbnails while the list shows the folder) still gives the files clicked.
    virtual QStringList selectedFiles() const = 0;
    /// `lbExportList`: the photo album's paths.
    virtual QStringList albumFiles() const = 0;
};

} // namespace photoset
