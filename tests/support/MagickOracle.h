#pragma once

#include <QImage>
#include <QStringList>

/// Running ImageMagick on a picture and comparing its answer with ours.
namespace oracle {

/// A 64 x 48 picture with gradients and a fixed speckle, so that filters see edges and
/// every window holds different values.
QImage Speckled(int width = 64, int height = 48);

/// convert <inputs as PNG files> <arguments> <out.png>, read back as RGB32.
QImage Convert(const QList<QImage>& inputs, const QStringList& arguments);

/// The largest difference of any colour channel between two pictures of the same size;
/// -1 when the sizes differ or either is null.
int LargestDifference(const QImage& a, const QImage& b);

/// identify -format <format> of the picture saved as PNG.
QString Identify(const QImage& image, const QString& format);

} // namespace oracle
