// Replacing a photo: whole or not at all, through links, with its permissions, and no
// temporary file left beside it even when the writer is killed part-way.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/SafeReplace.h"
#include "platform/imaging/metadata/MetadataBlock.h"
#include "platform/imaging/metadata/SlotNumbers.h"
#include "support/ImagingFixtures.h"
#include "support/TinyFileSystem.h"

using platform::imaging::SafeReplace;
using Temporary = SafeReplace::Temporary;

namespace {

QByteArray JpegBytes(int size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    fixtures::Picture(size, size).save(&buffer, "JPEG", 90);
    return bytes;
}

// Hidden and system entries are included so that a leftover temporary file cannot escape the
// comparison, and sorting by name makes the list predictable.
QStringList Listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The mask drops the file type bits. If stat fails, the zeroed struct gives mode 0, which matches
// none of the expected modes.
mode_t ModeOf(const QString& path)
{
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// Runs one whole replacement. The && chain stops at the first failure, so commit() is not reached
// after a failed write and the target keeps its old contents.
bool Replace(const QString& target, const QByteArray& bytes, Temporary kind)
{
    SafeReplace replace(target, kind);
    return replace.isValid() && platform::imaging::OverwriteFile(replace.tempPath(), bytes, nullptr)
        && replace.commit();
}

// The parameter picks the kind of temporary file, so each test body runs for both. dir must stay
// declared before photo, whose initialiser uses it; the two pictures differ in size so that their
// bytes differ.
class SafeReplaceTest : public testing::TestWithParam<Temporary>
{
protected:
    QTemporaryDir dir;
    QString photo = dir.filePath("photo.jpg");
    QByteArray before = JpegBytes(64);
    QByteArray after = JpegBytes(96);
};

TEST_P(SafeReplaceTest, ReplacesTheFileALinkNamesAndKeepsItsPermissions)
{
    fixtures::WriteAll(photo, before);
    // 0640 differs from the 0644 a new file gets, so the check below can tell kept permissions
    // from default ones.
    ASSERT_EQ(::chmod(QFile::encodeName(photo).constData(), 0640), 0);
    const QString link = dir.filePath("link.jpg");
    ASSERT_TRUE(QFile::link(photo, link));

    ASSERT_TRUE(Replace(link, after, GetParam()));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fixtures::ReadAll(photo), after);
    EXPECT_EQ(ModeOf(photo), 0640u);
    EXPECT_EQ(Listing(dir.path()), QStringList({"link.jpg", "photo.jpg"}));
}

TEST_P(SafeReplaceTest, ANewFileIsReadableByAllAndAnAbandonedOneLeavesNothing)
{
    ASSERT_TRUE(Replace(photo, after, GetParam()));
    EXPECT_EQ(ModeOf(photo), 0644u);
    {
        // Written but never committed: leaving the scope has to discard the temporary file and
        // leave the photo untouched.
        SafeReplace abandoned(photo, GetParam());
        ASSERT_TRUE(abandoned.isValid()) << abandoned.error().toStdString();
        ASSERT_TRUE(platform::imaging::OverwriteFile(abandoned.tempPath(), before, nullptr));
    }
    EXPECT_EQ(fixtures::ReadAll(photo), after);
    EXPECT_EQ(Listing(dir.path()), QStringList({"photo.jpg"}));
}

INSTANTIATE_TEST_SUITE_P(EachTemporary, SafeReplaceTest, testing::Values(Temporary::Unnamed, Temporary::Named),
                         [](const auto& info) { return info.param == Temporary::Unnamed ? "Unnamed" : "Named"; });

// A child process writes half of a new picture, reports the folder listing through a pipe and
// waits. The parent kills it there, so no destructor in the child can clean up, and then checks
// the folder and the photo.
TEST(SafeReplaceKilled, AWriterKilledPartWayLeavesThePhotoWholeAndNothingBesideIt)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    const QByteArray before = JpegBytes(64);
    fixtures::WriteAll(photo, before);
    // This probe is destroyed at the end of the condition, before the fork.
    if (!SafeReplace(photo).isUnnamed())
        GTEST_SKIP() << "this file system has no unnamed files";

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        SafeReplace replace(photo);
        QFile temp(replace.tempPath());
        const QByteArray after = JpegBytes(256);
        // flush() hands Qt's buffered bytes to the kernel, so the file is truly half written when
        // the listing is taken.
        if (temp.open(QIODevice::WriteOnly) && temp.write(after.left(after.size() / 2)) > 0 && temp.flush()) {
            const QByteArray seen = Listing(dir.path()).join('/').toUtf8();
            [[maybe_unused]] const ssize_t sent = ::write(pipeEnds[1], seen.constData(), size_t(seen.size()));
        }
        ::pause(); // killed here, half written
        ::_exit(1);
    }
    ::close(pipeEnds[1]);
    char seen[4096] = {};
    // Blocks until the child reports, which keeps the kill from coming too early. One byte less
    // than the buffer is read, so the text stays zero-terminated.
    const ssize_t got = ::read(pipeEnds[0], seen, sizeof seen - 1);
    ::close(pipeEnds[0]);
    ::kill(writer, SIGKILL);
    // Waiting makes sure the child is gone, and its files closed, before the folder is examined.
    // The status then proves that the signal ended it, not its own _exit().
    int status = 0;
    ::waitpid(writer, &status, 0);

    ASSERT_GT(got, 0) << "the writer did not get half way";
    EXPECT_STREQ(seen, "photo.jpg"); // while it wrote, nothing beside the photo
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Listing(dir.path()), QStringList({"photo.jpg"}));
    EXPECT_EQ(fixtures::ReadAll(photo), before);
    EXPECT_FALSE(QImage(photo).isNull());
}

