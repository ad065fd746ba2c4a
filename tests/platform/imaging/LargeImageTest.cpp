// A whole JPEG decode of many megabytes goes into memory the kernel may back with huge pages
// (a page fault every 2 MB, not every 4 KB), laid out and freed as a QImage of its own is.
#include <QFile>
#include <gtest/gtest.h>

#include "platform/imaging/LargeImage.h"
#include "platform/imaging/codecs/JpegCodec.h"
#include "support/ImagingFixtures.h"

using namespace platform::imaging;

namespace {

/// The lines /proc/self/smaps gives for the mapping that holds address; empty when none does.
QList<QByteArray> MappingHolding(const void* address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<quintptr>(address);
    QList<QByteArray> lines;
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QByteArray range = line.split(' ').value(0);
        const qsizetype dash = range.indexOf('-');
        bool startOk = false, endOk = false;
        const quintptr start = dash > 0 ? range.left(dash).toULongLong(&startOk, 16) : 0;
        const quintptr end = dash > 0 ? range.mid(dash + 1).toULongLong(&endOk, 16) : 0;
        if (startOk && endOk) // a mapping's first line
            inside = start <= at && at < end;
        if (inside)
            lines << line;
    }
    return lines;
}

QByteArray Field(const QList<QByteArray>& mapping, const QByteArray& name)
{
    for (const QByteArray& line : mapping)
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    return {};
}

bool HugePagesOff()
{
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return !mode.open(QIODevice::ReadOnly) || mode.readAll().contains("[never]");
}

TEST(LargeImage, AWholeJpegDecodeGoesIntoMemoryForHugePagesAndIsFreedWithIt)
{
    if (HugePagesOff())
        GTEST_SKIP() << "this kernel gives no transparent huge pages";
    const QImage picture = fixtures::Picture(3000, 2000);
    const QByteArray jpeg = EncodeJpeg(picture, 90, ChromaSampling::HalfAcross);
    ASSERT_FALSE(jpeg.isEmpty());
    for (const JpegPixels pixels : {JpegPixels::Packed, JpegPixels::Display, JpegPixels::Padded}) {
        SCOPED_TRACE(int(pixels));
        QImage decoded = DecodeJpeg(jpeg, {}, nullptr, kMaxImagePixels, nullptr, pixels);
        ASSERT_EQ(decoded.size(), picture.size());
        // Laid out as QImage lays out its own, with the same pixels.
        const QImage own = QImage(decoded.size(), decoded.format());
        EXPECT_EQ(decoded.bytesPerLine(), own.bytesPerLine());
        EXPECT_EQ(decoded, DecodeJpeg(jpeg).convertToFormat(decoded.format()));
        const QList<QByteArray> mapping = MappingHolding(decoded.constBits());
        ASSERT_FALSE(mapping.isEmpty());
        if (Field(mapping, "THPeligible").isEmpty())
            GTEST_SKIP() << "this kernel does not say which mappings may take huge pages";
        EXPECT_EQ(Field(mapping, "THPeligible"), QByteArray("1"));
        const void* pixelsAt = decoded.constBits();
        decoded = QImage();
        EXPECT_TRUE(MappingHolding(pixelsAt).isEmpty()) << "the memory was given back with the image";
    }
}

TEST(LargeImage, ASmallImageIsAnOrdinaryOne)
{
    const QImage small = NewLargeImage(QSize(300, 200), QImage::Format_RGB888);
    ASSERT_EQ(small.size(), QSize(300, 200));
    EXPECT_EQ(small.bytesPerLine(), QImage(300, 200, QImage::Format_RGB888).bytesPerLine());
    EXPECT_TRUE(NewLargeImage(QSize(0, 10), QImage::Format_RGB32).isNull());
}

} // namespace
