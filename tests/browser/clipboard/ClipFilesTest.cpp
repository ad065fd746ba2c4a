/*
 * Feeds hand-built QMimeData, or the real clipboard in the last case, to GetClipboardFiles and
 * compares the resulting items with files written to a temporary folder. MakeFile puts a file on
 * disk and hands back its path, and NamesOf flattens the items so that one comparison covers
 * names, order and duplicates. The message boxes are scripted, so an error shown to the user is
 * checked as recorded text. Some cases leave the list out and drive a single cFileInfo through
 * SetName, where an empty result means success.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "browser/clipboard/cClipFiles.h"
#include "platform/ui/MessageBoxes.h"

using namespace browser::clipboard;

namespace {

QString MakeFile(const QString& path, const QByteArray& bytes = "data")
{
    // QFile::open creates no folders, so names such as "sp ace/..." and the deep tree need their
    // parents made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QStringList NamesOf(const cClipFiles& files)
{
    QStringList names;
    for (const cFileInfo& info : files)
        names.append(info.Name());
    return names;
}

class ClipFiles : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    platform::ScriptedMessageBoxes boxes;
    // The text given here comes back as the title of the error box in the deleted-file case.
    cClipFiles files{QStringLiteral("Lumora Explorer")};
};

TEST_F(ClipFiles, SixteenCopiedFilesGiveSixteenItemsEachOnce)
{
    QList<QUrl> urls;
    QStringList paths;
    for (int i = 0; i < 16; ++i) {
        paths.append(MakeFile(dir.filePath(QStringLiteral("f%1.jpg").arg(i))));
        urls.append(QUrl::fromLocalFile(paths.last()));
    }
    QMimeData data;
    data.setUrls(urls);
    EXPECT_TRUE(files.GetClipboardFiles(&data));
    EXPECT_TRUE(files.GetClipboardFiles(&data)); // rebuilt, not doubled
    EXPECT_EQ(NamesOf(files), paths);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(ClipFiles, TextOnlyIsNoFileList)
{
    QMimeData data;
    // The text is a path, yet plain text must not be taken for a file list.
    data.setText(QStringLiteral("/etc/hostname"));
    EXPECT_FALSE(files.GetClipboardFiles(&data));
    EXPECT_EQ(files.Count(), 0);
    EXPECT_FALSE(files.GetClipboardFiles(nullptr));
}

TEST_F(ClipFiles, EmptyListStillCountsAsAFileList)
{
    QMimeData data;
    // The result tells whether a file list is there, not whether it holds files: this gives true
    // with a count of 0, text alone gives false.
    data.setData(QStringLiteral("text/uri-list"), QByteArray());
    EXPECT_TRUE(files.GetClipboardFiles(&data));
    EXPECT_EQ(files.Count(), 0);
}

TEST_F(ClipFiles, DeletedFileIsReportedAsError53AndSkipped)
{
    const QString kept = MakeFile(dir.filePath("kept.jpg"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kept), QUrl::fromLocalFile(dir.filePath("deleted.jpg"))});
    // A missing file does not fail the whole call; it costs one message box and its item.
    EXPECT_TRUE(files.GetClipboardFiles(&data));
    EXPECT_EQ(NamesOf(files), QStringList{kept});
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.titles.first(), QStringLiteral("Lumora Explorer"));
    EXPECT_EQ(boxes.texts.first(), QStringLiteral("Error 53\nFile not found: ") + dir.filePath("deleted.jpg"));
}

TEST_F(ClipFiles, GnomeCopiedFilesAndNonLocalAddresses)
{
    const QString a = MakeFile(dir.filePath(QStringLiteral("sp ace/\u00e9t\u00e9.png")));
    QMimeData data;
    // The first line is the verb, then comes one encoded address per line. The blank and the
    // accents arrive percent-encoded and must be decoded; the https address has no local path and
    // gives no item.
    data.setData(QStringLiteral("x-special/gnome-copied-files"),
                 "copy\n" + QUrl::fromLocalFile(a).toEncoded() + "\nhttps://example.org/x.jpg\n");
    EXPECT_TRUE(files.GetClipboardFiles(&data));
    EXPECT_EQ(NamesOf(files), QStringList{a});
}

TEST_F(ClipFiles, LongPathsAreTakenWhole)
{
    QString folder = dir.path();
    // Many short folder names make the path long without breaking the file system's limit on a
    // single name.
    while (folder.size() < 400)
        folder += QStringLiteral("/a-rather-long-folder-name-for-a-deep-tree");
    const QString path = MakeFile(folder + QStringLiteral("/photo.jpg"));
    ASSERT_GT(path.size(), 254);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    EXPECT_TRUE(files.GetClipboardFiles(&data));
    EXPECT_EQ(NamesOf(files), QStringList{path});
}

TEST_F(ClipFiles, SizesBeyondTwoGibibytesAreKept)
{
    const QString path = dir.filePath("video.avi");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Cut to 32 bits, 5 GiB + 3 would read as 1 GiB + 3, a believable but wrong size.
    const qint64 size = 5LL * 1024 * 1024 * 1024 + 3; // sparse: no disk space is used
    ASSERT_TRUE(file.resize(size));
    file.close();
    cFileInfo info;
    EXPECT_FALSE(info.SetName(path).has_value());
    EXPECT_EQ(info.Size(), size);
}

TEST(FileInfo, ExtensionIsTheTextAfterTheLastDotAnywhere)
{
    QTemporaryDir dir;
    struct Case
    {
        QString relative;
        QString extension;
    } cases[] = {
        {"photo.JPG", "JPG"},
        {"folder.d/readme", "d/readme"},
        {"noext", ""},
    };
    for (const Case& c : cases) {
        cFileInfo info;
        const QString path = MakeFile(dir.filePath(c.relative));
        ASSERT_FALSE(info.SetName(path).has_value()) << path.toStdString();
        // The last dot is sought in the whole path, so a dot in the temporary folder's name would
        // give "noext" an extension.
        ASSERT_FALSE(dir.path().contains('.')) << "the cases assume a folder name without a dot";
        EXPECT_EQ(info.Extension(), c.extension) << c.relative.toStdString();
    }
}

TEST(FileInfo, UnreadableNameChangesNothing)
{
    QTemporaryDir dir;
    cFileInfo info;
    ASSERT_FALSE(info.SetName(MakeFile(dir.filePath("a.jpg"), "12345")).has_value());
    // The second SetName fails on an object already filled; name and size must both still be those
    // of a.jpg.
    const std::optional<FileError> error = info.SetName(dir.filePath("gone.jpg"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 53);
    EXPECT_EQ(info.Name(), dir.filePath("a.jpg"));
    EXPECT_EQ(info.Size(), 5);
}

// Run by xclip_paste.sh under Xvfb: the files xclip put on the real clipboard.
TEST(ClipboardUnderX, ReadsWhatXclipPut)
{
    const QString expected = qEnvironmentVariable("LUMORA_XCLIP_EXPECTED");
    if (expected.isEmpty())
        GTEST_SKIP() << "run by xclip_paste.sh";
    cClipFiles files;
    EXPECT_TRUE(files.GetClipboardFiles());
    EXPECT_EQ(NamesOf(files).join('\n'), expected);
}

} // namespace