// A photo on a full disk: every way of writing it fails, and each says so of the photo,
// never of the temporary file it was writing (for an unnamed one a path under /proc).
TEST(FullDisk, AFailedWriteNamesThePhotoNotItsTemporaryFile)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString photo = folder + "/trip photo.jpg";
    const QByteArray before = JpegBytes(128);
    const auto report = OnATinyFileSystem(
        folder,
        [&] {
            // The photo must be written before the disk is filled, so that every later attempt
            // meets a whole file and no free space.
            fixtures::WriteAll(photo, before);
            FillUp(folder + "/filler");
            QStringList errors;
            QString error;
            const bool tagged = platform::imaging::MetadataBlock::updateInPlace(
                photo, {{platform::imaging::kDescriptionSlot, platform::imaging::SlotValue::fromText("Lat=40.1")}},
                &error);
            errors << (tagged ? "written" : error);
            platform::imaging::Image image;
            const bool saved = image.load(photo) && image.save(photo, platform::imaging::format::Jfif, 24, 2);
            errors << (saved ? "saved" : image.lastError());
            const bool replaced = platform::imaging::ReplaceFileContents(photo, before + before, &error);
            errors << (replaced ? "replaced" : error);
            errors << QString::number(fixtures::ReadAll(photo) == before);
            // One line for each attempt and a last one telling whether the photo is unchanged. A
            // message containing a line break would upset the count of four checked below.
            return errors.join('\n');
        },
        256);
    if (!report)
        GTEST_SKIP() << "this machine does not let a test mount a small file system";
    const QStringList lines = report->split('\n');
    ASSERT_EQ(lines.size(), 4) << report->toStdString();
    // An attempt that wrongly succeeded fails here too, since "written", "saved" and "replaced" do
    // not contain the photo's path.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].contains(photo)) << lines[i].toStdString();
        EXPECT_FALSE(lines[i].contains("/proc/")) << lines[i].toStdString();
        EXPECT_FALSE(lines[i].contains(".tmp")) << lines[i].toStdString();
    }
    EXPECT_TRUE(lines[0].endsWith("No space left on device")) << lines[0].toStdString();
    EXPECT_EQ(lines[3], "1"); // the photo is whole
}

TEST(SafeReplaceMessages, NameTheTargetForTheTemporaryFileAndNothingElse)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    fixtures::WriteAll(photo, JpegBytes(32));
    SafeReplace replace(photo);
    ASSERT_TRUE(replace.isValid());
    const QString temp = replace.tempPath();
    EXPECT_EQ(replace.inTargetTerms("cannot write " + temp + ": No space left on device"),
              "cannot write " + photo + ": No space left on device");
    // The temporary path with a 7 after it is a different, longer path, so it must not be
    // rewritten: only a whole match counts.
    EXPECT_EQ(replace.inTargetTerms("cannot read " + temp + "7"), "cannot read " + temp + "7");
    EXPECT_EQ(replace.inTargetTerms("nothing to rename"), "nothing to rename");
}

} // namespace
