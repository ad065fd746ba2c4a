#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "photoset/FakePhotoSources.h"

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

/// Writes a 64 x 48 JPEG of one colour; its path, or empty when it cannot be written.
QString WriteSolidJpeg(const QString& path, QRgb colour);
/// The colour at the middle of a photo as loaded; 0 when it does not load.
QRgb CentreColour(const QString& path);
