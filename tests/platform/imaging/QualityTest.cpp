/*
 * Checks how one quality factor turns into a JPEG quality or a deflate level, and that a saved
 * JPEG really carries the result. The mappings are tested as plain tables. The last test saves
 * files and reads the first quantisation entry and the chroma sampling back from them.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/codecs/Quality.h"
#include "support/ImagingFixtures.h"

using namespace platform::imaging;

namespace {

TEST(Quality, KitFactorToJpegQuality)
{
    const struct
    {
        int factor;
        int quality;
    } cases[] = {
        {0, 100},  {1, 100},  {2, 100},  {3, 100}, {10, 97}, {20, 93},  {25, 91},  {50, 81},
        {100, 62}, {128, 51}, {200, 23}, {254, 1}, {255, 1}, {1000, 1}, {-5, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JpegQualityFromKitFactor(c.factor), c.quality) << "factor " << c.factor;
    // Covers the values between the table rows: a larger factor may never give a better quality.
    for (int factor = 2; factor < 255; ++factor)
        EXPECT_GE(JpegQualityFromKitFactor(factor), JpegQualityFromKitFactor(factor + 1));
}

TEST(Quality, KitFactorToDeflateLevel)
{
    // 0 to 9 pass through unchanged; the values tried outside that range all give 6.
    const struct
    {
        int factor;
        int level;
    } cases[] = {{0, 0}, {2, 2}, {9, 9}, {10, 6}, {-1, 6}, {255, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(DeflateLevelFromKitFactor(c.factor), c.level) << "factor " << c.factor;
}

TEST(Quality, SavedJpegCarriesTheMappedQualityAndSampling)
{
    QTemporaryDir dir;
    // libjpeg scales its standard luminance table (first entry 16) by
    // scale = quality < 50 ? 5000 / quality : 200 - 2 * quality, entry = (16 * scale + 50) / 100.
    const struct
    {
        int code;
        int factor;
        int firstLumaEntry;
        // Horizontal, then vertical factor: "2 2" halves the chroma in both directions, "2 1" only
        // across.
        const char* sampling;
    } cases[] = {
        {format::Jfif, 2, 1, "1 1"},         {format::Jfif411, 20, 2, "2 2"},  {format::Jfif422, 100, 12, "2 1"},
        {format::ExifJpeg411, 50, 6, "2 2"}, {format::Jfif, 254, 1600, "1 1"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("q%1-%2.jpg").arg(c.code).arg(c.factor));
        QString error;
        ASSERT_TRUE(EncodeImageFile(fixtures::Picture(64, 64), path, c.code, 24, c.factor, false, &error));
        const QByteArray bytes = fixtures::ReadAll(path);
        const qsizetype dqt = bytes.indexOf(QByteArray("\xFF\xDB", 2));
        ASSERT_GT(dqt, 0);
        // The first entry follows the marker (2), the length (2) and the table's precision and
        // number (1). Factor 100 gives quality 62, so scale is 76 and the entry (16 * 76 + 50) /
        // 100 = 12.
        EXPECT_EQ(qMin(255, qMax(1, c.firstLumaEntry)), uchar(bytes[dqt + 5])) << path.toStdString();
        EXPECT_EQ(fixtures::ExifTool(path, "YCbCrSubSampling", true), QString::fromLatin1(c.sampling));
    }
}

} // namespace
