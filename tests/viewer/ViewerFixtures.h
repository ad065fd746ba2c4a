#pragma once

#include <QString>

/// Photo files for the viewer's tests, made with the imaging layer and tagged by exiftool.
namespace viewerfixtures {

/// A 4:2:0 EXIF JPEG of the given size with camera, GPS and general tags.
QString CameraJpeg(const QString& folder, const QString& name = QStringLiteral("camera.jpg"), int width = 320,
                   int height = 240);
/// A 4:4:4 JPEG with EXIF (an artist and a description), as some cameras and editors write.
QString FullColourExifJpeg(const QString& folder);
/// A JPEG's sampling factors as ImageMagick reads them ("1x1,1x1,1x1" for 4:4:4).
QString JpegSampling(const QString& path);
/// A PNG with a title text chunk.
QString TextPng(const QString& folder);
QString PlainBmp(const QString& folder);
/// A DICOM file made from a JPEG by img2dcm.
QString DicomFile(const QString& folder);
/// A TIFF of the given number of pages.
QString MultiPageTiff(const QString& folder, const QString& name, int pages);

} // namespace viewerfixtures
