// A save that the disk cannot take says why, in every format, and names the photo: "the
// disk is full", never "Unknown error" or no reason at all.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "support/ImagingFixtures.h"
#include "support/TinyFileSystem.h"

namespace {

namespace fmt = platform::imaging::format;

struct FullDiskCase
{
    const char* name;
    int formatCode;
    int bitsPerPixel;
};

class FullDiskSave : public ::testing::TestWithParam<FullDiskCase>
{
};

TEST_P(FullDiskSave, SaysTheDiskIsFull)
{
    const FullDiskCase& c = GetParam();
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString photo = folder + QStringLiteral("/trip photo.out");
    const auto report = OnATinyFileSystem(
        folder,
        [&] {
            platform::imaging::Image image;
            // Noise, which no encoder packs into the room left; small enough that Qt converts
            // it on this thread (its thread pool does not live on in a forked process).
            image.setPixels(fixtures::Noise(320, 200), 24);
            // Room for part of the file: the write stops in its middle.
            FillUp(folder + QStringLiteral("/filler"), 12 * 1024);
            return image.save(photo, c.formatCode, c.bitsPerPixel, 10) ? QStringLiteral("saved") : image.lastError();
        },
        256);
    if (!report)
        GTEST_SKIP() << "this machine does not let a test mount a small file system";
    EXPECT_TRUE(report->contains(photo)) << report->toStdString();
    EXPECT_TRUE(report->endsWith(QLatin1String(": the disk is full"))) << report->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, FullDiskSave,
                         ::testing::Values(FullDiskCase{"Jpeg", fmt::ExifJpeg422, 24},
                                           FullDiskCase{"Png", fmt::Png, 24}, FullDiskCase{"Gif", fmt::Gif, 8},
                                           FullDiskCase{"Tiff", fmt::TiffLzwRgb, 24},
                                           FullDiskCase{"Bmp", fmt::Bmp, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
