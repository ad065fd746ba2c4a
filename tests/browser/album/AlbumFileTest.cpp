/*
 * Pins down the album file format and how albums are saved to and read from disk. Some tests turn
 * an AlbumText into bytes and back in memory; the others go through real files, in a temporary
 * folder or among the test data. The format they fix is an optional comment between two "#" lines,
 * then one path per line. Expected bytes are mostly spelled out by hand, because a round trip
 * alone would pass if encoder and decoder shared a mistake.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AlbumTestSupport.h"
#include "browser/album/AlbumFile.h"

using namespace browser::album;

namespace {

const QString kDataDir = QStringLiteral(LUMORA_TEST_DATA_DIR "/album/");

TEST(AlbumFile, TwoLineCommentAndThreeEntriesWriteSevenCrLfLines)
{
    // The comment's bare LF is written as CR LF: two markers, two comment lines and three paths
    // make the seven lines.
    const AlbumText album{QStringLiteral("line1\nline2"), {"/p1", "/p2", "/p3"}};
    EXPECT_EQ(EncodeAlbum(album), QByteArray("#\r\nline1\r\nline2\r\n#\r\n/p1\r\n/p2\r\n/p3\r\n"));
}

TEST(AlbumFile, CommentSurvivesWithOrWithoutFinalLineBreak)
{
    // The two comments differ only in the final CR LF, so an encoder that dropped or added one
    // would fail one of the rounds.
    for (const QString& comment : {QStringLiteral("one\r\ntwo"), QStringLiteral("one\r\ntwo\r\n")}) {
        const AlbumText back = DecodeAlbum(EncodeAlbum({comment, {"/a.jpg"}}));
        EXPECT_EQ(back.comment, comment);
        EXPECT_EQ(back.paths, QStringList{"/a.jpg"});
    }
}

TEST(AlbumFile, HashLineInCommentStaysInTheComment)
{
    // A bare "#" inside the comment would close the block early, so it is written with a trailing
    // blank. The blank stays after decoding.
    const QByteArray bytes = EncodeAlbum({QStringLiteral("before\n#\nafter"), {"/a.jpg"}});
    EXPECT_EQ(bytes, QByteArray("#\r\nbefore\r\n# \r\nafter\r\n#\r\n/a.jpg\r\n"));
    const AlbumText back = DecodeAlbum(bytes);
    EXPECT_EQ(back.comment, QStringLiteral("before\r\n# \r\nafter"));
    EXPECT_EQ(back.paths, QStringList{"/a.jpg"});
}

// An entry "#" is what the album held after a save and a read back, wherever it stands
// and with or without a comment.
TEST(AlbumFile, HashEntrySurvivesSaveAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hash.ifl"));
    WriteBytes(path, "#\n#\n#\n"); // an empty comment block, then the entry "#"
    const AlbumReadResult read = ReadAlbumFile(path);
    ASSERT_EQ(read.album.paths, QStringList{"#"});

    const AlbumText cases[] = {
        read.album,
        {QString(), {"#", "#", "/a.jpg"}},
        {QString(), {"/a.jpg", "#"}},
        {QStringLiteral("c"), {"#"}},
    };
    for (const AlbumText& album : cases) {
        const QString saved = dir.filePath(QStringLiteral("saved.ifl"));
        ASSERT_TRUE(WriteAlbumFile(saved, album));
        const AlbumReadResult back = ReadAlbumFile(saved);
        EXPECT_EQ(back.album.paths, album.paths) << ReadBytes(saved).toStdString();
        EXPECT_EQ(back.album.comment, album.comment) << ReadBytes(saved).toStdString();
    }
    // Written alone, the entry "#" would read as the opening marker. An empty comment block goes
    // before it, which gives three "#" lines.
    EXPECT_EQ(EncodeAlbum({QString(), {"#"}}), QByteArray("#\r\n#\r\n#\r\n"));
}

// Whether a file was cut short at the entry limit depends on whether lines follow, not on
// how many were taken.
TEST(AlbumFile, OnlyAFileWithMoreEntriesThanTheLimitIsCutShort)
{
    QTemporaryDir dir;
    // One below, at and one above the limit: a file of exactly the limit must still count as
    // complete.
    for (const int entries : {kMaxAlbumEntries - 1, kMaxAlbumEntries, kMaxAlbumEntries + 1}) {
        QByteArray bytes;
        for (int i = 0; i < entries; ++i)
            bytes += "/p/" + QByteArray::number(i) + "\r\n";
        const QString path = dir.filePath(QStringLiteral("album%1.ifl").arg(entries));
        WriteBytes(path, bytes);
        const AlbumReadResult read = ReadAlbumFile(path);
        const bool whole = entries <= kMaxAlbumEntries;
        EXPECT_EQ(read.complete, whole) << entries;
        EXPECT_EQ(read.album.paths.size(), std::min(entries, kMaxAlbumEntries)) << entries;
        // Entries are numbered from 0, so one entry too many drops the last path and leaves the
        // one numbered limit minus 1.
        EXPECT_EQ(read.album.paths.last(), QStringLiteral("/p/%1").arg(std::min(entries, kMaxAlbumEntries) - 1));
        EXPECT_EQ(AlbumReadNotice(path, read).isEmpty(), whole) << entries;
    }
}

struct DecodeCase
{
    // Printed when a check fails, to tell which row of the table it was.
    const char* name;
    QByteArray bytes;
    QString comment;
    QStringList paths;
};

TEST(AlbumFile, DecodesTheFileForms)
{
    // Without a closing marker all the text becomes the comment and no path is left. In the last
    // row the bytes F6 DF are not valid UTF-8, so they read as Windows-1252; its literal is split
    // because the "e" would otherwise count as a digit of the \xdf escape.
    const DecodeCase cases[] = {
        {"empty file", "", "", {}},
        {"no comment", "/a.jpg\r\n/b.jpg\r\n", "", {"/a.jpg", "/b.jpg"}},
        {"LF only", "#\nc\n#\n/a.jpg\n/b.jpg", "c", {"/a.jpg", "/b.jpg"}},
        {"no closing marker", "#\r\none\r\n/a.jpg\r\n", "one\r\n/a.jpg", {}},
        {"blank before marker is a path", " #\r\n/a.jpg\r\n", "", {" #", "/a.jpg"}},
        {"UTF-8", "/f/\xc3\xa9t\xc3\xa9.jpg\r\n", "", {QStringLiteral("/f/\u00e9t\u00e9.jpg")}},
        {"Windows-1252",
         "C:\\Fotos\\Gr\xf6\xdf"
         "e.jpg\r\n",
         "",
         {QStringLiteral("C:\\Fotos\\Gr\u00f6\u00dfe.jpg")}},
    };
    for (const DecodeCase& c : cases) {
        const AlbumText album = DecodeAlbum(c.bytes);
        EXPECT_EQ(album.comment, c.comment) << c.name;
        EXPECT_EQ(album.paths, c.paths) << c.name;
    }
}

TEST(AlbumFile, LegacyFileReadsAsWindows1252)
{
    const AlbumReadResult read = ReadAlbumFile(kDataDir + QStringLiteral("legacy-1252.ifl"));
    ASSERT_TRUE(read.opened);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.album.paths, QStringList{QStringLiteral("C:\\Fotos\\Gr\u00f6\u00dfe.jpg")});
}

TEST(AlbumFile, NothingIsWrittenWithoutEntriesOrPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.ifl"));
    WriteBytes(path, "old contents\r\n");
    // A comment alone does not make an album to save. The last check shows that the refusal comes
    // before the existing file is emptied.
    EXPECT_FALSE(WriteAlbumFile(path, {QStringLiteral("comment"), {}}));
    EXPECT_FALSE(WriteAlbumFile(QString(), {QString(), {"/a.jpg"}}));
    EXPECT_EQ(ReadBytes(path), QByteArray("old contents\r\n"));
}

TEST(AlbumFile, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    const QString path = folder + QStringLiteral("/album.ifl");
    WriteBytes(path, "old\r\n");
    // Only the folder loses its write right, the file keeps its own: the write fails where it
    // needs to make or replace a file in the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString error;
    const bool written = WriteAlbumFile(path, {QString(), {"/a.jpg"}}, &error);
    // Given back before any check or skip can leave the test, or the temporary folder could not be
    // removed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (written)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(path), QByteArray("old\r\n"));
}

TEST(AlbumFile, WrittenFileEqualsTheHandMadeOneByteForByte)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QByteArray expected = ReadBytes(kDataDir + QStringLiteral("expected.ifl"));
    ASSERT_FALSE(expected.isEmpty());
    // The temporary folder differs on each run, so the data file holds a placeholder for it.
    expected.replace("@DIR@", root.toUtf8());
    const QString expectedPath = dir.filePath(QStringLiteral("expected.ifl"));
    WriteBytes(expectedPath, expected);

    const AlbumText album{
        QStringLiteral("Trip to the lakes, summer 2004\nSecond line: Gr\u00f6\u00dfe & co."),
        {root + "/first/a.jpg", root + "/gone/missing.jpg", root + QStringLiteral("/second/b \u00e9t\u00e9.png")}};
    const QString saved = dir.filePath(QStringLiteral("saved.ifl"));
    ASSERT_TRUE(WriteAlbumFile(saved, album));
    // An outside program compares the files; a missing cmp gives a negative result and fails the
    // check too.
    EXPECT_EQ(QProcess::execute(QStringLiteral("cmp"), {expectedPath, saved}), 0);

    const AlbumReadResult back = ReadAlbumFile(saved);
    EXPECT_EQ(back.album.comment,
              QStringLiteral("Trip to the lakes, summer 2004\r\nSecond line: Gr\u00f6\u00dfe & co."));
    EXPECT_EQ(back.album.paths, album.paths);
}

} // namespace
