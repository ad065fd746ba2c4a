// The mail client's and Trailbook's argument lists through stub programs that record
// their arguments, and Trailbook's own reader fed with what the stub received.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "browser/commands/Trailbook.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "platform/shell/MailClient.h"
#include "platform/ui/MessageBoxes.h"
#include "trailbook/state/StartupCommandLine.h"

namespace {

// A program that writes each of its arguments followed by a NUL into `log`.
void WriteStub(const QString& path, const QString& log)
{
    QFile stub(path);
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    // The script writes to a ".part" file and then renames it, so the log appears under its final
    // name only when complete. NUL is the separator because it is the one byte an argument cannot
    // contain, whereas newlines do occur in the mail body.
    stub.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" + log.toUtf8() + ".part\"\nmv \""
               + log.toUtf8() + ".part\" \"" + log.toUtf8() + "\"\n");
    stub.close();
    stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
}

// The arguments the stub recorded, once it has run (it is started detached).
QStringList Recorded(const QString& log)
{
    // Waits up to 200 times 50 ms, about 10 seconds, and stops as soon as the log exists.
    for (int i = 0; i < 200 && !QFile::exists(log); ++i)
        QThread::msleep(50);
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<stub never ran>")};
    QStringList arguments;
    // Splitting "a", NUL, "b", NUL gives "a", "b" and an empty piece, which is dropped below. An
    // empty log gives just that one piece and so no arguments, while an empty argument before the
    // end is kept.
    for (const QByteArray& a : f.readAll().split('\0'))
        arguments << QString::fromUtf8(a);
    arguments.removeLast(); // after the last NUL
    return arguments;
}

struct PathWithStub
{
    QTemporaryDir bin;
    // The initialiser runs before the constructor's body, so this saves PATH as it was before the
    // change.
    QByteArray oldPath = qgetenv("PATH");
    explicit PathWithStub(bool keepSystemPath = true)
    {
        // The stub folder comes first, so its programs win over installed ones of the same name.
        // With false it is the whole PATH, and a program not put there cannot be found by name.
        qputenv("PATH", bin.path().toUtf8() + (keepSystemPath ? ":" + oldPath : QByteArray()));
    }
    ~PathWithStub() { qputenv("PATH", oldPath); }
};

TEST(Mail, XdgEmailGetsOneAttachEachAndTheBody)
{
    PathWithStub path;
    const QString log = path.bin.filePath("mail.log");
    WriteStub(path.bin.filePath("xdg-email"), log);
    platform::XdgEmailClient client;
    // The names hold a blank, quotes and "$(x)", which a shell would split or expand, so they
    // arrive unchanged only as separate arguments.
    const QStringList files{"/photos/a b.jpg", "/photos/$(x) \"q\".jpg"};
    QString error;
    ASSERT_TRUE(client.compose({files, "Line 1\r\nLine 2 'quoted'"}, &error)) << error.toStdString();
    EXPECT_EQ(
        Recorded(log),
        QStringList({"--utf8", "--body", "Line 1\r\nLine 2 'quoted'", "--attach", files[0], "--attach", files[1]}));
}

TEST(Mail, MissingXdgEmailIsSaidClearly)
{
    // The folder stays empty and the system's PATH is left out, so the test does not depend on
    // whether xdg-email is installed.
    PathWithStub path(false);
    platform::XdgEmailClient client;
    QString error;
    EXPECT_FALSE(client.compose({{"/p/a.jpg"}, {}}, &error));
    EXPECT_TRUE(error.contains("xdg-email")) << error.toStdString();
}

struct TrailbookStart : ::testing::Test
{
    QTemporaryDir programs;
    QTemporaryDir photos;
    // Built from programs, so it must stay declared below it.
    QString log = programs.filePath("trailbook.log");

    // The stub gets the very path that TrailbookProgram gives for this folder, which is where
    // StartTrailbook is expected to look.
    void SetUp() override { WriteStub(browser::commands::TrailbookProgram(programs.path()), log); }

