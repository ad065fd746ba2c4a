/*
 * Round-trips a keyword text through WriteKeywordText and ReadKeywordText in a JPEG, a TIFF, a PNG
 * and a GIF, with exiftool as the independent reader of the field. Each parameter makes its
 * picture in its own temporary directory, hashes the image data, writes, compares both readings
 * and finally writes an empty text. A separate test feeds in a file whose name says JPEG but whose
 * bytes do not.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "metadata/keywords/KeywordTextFile.h"
#include "support/ImagingFixtures.h"
#include "support/PhotoTools.h"

using namespace metadata;

namespace {

// Each format keeps the keyword text in its own field; exiftool names it.
struct KeywordFile
{
    const char* name;
    const char* exiftoolTag;
    bool metadataStrippable = true; ///< exiftool -all= leaves the image data alone (not in TIFF)
};

class KeywordTextFiles : public testing::TestWithParam<KeywordFile>
{
protected:
    QTemporaryDir dir;

    // The ending of the parameter's name picks the writer. The checks are EXPECT because gtest's
    // ASSERT macros need a function returning void, and this one returns the path.
    QString makeFile() const
    {
        const QString path = dir.filePath(QString::fromLatin1(GetParam().name));
        if (path.endsWith(".gif"))
            EXPECT_TRUE(writeBytes(path, kTinyGif));
        else if (path.endsWith(".tif"))
            EXPECT_TRUE(writePhotoWithVips(path, dir.filePath("scratch.png")));
        else
            EXPECT_TRUE(writePhoto(path));
        return path;
    }
};

TEST_P(KeywordTextFiles, WrittenInPlaceWhereOtherToolsReadItAndReadBack)
{
    const QString path = makeFile();
    const QByteArray imageBefore = imageDataHash(path);
    // The non-ASCII letter and the CR LF pairs show that the field holds UTF-8 and that line ends
    // pass through unchanged.
    const QString text = QStringLiteral("Place=Lake Tahoe\r\nWho=Zoë\r\n");
    QString error;
    ASSERT_TRUE(WriteKeywordText(path, text, &error)) << error.toStdString();
    EXPECT_EQ(QString::fromUtf8(runTool("exiftool", {"-b", "-" + QString::fromLatin1(GetParam().exiftoolTag), path})),
              text);
    EXPECT_EQ(ReadKeywordText(path), text);
    if (GetParam().metadataStrippable)
        EXPECT_EQ(imageDataHash(path), imageBefore) << "the pixels are not encoded again";

    ASSERT_TRUE(WriteKeywordText(path, QString(), &error)) << error.toStdString();
    EXPECT_EQ(ReadKeywordText(path), QString());
}

// The first letter of the file name becomes the test name, since gtest allows no dot there; the
// names must therefore start with different letters.
INSTANTIATE_TEST_SUITE_P(Formats, KeywordTextFiles,
                         testing::Values(KeywordFile{"a.jpg", "ImageDescription"},
                                         KeywordFile{"b.tif", "ImageDescription", false},
                                         KeywordFile{"c.png", "PNG:Description"}, KeywordFile{"d.gif", "Comment"}),
                         [](const auto& info) { return std::string(1, info.param.name[0]); });

TEST(KeywordTextFile, AFileThatHoldsNoTextIsLeftAloneAndReadsEmpty)
{
    QTemporaryDir dir;
    const QString notes = dir.filePath("notes.jpg");
    ASSERT_TRUE(writeBytes(notes, "Place=Nowhere\n"));
    QString error;
    EXPECT_FALSE(WriteKeywordText(notes, "Place=Here", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fixtures::ReadAll(notes), "Place=Nowhere\n");
    EXPECT_EQ(ReadKeywordText(notes), QString());
    EXPECT_EQ(ReadKeywordText(dir.filePath("gone.jpg")), QString());
}

} // namespace
