/*
 * Pins down how files are classified by their path text, which patterns the folder views list, and
 * how numeric format codes are named. The type checks run as a table with one row per path, and
 * each row states the answer of all nine predicates, so a change to one that spills over into
 * another is caught. No file is opened or needs to exist.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "files/FileTypes.h"
#include "metadata/text/NthField.h"

using namespace files;

namespace {

struct TypeCase
{
    const char* path;
    // Rows fill these by position, so their order must match the column heading above the table.
    bool taggable, media, album, printSettings, tiff, png, dicom, mpeg, mov;
};

class FileTypeTable : public testing::TestWithParam<TypeCase>
{
};

TEST_P(FileTypeTable, LooksForExtensionsAnywhereInTheUpperCasedPath)
{
    const TypeCase& c = GetParam();
    const QString p = QString::fromUtf8(c.path);
    EXPECT_EQ(IsTaggableImage(p), c.taggable) << c.path;
    EXPECT_EQ(IsMediaFile(p), c.media) << c.path;
    EXPECT_EQ(IsImageListFile(p), c.album) << c.path;
    EXPECT_EQ(IsPrintSettingsFile(p), c.printSettings) << c.path;
    EXPECT_EQ(IsTiffFile(p), c.tiff) << c.path;
    EXPECT_EQ(IsPngFile(p), c.png) << c.path;
    EXPECT_EQ(IsDicomFile(p), c.dicom) << c.path;
    EXPECT_EQ(IsMpegFile(p), c.mpeg) << c.path;
    EXPECT_EQ(IsMovFile(p), c.mov) << c.path;
}

//                                      tag    media  album  ly2    tif    png    dic    mpg    mov
INSTANTIATE_TEST_SUITE_P(
    Paths, FileTypeTable,
    testing::Values(TypeCase{"/Pictures/A.TIFF", true, false, false, false, true, false, false, false, false},
                    TypeCase{"/Pictures/b.jpeg", false, false, false, false, false, false, false, false, false},
                    TypeCase{"/x.png", true, false, false, false, false, true, false, false, false},
                    TypeCase{"/old.gif files/notes.txt", true, false, false, false, false, false, false, false, false},
                    TypeCase{"/photo.tif.bak", true, false, false, false, true, false, false, false, false},
                    TypeCase{"/X.TIFANY", true, false, false, false, true, false, false, false, false},
                    TypeCase{"/scan.dic", true, false, false, false, false, false, true, false, false},
                    TypeCase{"/song.mp3", false, true, false, false, false, false, false, false, false},
                    TypeCase{"/clip.mpg", false, true, false, false, false, false, false, true, false},
                    TypeCase{"/clip.MOV", false, true, false, false, false, false, false, false, true},
                    TypeCase{"/album.ifl", false, false, true, false, false, false, false, false, false},
                    TypeCase{"/sheet.ly2", false, false, false, true, false, false, false, false, false},
                    TypeCase{"", false, false, false, false, false, false, false, false, false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ImageFilePattern, HasFortyThreeFiveCharacterPatternsInOrder)
{
    const QString& patterns = gsImageFilePatternDefault;
    // 43 patterns of 5 characters plus 42 semicolons make 215 + 42 = 257.
    EXPECT_EQ(patterns.size(), 257);
    // The last index counts from zero, hence 42 for 43 patterns.
    EXPECT_EQ(LastPatternIndex(patterns), 42);
    const QStringList parts = patterns.split(QLatin1Char(';'));
    ASSERT_EQ(parts.size(), 43);
    for (int i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].size(), 5) << i;
        // NthField also counts from zero and must agree with a plain split at every position.
        EXPECT_EQ(metadata::NthField(patterns, i, QStringLiteral(";")), parts[i]) << i;
    }
    EXPECT_EQ(parts[14], QStringLiteral("*.FPX"));
    // The same pattern stands at 14 and again at 26. Removing the duplicate would shift every
    // later index.
    EXPECT_EQ(parts[26], QStringLiteral("*.FPX"));
    EXPECT_EQ(parts[42], QStringLiteral("*.MPG"));
    // Audio files are media files but the folder views never list them.
    for (const char* audio : {"*.WAV", "*.MP2", "*.MP3"})
        EXPECT_FALSE(parts.contains(QLatin1String(audio))) << audio;
}

TEST(FileFormatName, NamesKnownCodesAndNothingElse)
{
    EXPECT_EQ(FileFormatName(56), QStringLiteral("Macintosh QuickDraw"));
    EXPECT_EQ(FileFormatName(7), QString());
    EXPECT_EQ(FileFormatName(10), QStringLiteral("JPEG File Interchange Format"));
    // Names are compared character for character, spelling included.
    EXPECT_EQ(FileFormatName(85), QStringLiteral("Tagged Image File, with no compresssion and with CMYK"));
    // This name has a character outside ASCII, given as UTF-8 bytes and decoded explicitly.
    EXPECT_EQ(FileFormatName(125), QString::fromUtf8("DICOM grayscale \xE2\x80\x93 RLE compressed"));
    EXPECT_EQ(FileFormatName(246), QStringLiteral("MPEG Type 2"));
    EXPECT_EQ(FileFormatName(-1), QString());
    int named = 0;
    // The range runs past the known codes at both ends, so the total catches a name that was added
    // or lost without a check of its own.
    for (int code = -10; code < 400; ++code)
        named += FileFormatName(code).isEmpty() ? 0 : 1;
    EXPECT_EQ(named, 113);
}

} // namespace
