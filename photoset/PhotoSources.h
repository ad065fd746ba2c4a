#pragma once

#include <QStringList>

namespace photoset {

/// What the photo-set selector reads of the main window: its listed files, which of them
/// are selected in its current view, and the photo album. The main window implements it;
/// tests use a fake.
class PhotoSources
{
public:
    virtual ~PhotoSources() = default;

    /// `lbFilTiffs`: the listed folder's files, full paths in view order.
    virtual QStringList listedFiles() const = 0;
    /// Whether the thumbnail view (`LEADImgList1`) is the current view; otherwise the list
    /// view `lvSelected` is.
    virtual bool thumbnailMode() const = 0;
    /// Whether item index (from 0) of the thumbnail view is selected.
    virtual bool thumbnailSelected(int index) const = 0;
    /// Whether list item number (from 1) of the list view is selected.
    virtual bool listItemSelected(int number) const = 0;
    /// `lbExportList`: the photo album's paths.
    virtual QStringList albumFiles() const = 0;
};

/// The listed files that are selected in the main window's current view, in listing order.
QStringList SelectedFiles(const PhotoSources& sources);

} // namespace photoset
