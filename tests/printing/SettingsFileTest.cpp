#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/settings/SettingsStore.h"
#include "printing/settingsfile/PrintSettingsFile.h"
#include "printing/setup/SetupSettings.h"

using namespace printing;

namespace {

QByteArray golden()
{
    QFile file(QStringLiteral(LUMORA_TEST_DATA_DIR "/printing/first-use.ly2"));
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns one.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class SettingsFile : public ::testing::Test
{
protected:
    MultiSetupControls firstUse()
    {
        MultiSetupControls c;
        // The store belongs to this test alone and no test here saves to it, so loading gives the
        // first-use defaults.
        LoadPrinterSetupSettings(c, store);
        return c;
    }
    QString write(const QByteArray& bytes)
    {
        // The counter gives each call a file of its own, in1.ly2, in2.ly2 and so on, so that one
        // test can hold several inputs at once.
        const QString path = dir.filePath(QStringLiteral("in%1.ly2").arg(++written));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QList<QByteArray> goldenLines() const
    {
        // Splitting at the line feed leaves an empty piece after the last line and a carriage
        // return at the end of each other piece: "a\r\nb\r\n" gives "a\r", "b\r" and "". The next
        // steps remove both, and joined() puts the line ends back.
        QList<QByteArray> lines = golden().split('\n');
        lines.removeLast();
        for (QByteArray& line : lines)
            line.chop(1);
        return lines;
    }
    static QByteArray joined(const QList<QByteArray>& lines)
    {
        QByteArray bytes;
        for (const QByteArray& line : lines)
            bytes += line + "\r\n";
        return bytes;
    }

    // Must stay declared before the store, whose initializer asks it for a path. Members are built
    // in the order of declaration and destroyed in reverse.
    QTemporaryDir dir;
    platform::SettingsStore store{dir.filePath("store.ini")};
    int written = 0;
    std::function<bool(const QString&)> exists = [](const QString& p) { return QFile::exists(p); };
};

TEST_F(SettingsFile, FirstUseSavesByteForByteAsTheGoldenFile)
{
    const QString path = dir.filePath("first.ly2");
    QString error;
    // The flag is false, so the path passed after it must leave no trace in the bytes.
    ASSERT_TRUE(WritePrintSettingsFile(path, firstUse(), false, {"/a.jpg"}, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), golden());
}

TEST_F(SettingsFile, WithFilesAddsThePathsAfterLine66)
{
    const QStringList paths{"/p/1.jpg", "/p/2.jpg", "/p/3.jpg"};
    // 66 settings lines and three paths make 69. The fourth path is left out, because its line
    // break would turn it into two lines of the file.
    const QStringList lines = PrintSettingsLines(firstUse(), true, paths + QStringList{"/p/bad\nname.jpg"});
    EXPECT_EQ(lines.size(), 69);
    EXPECT_EQ(lines[65], "True");
    EXPECT_EQ(lines.mid(66), paths);
}

TEST_F(SettingsFile, EveryControlComesBack)
{
    MultiSetupControls c = firstUse();
    c.setMIS(1, true);
    c.txtColOffset = "0,3";
    c.setSelect(1, true);
    c.txtImgWidth = "2.5";
    c.txtNumOfRows = "9";
    c.cboPaperSize = 8;
    c.cboOrientation = -1;
    c.chkPageNumbers = 2;
    c.txtCopies = "3";
    c.chkCaptionBold = 1;
    c.cboCaptionFont.choose(0);
    c.cboCaptionPoint.choose(6);
    c.optCaptionType.setValue(5, true);
    c.txtCaption = "Place";
    c.chkCaption2 = 1;
    c.optCaptionType2.setValue(1, true);
    c.cboFontType.choose(3);
    c.chkItalic = 1;
    c.chkFooter = 1;
    c.header1.text = "Über";
    c.footer2.text = "© me";
    const QString path = dir.filePath("all.ly2");
    ASSERT_TRUE(WritePrintSettingsFile(path, c, false, {}, nullptr));
    MultiSetupControls back = firstUse();
    const PrintSettingsReading reading = ReadPrintSettingsFile(path, back, exists);
    EXPECT_TRUE(reading.failure.isEmpty());
    // Comparing the lines of both sets of controls covers everything the writer puts out without
    // naming each field here.
    EXPECT_EQ(PrintSettingsLines(back, false, {}), PrintSettingsLines(c, false, {}));
    EXPECT_TRUE(back.fraDimensionsVisible);
    EXPECT_FALSE(back.spacingVisible);
}

// Each bad file applies its readable lines and says where it stopped.
TEST_F(SettingsFile, BadInputAppliesWhatItCanAndReportsTheRest)
{
    QList<QByteArray> lowerTrue = goldenLines();
    lowerTrue[0] = "true";
    QList<QByteArray> badPaper = goldenLines();
    badPaper[2] = "0.7";
    badPaper[17] = "eight";
    QList<QByteArray> badState = goldenLines();
    badState[19] = " 5 ";
    QList<QByteArray> truncated = goldenLines().mid(0, 40);
    truncated[2] = "0.9";
    // The fixed seed gives the same noise on each run. With both line end characters replaced, the
    // 4096 bytes are a single line, which is why one line counts as applied.
    QRandomGenerator noise(42);
    QByteArray binary(4096, '\0');
    for (char& b : binary)
        b = char(noise.bounded(256));
    binary.replace('\r', 'x').replace('\n', 'x');
    // Ten good lines come first, so reading has to stop at the huge eleventh line with 10 applied.
    QByteArray huge = joined(goldenLines().mid(0, 10)) + QByteArray(10 * 1024 * 1024, 'A');
    QList<QByteArray> lfOnly = goldenLines();
    lfOnly[3] = "0.6";

    struct Case
    {
        const char* name;
        QByteArray bytes;
        int applied;
        bool failed;
    };
    const QList<Case> cases{
        {"lower-case true", joined(lowerTrue), 66, false},
        {"line 18 no number", joined(badPaper), 17, true},
        {"line 20 no state", joined(badState), 19, true},
        {"truncated at 40", joined(truncated), 40, true},
        {"binary", binary, 1, true}, // one line without an end, then the file ends
        {"10 MB line", huge, 10, true},
        {"LF only", lfOnly.join('\n') + '\n', 66, false},
        {"empty", QByteArray(), 0, true},
    };
    for (const Case& k : cases) {
        MultiSetupControls c = firstUse();
        // Picks a photo set other than the first-use one. Without paths in the file, reading must
        // leave this choice as it was.
        c.source.setValue(1, true);
        const PrintSettingsReading r = ReadPrintSettingsFile(write(k.bytes), c, exists);
        EXPECT_EQ(r.appliedLines, k.applied) << k.name;
        EXPECT_EQ(!r.failure.isEmpty(), k.failed) << k.name;
        EXPECT_FALSE(r.pathsFollow) << k.name;
        EXPECT_EQ(c.source.chosen, 1) << k.name;
    }
    MultiSetupControls c = firstUse();
    ReadPrintSettingsFile(write(joined(lowerTrue)), c, exists);
    EXPECT_EQ(c.optMIS.chosen, -1); // only the exact word chooses
    ReadPrintSettingsFile(write(joined(badPaper)), c, exists);
    EXPECT_EQ(c.txtColOffset, "0.7"); // applied before the failing line
    EXPECT_EQ(c.cboPaperSize, 0);
    // Joined without a final line feed, so the last line has no end here.
    ReadPrintSettingsFile(write(lfOnly.join('\n')), c, exists);
    EXPECT_EQ(c.txtRowOffset, "0.6");

    // Far larger than any settings file: refused by its size, unread (the file is sparse).
    QFile larger(write(joined(goldenLines())));
    // One byte more than 256 MiB. The beginning is still the golden text, so 0 applied lines shows
    // that the size was checked before any line was read.
    ASSERT_TRUE(larger.resize(256LL * 1024 * 1024 + 1));
    const PrintSettingsReading tooLarge = ReadPrintSettingsFile(larger.fileName(), c, exists);
    EXPECT_EQ(tooLarge.appliedLines, 0);
    EXPECT_EQ(tooLarge.failure, "The file is too large to be a print settings file.");
}

TEST_F(SettingsFile, PathsFollowUnlessLine66IsExactlyFalse)
{
    const QString real = dir.filePath("real.jpg");
    QFile(real).open(QIODevice::WriteOnly);
    QList<QByteArray> lines = goldenLines();
    lines[65] = "";
    // The missing file is dropped, while the path given twice is kept twice and in order.
    lines << real.toUtf8() << "/no/such/file.jpg" << real.toUtf8();
    MultiSetupControls c = firstUse();
    const PrintSettingsReading r = ReadPrintSettingsFile(write(joined(lines)), c, exists);
    EXPECT_TRUE(r.pathsFollow);
    EXPECT_EQ(r.albumPaths, (QStringList{real, real}));
}

TEST_F(SettingsFile, FontLinesRenameTheChosenEntryInPlace)
{
    QList<QByteArray> lines = goldenLines();
    lines[23] = "Liberation Serif";
    MultiSetupControls c = firstUse();
    ReadPrintSettingsFile(write(joined(lines)), c, exists);
    // Entry 8 was chosen before reading. The new name takes its place, so the index and the count
    // of 9 stay the same.
    EXPECT_EQ(c.cboCaptionFont.index, 8);
    EXPECT_EQ(c.cboCaptionFont.entries.size(), 9);
    EXPECT_EQ(c.cboCaptionFont.entries[8], "Liberation Serif");
}

TEST_F(SettingsFile, Windows1252FilesAreReadAndAFailedWriteKeepsTheOldFile)
{
    QList<QByteArray> lines = goldenLines();
    // The byte E9 followed by a line end is not valid UTF-8, so the reader has to take the file as
    // Windows-1252, where E9 is é.
    lines[49] = "Caf\xe9";
    MultiSetupControls c = firstUse();
    ReadPrintSettingsFile(write(joined(lines)), c, exists);
    EXPECT_EQ(c.header1.text, QString::fromUtf8("Café"));

    const QString path = write("old contents");
    // A caption with a line break does not fit on one line of the file, so the write is refused,
    // and the file already at that path must survive.
    c.txtCaption = "two\nlines";
    QString error;
    EXPECT_FALSE(WritePrintSettingsFile(path, c, false, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old contents");
}

} // namespace
