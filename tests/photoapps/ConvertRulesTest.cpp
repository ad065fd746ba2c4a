/*
 * Checks the rules of a conversion as plain functions, without a window or a picture file. Typed
 * texts and list positions go in; output paths, limited numbers, format codes and depth rules come
 * out. The tests share no state and can run in any order. Only the settings test touches the disk,
 * in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "photoapps/convert/ConversionSettings.h"
#include "photoapps/convert/ImageFunctions.h"
#include "photoapps/convert/OutputName.h"
#include "photoapps/convert/OutputTypes.h"
#include "platform/settings/SettingsStore.h"

using namespace photoapps::convert;

namespace {

// The expected names follow from dropping the last four characters when the file's own name holds
// a dot. That fits .tif exactly, but leaves "x." of x.jpeg and "archive.ta" of archive.tar.gz. abc
// has no dot and stays whole, even when its folder has one.
TEST(OutputName, NamesComeFromTheFilesOwnName)
{
    const struct
    {
        const char* source;
        const char* prefix;
        const char* suffix;
        const char* expected;
    } cases[] = {
        {"/src/house.tif", "s_", "_v2", "/out/s_house_v2.jpg"},
        {"/src/x.jpeg", "", "", "/out/x..jpg"}, // two dots for four-letter extensions
        {"/src/scan.tiff", "", "", "/out/scan..jpg"},
        {"/src/abc", "", "", "/out/abc.jpg"}, // no extension: its own name, not the folder's
        {"/src/dir.d/abc", "", "", "/out/abc.jpg"},
        {"/src/IMG_0001.JPG", "", "_b", "/out/IMG_0001_b.jpg"},
        {"/src/archive.tar.gz", "", "", "/out/archive.ta.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputPath(QStringLiteral("/out/"), QLatin1String(c.prefix), QLatin1String(c.source),
                             QLatin1String(c.suffix), QStringLiteral(".jpg")),
                  QLatin1String(c.expected))
            << c.source;
}

// OutputPath puts the name straight after the folder, so the slash has to be there, and once only.
TEST(OutputName, PickedFoldersEndWithOneSlash)
{
    EXPECT_EQ(OutputFolderFor(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(OutputFolderFor(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(OutputFolderFor(QStringLiteral("/home/ann/")), QStringLiteral("/home/ann/"));
}

// Angles are hundredths of a degree kept within 0 and 36000; amounts are tenths kept within -1000
// and 1000.
TEST(ImageFunctionParameters, TypedNumbersBecomeTheKitsUnits)
{
    EXPECT_EQ(AngleParameter(QStringLiteral("45")), 4500);
    EXPECT_EQ(AngleParameter(QStringLiteral("400")), 36000);
    EXPECT_EQ(AngleParameter(QStringLiteral("-10")), 0);
    EXPECT_EQ(AngleParameter(QString()), 0);
    // The limit has to be applied before the change to an integer: 1e30 does not fit one, and
    // converting it is undefined in C++.
    EXPECT_EQ(AngleParameter(QStringLiteral("1e30")), 36000);
    EXPECT_EQ(AmountParameter(QStringLiteral("50")), 500);
    EXPECT_EQ(AmountParameter(QStringLiteral("250")), 1000);
    EXPECT_EQ(AmountParameter(QStringLiteral("-5000")), -1000);
    EXPECT_EQ(AmountParameter(QStringLiteral("0.25")), 2); // 2.5 rounds to even
    EXPECT_EQ(AngleParameter(QStringLiteral("120")), 12000);
}

TEST(ImageFunctionParameters, ResizeTargets)
{
    const QSize photo(1600, 1200);
    EXPECT_EQ(ResizeTarget("800", "600", false, photo), QSize(800, 600));
    // With proportions kept, the width wins when both are typed: 1200 * 800 / 1600 = 600, and 999
    // is ignored. With no width the height leads: 1600 * 300 / 1200 = 400.
    EXPECT_EQ(ResizeTarget("800", "999", true, photo), QSize(800, 600));
    EXPECT_EQ(ResizeTarget("", "300", true, photo), QSize(400, 300));
    EXPECT_EQ(ResizeTarget("", "1", false, photo), QSize(100, 100));
    EXPECT_EQ(ResizeTarget("", "", false, photo), QSize(0, 0));
    EXPECT_EQ(ResizeTarget("-5", "20", false, photo), QSize(1, 20));
    EXPECT_EQ(ResizeTarget("99999", "5", false, photo), QSize(32767, 5));
    EXPECT_EQ(ResizeMethodCode(0), 0);
    EXPECT_EQ(ResizeMethodCode(1), 2);
    EXPECT_EQ(ResizeMethodCode(2), 4);
}

// Types and sub-formats are passed as bare positions, so adding or moving an entry would turn
// later positions into other formats.
TEST(OutputTables, CaptionsCodesAndDefaults)
{
    ASSERT_EQ(OutputTypes().size(), 16u);
    ASSERT_EQ(ImageFunctions().size(), 16u);
    EXPECT_STREQ(OutputTypes()[7].caption, "Zsoft Paintbursh (*.pcx)");
    EXPECT_STREQ(OutputTypes()[15].caption, "WordPerfect Bitmap (*wpg)");
    EXPECT_EQ(JpegSubFormats().size(), 5u);
    EXPECT_EQ(TiffSubFormats().size(), 17u);
    EXPECT_EQ(DefaultSubFormat(kJpegType), 3);
    EXPECT_EQ(DefaultSubFormat(kTiffType), 0);
    EXPECT_EQ(ResolveOutputFormat(0, 3).formatCode, 98);
    EXPECT_EQ(ResolveOutputFormat(12, 7).formatCode, 139);
    EXPECT_TRUE(ResolveOutputFormat(12, 10).usesQuality);
    EXPECT_FALSE(ResolveOutputFormat(12, 12).usesQuality);
    EXPECT_EQ(ResolveOutputFormat(6, -1).extension, QStringLiteral(".bmp"));
    EXPECT_EQ(ResolveOutputFormat(6, -1).formatCode, 14);
    EXPECT_EQ(ResolveOutputFormat(13, -1).formatCode, 6);
    EXPECT_EQ(DepthRuleForExtension(QStringLiteral(".eps")), DepthRule::EightGrey);
    EXPECT_EQ(DepthRuleForExtension(QStringLiteral(".mac")), DepthRule::One);
    EXPECT_STREQ(ImageFunctions()[4].fields.label, "Enter deg's to Rotate:");
    EXPECT_TRUE(ImageFunctions()[kResize].fields.resize);
}

TEST(BatchConversionSettings, RoundTripWithTrueFalseTexts)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    const StoredPhotoSet fresh = LoadBatchConversionSettings(store);
    EXPECT_TRUE(fresh.currentFolder);
    EXPECT_FALSE(fresh.selectedImages || fresh.photoAlbum);
    SaveBatchConversionSettings(store, {false, false, true});
    // The album choice is stored under optSelectList, so the key does not follow the field's name.
    EXPECT_EQ(store.get("BatchConversion", "optSelectList.value"), QStringLiteral("True"));
    EXPECT_EQ(store.get("BatchConversion", "optCurrentDir.value"), QStringLiteral("False"));
    // A second store on the same file shows that the values reached the disk and were not just
    // held in memory by the first.
    platform::SettingsStore again(dir.filePath(QStringLiteral("s.ini")));
    const StoredPhotoSet back = LoadBatchConversionSettings(again);
    EXPECT_TRUE(back.photoAlbum);
    EXPECT_FALSE(back.currentFolder);
}

} // namespace
