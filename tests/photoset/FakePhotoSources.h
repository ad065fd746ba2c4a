#pragma once

#include <QStringList>

#include "photoset/PhotoSources.h"

/// A main window: its listed files, the items selected in its current view, and an album.
class FakeMainWindow : public photoset::PhotoSources
{
public:
    QStringList listed;
    QStringList album;
    QStringList selected;
    QStringList listedFiles() const override { return listed; }
    QStringList selectedFiles() const override { return selected; }
    QStringList albumFiles() const override { return album; }
};