    QString Photo(const QString& name, const QString& keywordText)
    {
        const QString path = photos.filePath(name);
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path));
        if (!keywordText.isEmpty())
            EXPECT_TRUE(metadata::WriteKeywordText(path, keywordText));
        return path;
    }
};

// Four separate arguments, empty ones included, that Trailbook reads as its fields 0 to 3
// and that centre its first map on the photo.
TEST_F(TrailbookStart, GeotaggedPhotoGivesFourFieldsThatTrailbookReads)
{
    // The keys are in mixed case and have an unrelated Camera line after them, yet the values must
    // come out as "40.1" and "-79.9".
    const QString photo = Photo("my trip $(1).jpg", "lat=40.1\r\nLong=-79.9\r\nCamera=x");
    platform::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(browser::commands::StartTrailbook(photo, programs.path(), nullptr, "Lumora Explorer"));
    EXPECT_TRUE(boxes.texts.isEmpty());
    const QStringList received = Recorded(log);
    // The fourth argument is empty but still passed, so the list has four entries and not three.
    EXPECT_EQ(received, QStringList({photo, "40.1", "-79.9", ""}));
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(trailbook::CommandLineField(received, n), received.value(n));
    trailbook::TrailbookState state;
    // Field 0 is the whole path of the photo; reading it must yield the bare file name as the
    // centre's name and the folder with a closing slash.
    trailbook::ReadTrailbookCommandLine(state, received);
    EXPECT_DOUBLE_EQ(state.gCentreLat, 40.1);
    EXPECT_DOUBLE_EQ(state.gCentreLon, -79.9);
    EXPECT_EQ(state.gsCentreName, "my trip $(1).jpg");
    EXPECT_EQ(state.gsDefaultFolder, photos.path() + "/");
}

TEST_F(TrailbookStart, NonTaggableFileStartsWithoutArguments)
{
    const QString bmp = photos.filePath("a.bmp");
    QImage(8, 8, QImage::Format_RGB32).save(bmp);
    platform::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(browser::commands::StartTrailbook(bmp, programs.path(), nullptr, "Lumora Explorer"));
    // An empty list means the stub ran without arguments; had it not run, Recorded would give its
    // "<stub never ran>" entry instead.
    EXPECT_EQ(Recorded(log), QStringList());
    EXPECT_TRUE(browser::commands::TrailbookCommandLine("", "Lat=1").isEmpty());
}

// A missing Trailbook and one that cannot be run each give one box naming the program,
// instead of a menu command that silently does nothing.
TEST_F(TrailbookStart, MissingOrUnstartableTrailbookIsSaidInAMessageBox)
{
    const QString photo = Photo("a.jpg", "Lat=1\r\nLong=2");
    QTemporaryDir empty;
    QTemporaryDir notRunnable;
    // This file has the right name but no execute bit, so it is found and then fails to start,
    // which calls for a different message than a missing file.
    QFile plain(browser::commands::TrailbookProgram(notRunnable.path()));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    plain.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const struct
    {
        QString folder;
        const char* says;
    } cases[] = {{empty.path(), "was not found"},
                 {notRunnable.path(), "could not be started"},
                 {programs.path() + "/no such folder", "was not found"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // A new recorder for each case makes the size of 1 below count that case's box alone.
        platform::ScriptedMessageBoxes boxes;
        EXPECT_FALSE(browser::commands::StartTrailbook(photo, c.folder, nullptr, "Lumora Explorer"));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.titles.first(), "Lumora Explorer");
        EXPECT_TRUE(boxes.texts.first().contains(c.says)) << boxes.texts.first().toStdString();
        EXPECT_TRUE(boxes.texts.first().contains(browser::commands::TrailbookProgram(c.folder)));
    }
    EXPECT_FALSE(QFile::exists(log));
}

} // namespace
