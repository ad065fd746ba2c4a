#pragma once

#include <QList>
#include <QStringList>

#include "photoset/PhotoSources.h"

/// A main window: its listed files, a selection per view, and an album.
class FakeMainWindow : public photoset::PhotoSources
{
public:
    QStringList listed;
    QStringList album;
    bool thumbnails = true;
    QList<int> selectedThumbs; // from 0
    QList<int> selectedRows;   // from 1
    QStringList listedFiles() const override { return listed; }
    bool thumbnailMode() const override { return thumbnails; }
    bool thumbnailSelected(int index) const override { return selectedThumbs.contains(index); }
    bool listItemSelected(int number) const override { return selectedRows.contains(number); }
    QStringList albumFiles() const override { return album; }
};
