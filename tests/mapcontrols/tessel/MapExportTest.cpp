/*
 * Exercises saving a map picture as a JPEG, with the user's answers scripted so that no dialog
 * opens. The export cases hand SaveMapJpeg a picture and a questions object, then compare the
 * returned outcome with what is on disk in a temporary folder that is removed when the test ends.
 * A written file is judged both as decoded pixels and as raw bytes, where the comment and the
 * quantiser tables are found. The name gets its extension before the overwrite question is put, so
 * one case places files under both names.
 */
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "mapcontrols/tessel/JpegEncoder.h"
#include "mapcontrols/tessel/MapExport.h"
#include "support/OutsideTools.h"

using namespace mapcontrols::tessel;

namespace {

// Plays the user with fixed answers and records the calls, so a test can check which questions
// were put as well as the outcome. A null name plays a cancelled dialog.
class ScriptedQuestions : public SaveFileQuestions
{
public:
    explicit ScriptedQuestions(QString name, bool overwrite = true)
        : m_name(std::move(name))
        , m_overwrite(overwrite)
    {
    }
    QString askSaveFileName() override
    {
        ++dialogs;
        return m_name;
    }
    bool confirmOverwrite(const QString& path) override
    {
        asked << path;
        return m_overwrite;
    }
    int dialogs = 0;
    QStringList asked;

private:
    QString m_name;
    bool m_overwrite;
};

// Draws 50-pixel squares, blue at the top left. At 400 x 300 there are 8 columns and 6 rows, so a
// vertical flip swaps the two colours everywhere. That would cost (170 + 50 + 180) / 3, about 133
// per channel, far above the limit of 3.
QImage TestPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, (x / 50 + y / 50) % 2 ? qRgb(200, 40, 40) : qRgb(30, 90, 220));
    return picture;
}

// Every entry of the quantisation tables of a JPEG, read from its segments up to the scan.
QList<int> QuantizerEntries(const QByteArray& jpeg)
{
    QList<int> entries;
    const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(jpeg.at(at)); };
    qsizetype at = 2; // after the start-of-image marker
    while (at + 4 <= jpeg.size() && byte(at) == 0xFF && byte(at + 1) != 0xDA) {
        const int marker = byte(at + 1);
        // Big-endian, and counts its own two bytes but not the two of the marker. A length of 67
        // at offset 2 therefore puts the next segment at 2 + 2 + 67 = 71.
        const qsizetype length = (byte(at + 2) << 8) | byte(at + 3);
        const qsizetype end = at + 2 + length;
        // A length below 2 could not even cover its own field. The walk ends here and the entries
        // gathered so far are returned.
        if (length < 2 || end > jpeg.size())
            break;
        if (marker == 0xDB) {
            // One segment may hold several tables. Each starts with a byte whose high half tells
            // whether its 64 entries take one byte or two.
            for (qsizetype t = at + 4; t < end;) {
                const bool wide = (byte(t) >> 4) != 0;
                ++t;
                for (int i = 0; i < 64 && t < end; ++i) {
                    entries << (wide ? (byte(t) << 8) | byte(t + 1) : byte(t));
                    t += wide ? 2 : 1;
                }
            }
        }
        at = end;
    }
    return entries;
}

