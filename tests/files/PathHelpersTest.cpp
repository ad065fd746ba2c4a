/*
 * Checks the path helpers: two work on the text alone, while FileExists looks at real entries in a
 * temporary folder. The fixture fills that folder with a visible file, a hidden one, a read-only
 * one and a subfolder named like a picture, so each rule has an entry that would break it.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "files/PathHelpers.h"

using namespace files;

namespace {

TEST(FileNameOfPath, TakesThePartAfterTheLastSlash)
{
    EXPECT_EQ(FileNameOfPath("/a/b.jpg"), "b.jpg");
    EXPECT_EQ(FileNameOfPath("b.jpg"), "b.jpg");
    EXPECT_EQ(FileNameOfPath("/a/"), "");
    EXPECT_EQ(FileNameOfPath("/a/back\\slash.jpg"), "back\\slash.jpg"); // only "/" separates
    EXPECT_EQ(FileNameOfPath(""), "");
}

TEST(StripExtension, DropsTheLastFourCharacters)
{
    EXPECT_EQ(StripExtension("IMG_0001.JPG"), QString("IMG_0001"));
    // Four characters go whatever they are, so a longer extension leaves its dot behind.
    EXPECT_EQ(StripExtension("a.jpeg"), QString("a."));
    EXPECT_EQ(StripExtension("x.tif"), QString("x"));
    // Exactly four characters leave an empty string, while fewer give no value at all.
    EXPECT_EQ(StripExtension("abcd"), QString(""));
    EXPECT_EQ(StripExtension("ab"), std::nullopt);
    EXPECT_EQ(StripExtension(""), std::nullopt);
}

class FileExistsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        touch("photo.JPG");
        touch(".hidden.jpg");
        QDir(dir.path()).mkdir("folder.jpg");
        QFile readOnly(path("locked.tif"));
        ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
        readOnly.close();
        readOnly.setPermissions(QFile::ReadOwner);
    }
    void touch(const QString& name)
    {
        QFile f(path(name));
        // The file is closed when f goes out of scope, leaving it empty on disk.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }

    QTemporaryDir dir;
};

TEST_F(FileExistsTest, PlainVisibleFilesOnly)
{
    EXPECT_TRUE(FileExists(path("photo.JPG")));
    EXPECT_TRUE(FileExists(path("locked.tif")));   // read-only counts
    EXPECT_FALSE(FileExists(path("folder.jpg")));  // a folder does not
    EXPECT_FALSE(FileExists(path(".hidden.jpg"))); // nor a hidden file
    EXPECT_FALSE(FileExists(path("missing.jpg")));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists("/dev/null")); // nor a device
}

TEST_F(FileExistsTest, WildcardsActAsAPattern)
{
    // The pattern ignores case, and the visibility and plain-file rules still apply to what it
    // matches.
    EXPECT_TRUE(FileExists(path("*.jpg"))); // matches photo.JPG, not the hidden one or the folder
    EXPECT_TRUE(FileExists(path("photo.???")));
    EXPECT_FALSE(FileExists(path("*.png")));
    EXPECT_FALSE(FileExists(dir.path() + "/nowhere/*.jpg"));
}

} // namespace
