/*
 * Feeds four unusual album files to the album reader and the album window, and checks that reading
 * leaves the file and its folder as they were. A table pairs each file's writer with the expected
 * result, and the parameterized test picks its row by index. Each file is read twice, first by the
 * free function and then through the window, and the first result gives the row count expected of
 * the second.
 */
#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "AlbumTestSupport.h"
#include "browser/album/AlbumFile.h"
#include "browser/album/frmBrowserImageFileList.h"
#include "platform/ui/MessageBoxes.h"

using namespace browser::album;

namespace {

QByteArray Garbage()
{
    return QByteArray("\xff\xfe#\r\n#\r\n\r\n\r\n  \t\r\r\n%%%%%%\n#\n#\n\xc3(\r\n", 29);
}

QByteArray Binary()
{
    QByteArray bytes(64 * 1024, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. bounded(256)
    // excludes its limit and yields 0 to 255.
    QRandomGenerator random(7);
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

QByteArray LfOnly()
{
    return "#\nfirst line\nsecond line\n#\n/nowhere/a.jpg\n/nowhere/b.jpg\n";
}

void WriteHugeFile(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray line = QByteArray("/nowhere/huge-album-line-").append(QByteArray(70, 'x')).append('\n');
    QByteArray chunk;
    while (chunk.size() < 1024 * 1024)
        chunk += line;
    // A line is 25 + 70 + 1 = 96 bytes, and a chunk stops at 10923 lines or 1048608 bytes. A 100
    // MB request therefore takes 100 whole chunks, slightly over the size asked for.
    for (qint64 written = 0; written < size; written += chunk.size())
        ASSERT_EQ(file.write(chunk), chunk.size());
}

// The time complements the digest: rewriting the file with identical bytes would leave the digest
// equal.
struct Snapshot
{
    QByteArray digest;
    QDateTime modified;
    bool operator==(const Snapshot&) const = default;
};

Snapshot SnapshotOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return {hash.result(), QFileInfo(path).lastModified()};
}

struct BadCase
{
    const char* name;
    std::function<void(const QString&)> make;
    int minimumEntries;
    bool complete;
    const char* notice; ///< the start of what the window says after reading it; "" for nothing
};

class BadAlbumInput : public ::testing::TestWithParam<int>
{
};

const std::vector<BadCase>& Cases()
{
    static const std::vector<BadCase> cases = {
        {"garbage", [](const QString& p) { WriteBytes(p, Garbage()); }, 0, true, ""},
        {"binary", [](const QString& p) { WriteBytes(p, Binary()); }, 0, false,
         "was not read: it is not a photo album"},
        {"LF only", [](const QString& p) { WriteBytes(p, LfOnly()); }, 2, true, ""},
        {"100 MB", [](const QString& p) { WriteHugeFile(p, 100LL * 1024 * 1024); }, kMaxAlbumEntries, false,
         "is larger than an album can be: only its first 100000 entries were read."},
    };
    return cases;
}

TEST_P(BadAlbumInput, OpensAsFarAsItCanAndNeverWritesBack)
{
    const BadCase& c = Cases().at(GetParam());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.ifl"));
    c.make(path);
    const Snapshot before = SnapshotOf(path);

    const AlbumReadResult read = ReadAlbumFile(path);
    EXPECT_TRUE(read.opened) << c.name;
    EXPECT_EQ(read.complete, c.complete) << c.name;
    EXPECT_GE(read.album.paths.size(), c.minimumEntries) << c.name;
    // With the minimum of the 100 MB row, which is kMaxAlbumEntries too, this demands exactly that
    // many entries.
    EXPECT_LE(read.album.paths.size(), kMaxAlbumEntries) << c.name;

    PhotoAlbum album;
    platform::ScriptedMessageBoxes boxes;
    AlbumWindowServices services;
    frmBrowserImageFileList window(album, services);
    window.Form_Load();
    window.ReadAlbumFile(path);
    // Rows are counted only after readingAlbum() turns false; the wait keeps events running and
    // gives up after 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.readingAlbum(); }, 60000));
    EXPECT_EQ(window.rows()->topLevelItemCount(), read.album.paths.size()) << c.name;
    EXPECT_EQ(album.listedCount(), 0) << c.name; // none of the named files exists
    const QString notice = QString::fromUtf8(c.notice);
    EXPECT_EQ(boxes.texts.size(), notice.isEmpty() ? 0 : 1) << c.name;
    if (!notice.isEmpty() && !boxes.texts.isEmpty()) {
        EXPECT_TRUE(boxes.texts.first().contains(notice)) << boxes.texts.first().toStdString();
    }
    window.close();

    // Compared after close(), so a write made on closing would show as well.
    EXPECT_TRUE(SnapshotOf(path) == before) << c.name;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"bad.ifl"}) << c.name;
}

// Indexes 0 to 3 match the rows of Cases(). A new row is not run until the upper bound grows, and
// a bound past the table makes at() throw.
INSTANTIATE_TEST_SUITE_P(Files, BadAlbumInput, ::testing::Range(0, 4));

TEST(BadAlbumInputLfOnly, KeepsCommentAndEntries)
{
    const AlbumText album = DecodeAlbum(LfOnly());
    EXPECT_EQ(album.comment, QStringLiteral("first line\r\nsecond line"));
    EXPECT_EQ(album.paths, (QStringList{"/nowhere/a.jpg", "/nowhere/b.jpg"}));
}

} // namespace
