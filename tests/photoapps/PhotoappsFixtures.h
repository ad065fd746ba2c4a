#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "photoapps/photoset/PhotoSources.h"

/// Runs a reference program (never through a shell); its standard output, or a null text
/// when it could not run or ended with an error.
QString RunTool(const QString& program, const QStringList& arguments, QString* errors = nullptr);

/// Writes the bytes into a new file and gives back its path, for files made on the spot.
QString WriteBytes(const QString& path, const QByteArray& bytes);

/// A colour test picture: a gradient with a few solid blocks, so every channel varies.
QImage TestPicture(int width, int height);

/// Writes a JPEG photo with the given description (comment slot 3) and a date; empty
/// description writes none.
QString WriteTaggedJpeg(const QString& folder, const QString& name, int width, int height, const QString& description);

/// A main window: its listed files, a selection per view, and an album.
class FakeMainWindow : public photoapps::PhotoSources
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
