#include "support/DamagedPhotos.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace fixtures {

QByteArray CameraSizedJpeg()
{
    // Gradients with a fine pattern, so that the file has a camera photo's size and every
    // part of the scan carries picture.
    QImage picture(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x * 255 / 3999, y * 255 / 2999, ((x ^ y) * 7) & 0xFF);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    return writer.write(picture) ? bytes : QByteArray();
}

QString WriteTruncatedCameraJpeg(const QString& path)
{
    const QByteArray whole = CameraSizedJpeg();
    QFile file(path);
    if (whole.isEmpty() || !file.open(QIODevice::WriteOnly))
        return {};
    const QByteArray cut = whole.left(whole.size() * 6 / 10);
    return file.write(cut) == cut.size() ? path : QString();
}

} // namespace fixtures
