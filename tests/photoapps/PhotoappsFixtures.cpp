/*
 * Makes the pictures and photos the tests feed in, and reads results back through an outside
 * program or by loading a photo. The JPEG writers hand their pixels to the imaging library's Image
 * and save at 24 bits, the tagged one drawing TestPicture first.
 */
#include "PhotoappsFixtures.h"

#include <QDir>
#include <QPainter>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "support/ImagingFixtures.h"
#include "support/OutsideTools.h"

QString RunTool(const QString& program, const QStringList& arguments, QString* errors)
{
    const testkit::ToolRun run = testkit::RunTool(program, arguments);
    // Filled before the success check, so a caller also gets the error text of a run that failed.
    if (errors)
        *errors = QString::fromLocal8Bit(run.err);
    if (!run.ok())
        return {};
    const QString out = QString::fromLocal8Bit(run.out);
    // A successful run that prints nothing must give an empty text that is not null, since null
    // means failure.
    return out.isNull() ? QStringLiteral("") : out;
}

QString WriteBytes(const QString& path, const QByteArray& bytes)
{
    fixtures::WriteAll(path, bytes);
    return path;
}

QImage TestPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The divisor is kept at 1 or more so that a picture one pixel wide or high does not divide by
    // zero. At width 32, x = 31 gives 31 * 255 / 31 = 255, the full red.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1), 96));
    QPainter painter(&image);
    painter.fillRect(width / 8, height / 8, width / 4, height / 4, Qt::yellow);
    painter.fillRect(width / 2, height / 2, width / 4, height / 4, Qt::darkBlue);
    return image;
}

QString WriteTaggedJpeg(const QString& folder, const QString& name, int width, int height, const QString& description)
{
    platform::imaging::Image image;
    image.setPixels(TestPicture(width, height), 24);
    if (!description.isEmpty())
        image.setComment(3, description);
    image.setComment(22, QStringLiteral("2004:03:05 14:07:09"));
    const QString path = QDir(folder).filePath(name);
    image.save(path, platform::imaging::format::ExifJpeg422, 24, 10);
    return path;
}

QString WriteSolidJpeg(const QString& path, QRgb colour)
{
    QImage pixels(64, 48, QImage::Format_RGB32);
    pixels.fill(colour);
    platform::imaging::Image image;
    image.setPixels(pixels, 24);
    // The path comes back only after a successful save, so callers can test it with isEmpty().
    return image.save(path, platform::imaging::format::ExifJpeg422, 24, 10) ? path : QString();
}

QRgb CentreColour(const QString& path)
{
    platform::imaging::Image image;
    if (!image.load(path))
        return 0;
    // For a 64 x 48 photo this is pixel (32, 24).
    return image.pixels().pixel(image.width() / 2, image.height() / 2);
}
