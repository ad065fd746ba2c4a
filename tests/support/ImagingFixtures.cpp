/*
 * Makes test pictures, runs command-line tools on files and cuts the coded image data out of JPEG
 * and PNG bytes. Every tool call ends in RunBinary, which reports a tool that does not finish as a
 * test failure; Run turns its output into text, and the exiftool and exiv2 helpers build on Run.
 */
#include "support/ImagingFixtures.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "support/OutsideTools.h"

namespace fixtures {

QImage Noise(int width, int height, quint32 seed)
{
    QImage noise(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y)
        random.fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), width);
    return noise;
}

QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // The divisor width - 1 takes the last column to exactly 255, and qMax keeps a picture
            // one pixel wide from dividing by zero.
            line[3 * x] = uchar(x * 255 / qMax(1, width - 1));
            line[3 * x + 1] = uchar(y * 255 / qMax(1, height - 1));
            line[3 * x + 2] = uchar((x + y) & 0xFF);
        }
    }
    return image;
}

QByteArray RunBinary(const QString& program, const QStringList& arguments, int* exitCode)
{
    const testkit::ToolRun run = testkit::RunTool(program, arguments, 60000);
    // ADD_FAILURE does not stop the test: the caller goes on with empty output, and exitCode keeps
    // the value it had before the call.
    if (!run.finished) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    if (exitCode)
        *exitCode = run.exitCode;
    return run.out;
}

QString Run(const QString& program, const QStringList& arguments, int* exitCode)
{
    // Decoding and trimming would alter binary output, so callers that need exact bytes use
    // RunBinary.
    return QString::fromUtf8(RunBinary(program, arguments, exitCode)).trimmed();
}

QString ExifTool(const QString& path, const QString& tag, bool raw)
{
    // -b: the value exactly as stored, control characters and all.
    QStringList args{QStringLiteral("-b"), QStringLiteral("-charset"), QStringLiteral("utf8")};
    if (raw)
        args << QStringLiteral("-n");
    args << QStringLiteral("-") + tag << path;
    return Run(QStringLiteral("exiftool"), args);
}

void ExifToolWrite(const QString& path, const QStringList& assignments)
{
    // Starts at -1 so that a run that never finishes, which leaves code untouched, also fails the
    // check below.
    int code = -1;
    Run(QStringLiteral("exiftool"),
        QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + assignments + QStringList{path},
        &code);
    // A failed ASSERT returns from this helper only; the calling test carries on unless it checks
    // for the failure itself.
    ASSERT_EQ(code, 0) << "exiftool could not tag " << path.toStdString();
}

QString Exiv2Value(const QString& path, const QString& key)
{
    return Run(QStringLiteral("exiv2"), {QStringLiteral("-q"), QStringLiteral("-g"), key, QStringLiteral("-Pv"), path});
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray JpegScanData(const QByteArray& jpeg)
{
    const qsizetype at = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    return at < 0 ? QByteArray() : jpeg.mid(at);
}

QByteArray PngImageData(const QByteArray& png)
{
    QByteArray data;
    qsizetype pos = 8;
    // A chunk is its data plus 12 bytes: length, type and CRC, four each. From the end of the
    // 8-byte signature, a 13-byte IHDR moves pos to 8 + 12 + 13 = 33. A length that runs past the
    // end takes what bytes there are and ends the loop.
    while (pos + 12 <= png.size()) {
        const quint32 length = (quint32(uchar(png[pos])) << 24) | (uchar(png[pos + 1]) << 16)
            | (uchar(png[pos + 2]) << 8) | uchar(png[pos + 3]);
        if (png.mid(pos + 4, 4) == "IDAT")
            data += png.mid(pos + 8, length);
        pos += 12 + qsizetype(length);
    }
    return data;
}

} // namespace fixtures
