/*
 * Builds the sample files in two steps: Saved encodes a generated picture with the imaging layer,
 * then the public functions have exiftool tag the finished file in place. The DICOM file takes
 * another way, an intermediate JPEG handed to img2dcm, and the TIFF is saved once per page. Each
 * maker returns the path it wrote to, inside the folder given, so files stay as long as the
 * caller's folder does.
 */
#include "ViewerFixtures.h"

#include <QDir>
#include <gtest/gtest.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "support/ImagingFixtures.h"

namespace viewerfixtures {

namespace fmt = platform::imaging::format;

namespace {

// A failed save marks the test as failed but does not stop it: the path comes back all the same,
// and the caller goes on with it.
QString Saved(const QString& path, int format, int bits, int width = 64, int height = 48)
{
    platform::imaging::Image image;
    image.setPixels(fixtures::Picture(width, height));
    EXPECT_TRUE(image.save(path, format, bits, 10)) << image.lastError().toStdString();
    return path;
}

} // namespace

QString CameraJpeg(const QString& folder, const QString& name, int width, int height)
{
    const QString path = Saved(QDir(folder).filePath(name), fmt::ExifJpeg411, 24, width, height);
    // exiftool ends the tag's name at the first equals sign, so the description keeps its own: its
    // value is "Place=Zurich", CR LF, "Who=Ann", CR LF.
    fixtures::ExifToolWrite(path,
                            {QStringLiteral("-Make=Lumix"), QStringLiteral("-Model=FZ 1"),
                             QStringLiteral("-Artist=Ann"), QStringLiteral("-DateTimeOriginal=2003:07:04 15:05:09"),
                             QStringLiteral("-ExposureTime=1/125"), QStringLiteral("-FNumber=5.6"),
                             QStringLiteral("-GPSLatitude=47.5"), QStringLiteral("-GPSLatitudeRef=N"),
                             QStringLiteral("-GPSLongitude=8.25"), QStringLiteral("-GPSLongitudeRef=E"),
                             QStringLiteral("-ImageDescription=Place=Zurich\r\nWho=Ann\r\n")});
    return path;
}

QString FullColourExifJpeg(const QString& folder)
{
    const QString path = Saved(QDir(folder).filePath(QStringLiteral("full.jpg")), fmt::Jfif, 24, 320, 240);
    fixtures::ExifToolWrite(path, {QStringLiteral("-Artist=Ann"), QStringLiteral("-ImageDescription=Place=Bern")});
    return path;
}

QString JpegSampling(const QString& path)
{
    return fixtures::Run(QStringLiteral("identify"),
                         {QStringLiteral("-format"), QStringLiteral("%[jpeg:sampling-factor]"), path});
}

QString TextPng(const QString& folder)
{
    const QString path = Saved(QDir(folder).filePath(QStringLiteral("text.png")), fmt::Png, 24);
    fixtures::ExifToolWrite(path, {QStringLiteral("-PNG:Title=Lake"), QStringLiteral("-PNG:Description=Place=Lake")});
    return path;
}

QString PlainBmp(const QString& folder)
{
    return Saved(QDir(folder).filePath(QStringLiteral("plain.bmp")), fmt::Bmp, 24);
}

QString DicomFile(const QString& folder)
{
    const QString jpeg = Saved(QDir(folder).filePath(QStringLiteral("source.jpg")), fmt::Jfif, 24);
    const QString path = QDir(folder).filePath(QStringLiteral("scan.dic"));
    // The -k option sets a DICOM attribute, here the patient's name. The source JPEG stays in the
    // folder beside the result.
    fixtures::Run(QStringLiteral("img2dcm"), {jpeg, path, QStringLiteral("-k"), QStringLiteral("PatientName=Doe^Jo")});
    return path;
}

QString MultiPageTiff(const QString& folder, const QString& name, int pages)
{
    const QString path = QDir(folder).filePath(name);
    for (int page = 0; page < pages; ++page) {
        platform::imaging::Image image;
        image.setPixels(fixtures::Picture(40 + page, 30));
        // The last argument is false for page 0, which starts the file, and true for later pages,
        // which are appended. Widths grow by one, so three pages are 40, 41 and 42 pixels wide.
        EXPECT_TRUE(image.save(path, fmt::Tiff, 24, 10, page > 0));
    }
    return path;
}

} // namespace viewerfixtures