TEST(JpegFileName, ExtensionRule)
{
    // Just the end of the path counts, in either case: ".jpeg" still gets ".jpg" added, and a
    // folder named "m.jpg" does not spare the file its extension.
    const std::pair<QString, QString> cases[] = {
        {"/m/map.JPG", "/m/map.JPG"},     {"/m/map.Jpg", "/m/map.Jpg"},       {"/m/map.jpg", "/m/map.jpg"},
        {"/m/map", "/m/map.jpg"},         {"/m/map.jpeg", "/m/map.jpeg.jpg"}, {"/m/map.", "/m/map..jpg"},
        {"/m.jpg/map", "/m.jpg/map.jpg"}, {"/m/a.b.jpg", "/m/a.b.jpg"},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(JpegFileNameFor(chosen), written) << chosen.toStdString();
}

TEST(MapExport, WritesAnUprightJpegOfTheViewWithItsComment)
{
    QTemporaryDir dir;
    ScriptedQuestions questions(dir.filePath("map"));
    const QImage picture = TestPicture(400, 300);
    QString written;
    EXPECT_EQ(SaveMapJpeg(picture, questions, &written), ExportOutcome::Written);
    EXPECT_EQ(written, dir.filePath("map.jpg"));
    EXPECT_TRUE(questions.asked.isEmpty());

    QImageReader reader(written);
    const QImage decoded = reader.read();
    ASSERT_EQ(decoded.size(), QSize(400, 300));
    // Upright and faithful: quality 100 with halved chroma leaves only small errors at edges.
    double error = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb a = picture.pixel(x, y), b = decoded.pixel(x, y);
            error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    EXPECT_LT(error / (400 * 300 * 3), 3.0);

    // The comment segment holds the text and its terminating NUL.
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 0x001B is 27: two length bytes plus 24 characters and the NUL. The explicit sizes keep the
    // zero bytes, at which a plain C string would end.
    const QByteArray segment = QByteArray("\xFF\xFE\x00\x1B", 4) + QByteArray("courtesy of Quorvel Inc.", 25);
    EXPECT_TRUE(bytes.contains(segment));
    // Quality 100: every quantiser step of the luminance and chrominance tables is 1.
    const QList<int> steps = QuantizerEntries(bytes);
    // Two tables of 64 entries each.
    EXPECT_EQ(steps.size(), 128);
    EXPECT_EQ(steps.count(1), steps.size());

    // The checks above have already run by now, so a machine without the tool loses just the
    // second opinion below.
    if (QStandardPaths::findExecutable("exiftool").isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    // With -s given three times the tool prints bare values, one per line in the order asked,
    // which lets the lines be compared by index.
    const testkit::ToolRun exiftool = testkit::RunTool(
        "exiftool", {"-s", "-s", "-s", "-Comment", "-YCbCrSubSampling", "-ImageSize", "-EncodingProcess", written},
        20000);
    ASSERT_TRUE(exiftool.finished);
    const QStringList lines = QString::fromUtf8(exiftool.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], "courtesy of Quorvel Inc.");
    EXPECT_EQ(lines[1], "YCbCr4:2:0 (2 2)");
    EXPECT_EQ(lines[2], "400x300");
    EXPECT_EQ(lines[3], "Baseline DCT, Huffman coding");
}

TEST(MapExport, AsksAboutTheNameThatWillReallyBeWritten)
{
    QTemporaryDir dir;
    QFile old(dir.filePath("map.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's old file");
    old.close();
    QFile plain(dir.filePath("map"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    ScriptedQuestions declined(dir.filePath("map"), false);
    EXPECT_EQ(SaveMapJpeg(TestPicture(200, 200), declined), ExportOutcome::Declined);
    // Both names exist on disk, yet the single question is about the name with the extension.
    EXPECT_EQ(declined.asked, QStringList{dir.filePath("map.jpg")});
    QFile check(dir.filePath("map.jpg"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("the user's old file"));
    check.close();

    ScriptedQuestions accepted(dir.filePath("map"), true);
    EXPECT_EQ(SaveMapJpeg(TestPicture(200, 200), accepted), ExportOutcome::Written);
    EXPECT_EQ(QImageReader(dir.filePath("map.jpg")).size(), QSize(200, 200));
    EXPECT_EQ(QFileInfo(dir.filePath("map")).size(), 0); // the chosen name itself is untouched
}

TEST(MapExport, CancelAndFailuresWriteNothing)
{
    QTemporaryDir dir;
    // Braces are needed: with parentheses this line would declare a function.
    ScriptedQuestions cancel{QString()};
    EXPECT_EQ(SaveMapJpeg(TestPicture(200, 200), cancel), ExportOutcome::Cancelled);
    ScriptedQuestions noPicture(dir.filePath("x"));
    EXPECT_EQ(SaveMapJpeg(QImage(), noPicture), ExportOutcome::NoPicture);
    // A missing picture is noticed before the user is asked for a name.
    EXPECT_EQ(noPicture.dialogs, 0);
    ScriptedQuestions missingFolder(dir.filePath("no/such/folder/map"));
    EXPECT_EQ(SaveMapJpeg(TestPicture(200, 200), missingFolder), ExportOutcome::WriteFailed);
    // The missing folders were not created, and no partial file is left behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
