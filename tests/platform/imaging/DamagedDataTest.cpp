// Files whose data end early or are corrupt: every decoder says so, a plain load refuses
// them, and only a load that asks for it keeps the part that could be read.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "support/ImagingFixtures.h"

using namespace platform::imaging;

namespace {

constexpr int W = 800, H = 600;

QByteArray encoded(const QString& scratch, int code)
{
    QString error;
    EXPECT_TRUE(EncodeImageFile(fixtures::Picture(W, H), scratch, code, 24, 10, false, &error)) << error.toStdString();
    return fixtures::ReadAll(scratch);
}

QByteArray jpeg(const QString& scratch)
{
    return encoded(scratch, format::Jfif);
}
QByteArray lzwTiff(const QString& scratch)
{
    return encoded(scratch, format::TiffLzwRgb);
}
QByteArray jpegTiff(const QString& scratch)
{
    return encoded(scratch, format::TiffJpeg444);
}
QByteArray bmp(const QString& scratch)
{
    return encoded(scratch, format::Bmp);
}
QByteArray png(const QString& scratch)
{
    return encoded(scratch, format::Png);
}
QByteArray gif(const QString& scratch)
{
    return encoded(scratch, format::Gif);
}

// libtiff writes the directory after the pixels, so a cut-short file of ours has none. A
// scanner or camera puts it first: a grey TIFF of 10-row strips with the directory ahead.
QByteArray tiffDirectoryFirst(const QString&)
{
    constexpr quint32 kRows = 10, kStrips = H / kRows, kEntries = 8;
    constexpr quint32 kOffsets = 8 + 2 + kEntries * 12 + 4, kCounts = kOffsets + 4 * kStrips;
    constexpr quint32 kData = kCounts + 4 * kStrips;
    QByteArray bytes("II*\0\x08\0\0\0", 8);
    const auto u16 = [&bytes](quint32 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](quint32 v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Little-endian: a single SHORT sits in the value field's first two bytes, as a LONG would.
    const auto entry = [&](quint32 tag, quint32 type, quint32 count, quint32 value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    };
    u16(kEntries);
    entry(256, 4, 1, W);
    entry(257, 4, 1, H);
    entry(258, 3, 1, 8);
    entry(259, 3, 1, 1);
    entry(262, 3, 1, 1);
    entry(273, 4, kStrips, kOffsets);
    entry(278, 4, 1, kRows);
    entry(279, 4, kStrips, kCounts);
    u32(0);
    for (quint32 i = 0; i < kStrips; ++i)
        u32(kData + i * kRows * W);
    for (quint32 i = 0; i < kStrips; ++i)
        u32(kRows * W);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            bytes.append(char((x + y) & 0xFF));
    return bytes;
}

QByteArray whole(const QByteArray& bytes)
{
    return bytes;
}

QByteArray cutShort(const QByteArray& whole)
{
    return whole.left(whole.size() * 6 / 10);
}

// A marker in the middle of the scan, where only entropy-coded data may stand.
QByteArray corruptScan(const QByteArray& whole)
{
    QByteArray bytes = whole;
    const qsizetype middle = whole.size() - fixtures::JpegScanData(whole).size() / 2;
    bytes[middle] = char(0xFF);
    bytes[middle + 1] = char(0xD3);
    return bytes;
}

// A run of 0xFF bytes in the middle of the compressed strips: codes past any LZW table
// holds, markers where only JPEG data may stand.
QByteArray corruptStrips(const QByteArray& whole)
{
    QByteArray bytes = whole;
    for (qsizetype i = whole.size() / 3; i < whole.size() / 3 + 64; ++i)
        bytes[i] = char(0xFF);
    return bytes;
}

struct DamageCase
{
    const char* name;
    QByteArray (*make)(const QString& scratch);
    QByteArray (*damage)(const QByteArray&);
    bool damaged;      ///< the decoder gives a picture marked damaged
    bool partialShown; ///< with Damaged::Keep a picture loads (false: nothing decodes at all)
};

class DamagedData : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedData, APlainLoadRefusesWhatWasMadeUpAndAKeepingLoadSaysWhy)
{
    const DamageCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo"));
    const QByteArray bytes = c.damage(c.make(path));
    fixtures::WriteAll(path, bytes);

    QString error;
    const auto decoded = DecodeImageFile(path, 0, &error);
    ASSERT_EQ(decoded.has_value(), c.partialShown) << error.toStdString();
    if (decoded) {
        EXPECT_EQ(decoded->image.size(), QSize(W, H));
        EXPECT_EQ(decoded->damage.isEmpty(), !c.damaged) << decoded->damage.toStdString();
    } else {
        EXPECT_TRUE(error.startsWith(QStringLiteral("the file is damaged: "))) << error.toStdString();
    }

    Image plain;
    EXPECT_EQ(plain.load(path), !c.damaged && c.partialShown);
    if (c.damaged && c.partialShown) {
        EXPECT_TRUE(plain.lastError().contains(QStringLiteral("the file is damaged")))
            << plain.lastError().toStdString();
        EXPECT_TRUE(plain.isNull()) << "nothing made up is held";
    }

    Image keeping;
    EXPECT_EQ(keeping.load(path, 0, 0, 1, Image::Damaged::Keep), c.partialShown);
    EXPECT_EQ(keeping.damage().isEmpty(), !c.damaged);
    if (c.partialShown)
        EXPECT_EQ(keeping.pixels().size(), QSize(W, H));
}

INSTANTIATE_TEST_SUITE_P(Formats, DamagedData,
                         ::testing::Values(DamageCase{"JpegWhole", jpeg, whole, false, true},
                                           DamageCase{"JpegCutShort", jpeg, cutShort, true, true},
                                           DamageCase{"JpegCorruptScan", jpeg, corruptScan, true, true},
                                           DamageCase{"TiffWhole", tiffDirectoryFirst, whole, false, true},
                                           DamageCase{"TiffCutShort", tiffDirectoryFirst, cutShort, true, true},
                                           DamageCase{"TiffLzwWhole", lzwTiff, whole, false, true},
                                           DamageCase{"TiffLzwCorrupt", lzwTiff, corruptStrips, true, true},
                                           DamageCase{"TiffJpegWhole", jpegTiff, whole, false, true},
                                           DamageCase{"TiffJpegCorrupt", jpegTiff, corruptStrips, true, true},
                                           DamageCase{"BmpWhole", bmp, whole, false, true},
                                           DamageCase{"BmpCutShort", bmp, cutShort, true, true},
                                           DamageCase{"PngWhole", png, whole, false, true},
                                           // libpng stops at the missing data: no picture at all, so nothing to keep.
                                           DamageCase{"PngCutShort", png, cutShort, false, false},
                                           DamageCase{"GifWhole", gif, whole, false, true},
                                           DamageCase{"GifCutShort", gif, cutShort, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
