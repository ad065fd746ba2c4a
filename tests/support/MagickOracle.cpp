/*
 * Runs ImageMagick's tools on pictures held in memory and measures how far two pictures differ.
 * Pictures travel as PNG files in a temporary folder that is removed when the call returns, so
 * results are read back before then. A failed save or exit code is recorded as a test failure
 * without stopping the test.
 */
#include "support/MagickOracle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/ImagingFixtures.h"

namespace oracle {

QImage Speckled(int width, int height)
{
    QImage image = fixtures::Picture(width, height).convertToFormat(QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The unsigned 32-bit product wraps, which gives the same speckle on every run.
            state = state * 1103515245u + 12345u;
            // d runs from -30 to 30, and add applies it on top of each channel's own offset: d =
            // 30 changes red by 30, green by -15 + 30 = 15 and blue by 10 + 30 = 40, before
            // clamping.
            const int d = int((state >> 16) % 61) - 30;
            const auto add = [d](int c) { return std::clamp(c + d, 0, 255); };
            px[x] = qRgb(add(qRed(px[x])), add(qGreen(px[x]) - d / 2), add(qBlue(px[x]) + d / 3));
        }
    }
    return image;
}

QImage Convert(const QList<QImage>& inputs, const QStringList& arguments)
{
    QTemporaryDir dir;
    QStringList args;
    for (int i = 0; i < inputs.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("in%1.png").arg(i));
        EXPECT_TRUE(inputs[i].save(path, "PNG"));
        args << path;
    }
    const QString out = dir.filePath(QStringLiteral("out.png"));
    int code = -1;
    fixtures::Run(QStringLiteral("convert"), args + arguments + QStringList{QStringLiteral("PNG24:") + out}, &code);
    EXPECT_EQ(code, 0) << arguments.join(' ').toStdString();
    // If convert wrote no file, this is a null image, for which LargestDifference gives -1.
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

int LargestDifference(const QImage& a, const QImage& b)
{
    // Since -1 lies below every real difference, a caller testing only an upper bound would accept
    // it.
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

QString Identify(const QImage& image, const QString& format)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.png"));
    EXPECT_TRUE(image.save(path, "PNG"));
    return fixtures::Run(QStringLiteral("identify"), {QStringLiteral("-format"), format, path});
}

} // namespace oracle
