#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace bench {

/// Whether the generated photos carry a 160 x 120 EXIF thumbnail, as camera files do.
enum class EmbeddedThumbnail
{
    With,
    Without
};

/// count camera-like JPEGs (textured so that they compress and decode like photos, 3 to 4
/// MB at 12 MP) in folder, named IMG_0000.jpg on, each with EXIF, a description (slot 3:
/// the keyword text "Place=Spot <i>", "Who=Ann", "Rating=<i mod 10>") and a date taken (slot
/// 22) of its own. Files an earlier run left there are kept. Empty
/// on failure, with the reason on stderr.
QStringList EnsureCameraPhotos(const QString& folder, int count, QSize size, EmbeddedThumbnail thumbnail);

/// The picture size of a number of megapixels at 4:3.
QSize SizeOfMegapixels(double megapixels);

} // namespace bench
