/*
 * Checks what the information panel reports for a file: icon, title, placed text lines, and the
 * description and comment texts. The ShowFileInformation tests write a small file to a temporary
 * folder, pass its path with stub readers and a PanelMemory, and examine the returned
 * PanelContent. Picture data and tags come from the stubs, so the real bytes matter for the size
 * and for an album's text. The memory is new for each table row, and is used twice where a test
 * shows two files or the same file again.
 */
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "browser/panel/FileInformation.h"

using namespace browser;

namespace {

// Makes line ends visible in a failed comparison: "a\r\n" prints as "a<CR><LF>". Works on a copy
// because QString::replace changes the string in place.
std::string Show(const QString& s)
{
    return QString(s).replace("\r", "<CR>").replace("\n", "<LF>").toStdString();
}

// Opening with WriteOnly empties an existing file, which lets a test reuse one path. The file is
// closed when f goes out of scope, so the full size is on disk when the caller goes on. A failed
// ASSERT leaves this helper only; the test itself continues.
void Write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

bool HasLine(const PanelContent& c, const QString& text, int x, int y)
{
    for (const PanelLine& line : c.lines) {
        if (line.text == text && line.x == x && line.y == y)
            return true;
    }
    return false;
}

// For lines whose end the test cannot know, such as a modification time, or to prove that no line
// of a kind stands at that place.
bool HasLineStarting(const PanelContent& c, const QString& start, int x, int y)
{
    for (const PanelLine& line : c.lines) {
        if (line.text.startsWith(start) && line.x == x && line.y == y)
            return true;
    }
    return false;
}

// Readers standing in for the imaging and metadata layers, answering per file.
PanelReaders Readers(int formatCode, const QString& keywordText, const QString& taken = {})
{
    // The lambdas capture copies, so the readers stay valid after this function's arguments are
    // gone. Each tag reader returns its own marker word, which lets a test see which blocks were
    // added and in what order. The picture is 640 x 480 x 24 for whatever path is asked.
    PanelReaders r;
    r.pictureInfo = [formatCode](const QString&) {
        return std::optional<PictureInfo>(PictureInfo{640, 480, 24, formatCode});
    };
    r.keywordText = [keywordText](const QString&) { return keywordText; };
    r.dateTaken = [taken](const QString&) { return taken; };
    r.generalTags = [](const QString&) { return QStringLiteral("GENERAL\r\n"); };
    r.cameraExif = [](const QString&) { return QStringLiteral("CAMERA\r\n"); };
    r.gpsExif = [](const QString&) { return QStringLiteral("GPS\r\n"); };
    r.dicomTags = [](const QString&) { return QStringLiteral("DICOM\r\n"); };
    return r;
}

const QString kHeader = QStringLiteral("--------------- Image Description ------------------------\r\n");

TEST(ShowFileInformation, ExifJpegGetsDescriptionThenGeneralCameraAndGpsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    Write(path, QByteArray(2048, 'j'));
    PanelMemory memory;
    const PanelContent c = ShowFileInformation(path, Readers(98, "Lat=1"), memory);
    EXPECT_EQ(c.title, "photo.jpg");
    EXPECT_EQ(c.typeIcon, 17);
    EXPECT_TRUE(c.showPicture);
    EXPECT_TRUE(c.showDescription);
    // The keyword text gets a line end of its own, and each tag block is set off by an empty line
    // before it. The order is fixed: keywords, general, camera, GPS.
    EXPECT_EQ(c.descriptionText, kHeader + "Lat=1\r\n" + "\r\nGENERAL\r\n" + "\r\nCAMERA\r\n" + "\r\nGPS\r\n");
    EXPECT_TRUE(HasLine(c, "Image Description Comments/Metadata", 2, 395));
    EXPECT_TRUE(HasLine(c, "Format: JPEG compressed YUV 4:2:2 EXIF File", 7, 295));
    EXPECT_TRUE(HasLine(c, "Dimension:  640 X 480 X 24", 27, 315));
    EXPECT_TRUE(HasLineStarting(c, "Modified: ", 27, 363));
    EXPECT_TRUE(HasLine(c, "Size: 2048 Bytes", 27, 378));
    // The stub's date is empty here, and an empty date must give no line at all.
    EXPECT_FALSE(HasLineStarting(c, "Date Taken:", 27, 330));

    // Hour 14 becomes 2 PM without a leading zero, while the day keeps its zero: "2004:03:05
    // 14:07:09" gives "Mar 05,2004  2:07:09 PM".
    const PanelContent taken = ShowFileInformation(path, Readers(98, "", "2004:03:05 14:07:09"), memory);
    EXPECT_TRUE(HasLine(taken, "Date Taken:  Mar 05,2004  2:07:09 PM", 27, 330));
}

TEST(ShowFileInformation, KindsOfFileTable)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        int formatCode;
        int icon;
        bool showDescription;
        QString description;
        const char* heading;
        int headingX;
    };
    // With empty keywords the GIF still gets the header and a bare line end, the BMP gets no
    // description, and the TIFF adds the general block but neither camera nor GPS. The DICOM file
    // shows its tags alone, without the header. A null heading means that none is looked for.
    const Case cases[] = {
        {"empty.gif", 2, 17, true, kHeader + "\r\n", "Image Description Comments/Metadata", 2},
        {"plain.bmp", 6, 17, false, "", nullptr, 0},
        {"scan.tif", 3, 17, true, kHeader + "\r\n" + "\r\nGENERAL\r\n", "Image Description Comments/Metadata", 2},
        {"scan.dic", 0, 17, true, "DICOM\r\n", "DICOM Image Information", 37},
        {"clip.avi", 0, 19, false, "", "Video File", 57},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        // The content is the same for all rows, so the differences come from the file name and the
        // format code.
        Write(path, "data");
        PanelMemory memory;
        const PanelContent content = ShowFileInformation(path, Readers(c.formatCode, ""), memory);
        EXPECT_EQ(content.typeIcon, c.icon) << c.name;
        EXPECT_EQ(content.showDescription, c.showDescription) << c.name;
        EXPECT_EQ(Show(content.descriptionText), Show(c.description)) << c.name;
        if (c.heading) {
            // The video heading is the one with x 57 and sits at y 405; the other headings sit at
            // 395.
            EXPECT_TRUE(HasLineStarting(content, c.heading, c.headingX, c.headingX == 57 ? 405 : 395)) << c.name;
        }
    }
}

TEST(ShowFileInformation, UnreadableFileShowsNoStaleFormatLines)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.jpg");
    const QString bad = dir.filePath("bad.png");
    Write(good, "j");
    Write(bad, "p");
    PanelReaders readers = Readers(10, "");
    PanelMemory memory;
    // Fills the memory with the first picture's format and dimension, which the next call must not
    // carry over.
    ShowFileInformation(good, readers, memory);
    EXPECT_FALSE(memory.gsFormatLine.isEmpty());
    // An empty optional stands for a picture that cannot be read.
    readers.pictureInfo = [](const QString&) { return std::optional<PictureInfo>(); };
    const PanelContent c = ShowFileInformation(bad, readers, memory);
    EXPECT_TRUE(memory.gsFormatLine.isEmpty());
    EXPECT_TRUE(memory.gsDimensionLine.isEmpty());
    EXPECT_FALSE(c.showPicture);
    // The size needs no picture data, so it is still shown; the wording stays "Bytes" for a single
    // byte.
    EXPECT_TRUE(HasLine(c, "Size: 1 Bytes", 27, 378));
}

TEST(ShowFileInformation, PhotoAlbumVariants)
{
    QTemporaryDir dir;
    struct Case
    {
        QByteArray content;
        QString comment;
        QString entries;
        int count;
    };
    // Text between the two "#" lines is the comment, and the lines after it are the entries;
    // without a leading "#" the whole file is entries. Bare LF comes out as CR LF, and a last line
    // without an end gets one. Blank lines count as files: "/p/a.jpg", an empty line and
    // "/p/c.jpg" give 3, and a lone line end gives 1, while an empty file gives 0.
    const Case cases[] = {
        {"#\r\nour trip\r\n#\r\n", "our trip\r\n", "", 0},
        {"#\nline one\nline two\n#\n/p/a.jpg\n/p/b.jpg\n", "line one\r\nline two\r\n", "/p/a.jpg\r\n/p/b.jpg\r\n", 2},
        {"/p/a.jpg\n\n/p/c.jpg\n", "", "/p/a.jpg\r\n\r\n/p/c.jpg\r\n", 3},
        {"", "", "", 0},
        {"\n", "", "\r\n", 1},
        {"#\r\ncaf\xc3\xa9 trip\r\n#\r\n/p/\xc3\xa9t\xc3\xa9.jpg", "caf\u00e9 trip\r\n", "/p/\u00e9t\u00e9.jpg\r\n", 1},
        // An album written in the Windows code page, not valid UTF-8.
        {"#\r\ncaf\xe9 trip\r\n#\r\n/p/\xe9t\xe9.jpg\r\n", "caf\u00e9 trip\r\n", "/p/\u00e9t\u00e9.jpg\r\n", 1},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath("album.ifl");
        Write(path, c.content);
        PanelMemory memory;
        const PanelContent content = ShowFileInformation(path, Readers(0, ""), memory);
        EXPECT_EQ(content.typeIcon, 13);
        EXPECT_EQ(content.commentText, c.comment);
        EXPECT_EQ(content.descriptionText, c.entries);
        // Both boxes are shown even when their texts are empty, as for the empty album.
        EXPECT_TRUE(content.showComment);
        EXPECT_TRUE(content.showDescription);
        EXPECT_FALSE(content.showPicture);
        EXPECT_TRUE(HasLine(content, "Photo Album", 47, 95));
        EXPECT_TRUE(HasLine(content, "Photo Album Comments", 47, 225));
        EXPECT_TRUE(HasLine(content, "Photo Album File(s)", 52, 395));
        EXPECT_TRUE(HasLine(content, QStringLiteral("Total Files: %1").arg(c.count), 57, 175));
        // The size counts bytes on disk, not characters: an accented letter adds two in the UTF-8
        // row and one in the code page row.
        EXPECT_TRUE(HasLine(content, QStringLiteral("Size: %1").arg(c.content.size()), 57, 160));
    }
}

TEST(ShowFileInformation, AlbumInTheWindowsCodePageKeepsItsEuroSign)
{
    // The expected text depends on this decoder, so the test is skipped where Qt cannot supply it.
    if (!QStringDecoder("windows-1252").isValid())
        GTEST_SKIP() << "this Qt has no Windows-1252 decoder";
    QTemporaryDir dir;
    const QString path = dir.filePath("album.ifl");
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, and on its
    // own it is not valid UTF-8. The accented letters in the table above are the same in both
    // single-byte sets, so only this case tells the two apart.
    Write(path, "#\r\n5 \x80 entry\r\n#\r\n/p/a.jpg\r\n");
    PanelMemory memory;
    const PanelContent content = ShowFileInformation(path, Readers(0, ""), memory);
    EXPECT_EQ(content.commentText, QString::fromUtf8("5 \u20ac entry\r\n"));
}

TEST(ShowFileInformation, PrintSettingsNameWithMediaExtensionGetsMediaIconAndPrintLines)
{
    QTemporaryDir dir;
    // The name carries both extensions, in capitals: the last one decides the icon, 19 as for
    // "clip.avi", while the text lines are those of a print settings file.
    const QString path = dir.filePath("layout.LY2.AVI");
    Write(path, "12345");
    PanelMemory memory;
    const PanelContent c = ShowFileInformation(path, Readers(0, ""), memory);
    EXPECT_EQ(c.typeIcon, 19);
    EXPECT_TRUE(HasLine(c, "Print Setting File", 47, 95));
    // Print settings files give the bare number at 57, 160, unlike the "Size: n Bytes" line of
    // pictures at 27, 378.
    EXPECT_TRUE(HasLine(c, "Size: 5", 57, 160));
    EXPECT_FALSE(c.showPicture);
}

TEST(PaintInfoPanelBackground, TitleIsTheFileNamePart)
{
    // Only the part after the last slash is kept; a text without a slash, such as a window title,
    // passes through whole.
    EXPECT_EQ(PaintInfoPanelBackground("/photos/a.jpg").title, "a.jpg");
    EXPECT_EQ(PaintInfoPanelBackground("Lumora Explorer").title, "Lumora Explorer");
    EXPECT_FALSE(PaintInfoPanelBackground("x").showDescription);
}

// Every printed line with its place and font: headings bold at their sizes, the rest
// regular 8 points.
TEST(ShowFileInformation, EveryLineHasItsPlaceAndFont)
{
    QTemporaryDir dir;
    struct Expected
    {
        const char* text;
        int x;
        int y;
        bool bold;
        int points;
    };
    // The texts are matched as beginnings, since dates differ from run to run. Lines that the
    // panel prints beyond those listed do not fail the test.
    struct Case
    {
        const char* name;
        QByteArray content;
        QList<Expected> lines;
    };
    const Case cases[] = {
        {"album.ifl",
         "/p/a.jpg\n",
         {{"Photo Album", 47, 95, true, 12},
          {"Date: ", 57, 145, false, 8},
          {"Size: 9", 57, 160, false, 8},
          {"Photo Album Comments", 47, 225, true, 8},
          {"Photo Album File(s)", 52, 395, true, 8},
          {"Total Files: 1", 57, 175, false, 8}}},
        {"page.ly2",
         "12345",
         {{"Print Setting File", 47, 95, true, 12}, {"Date: ", 57, 145, false, 8}, {"Size: 5", 57, 160, false, 8}}},
        {"clip.avi",
         "1234",
         {{"Video File", 57, 405, true, 10},
          {"Format: ", 7, 295, false, 8},
          {"Dimension:  640 X 480 X 24", 27, 315, false, 8},
          {"Modified: ", 27, 363, false, 8},
          {"Size: 4 Bytes", 27, 378, false, 8}}},
        {"photo.jpg",
         "123",
         {{"Image Description Comments/Metadata", 2, 395, true, 8},
          {"Format: JPEG compressed YUV 4:2:2 EXIF File", 7, 295, false, 8},
          {"Date Taken:  ", 27, 330, false, 8},
          {"Size: 3 Bytes", 27, 378, false, 8}}},
        {"scan.dic", "12", {{"DICOM Image Information", 37, 395, true, 8}, {"Size: 2 Bytes", 27, 378, false, 8}}},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        Write(path, c.content);
        PanelMemory memory;
        // Code 98 gives the JPEG its EXIF format line; the other files get 0. The date taken is
        // supplied to all, though only the JPEG row looks for its line.
        const int code = QString(c.name).endsWith(".jpg") ? 98 : 0;
        const PanelContent content = ShowFileInformation(path, Readers(code, "", "2004:03:05 14:07:09"), memory);
        for (const Expected& e : c.lines) {
            bool found = false;
            // There is no early exit: if several lines match in text and place, each has its font
            // checked. A missing line is reported after the loop, by file name and text.
            for (const PanelLine& line : content.lines) {
                if (line.text.startsWith(QString::fromUtf8(e.text)) && line.x == e.x && line.y == e.y) {
                    found = true;
                    EXPECT_EQ(line.bold, e.bold) << c.name << ": " << e.text;
                    EXPECT_EQ(line.points, e.points) << c.name << ": " << e.text;
                }
            }
            EXPECT_TRUE(found) << c.name << ": " << e.text;
        }
    }
}

} // namespace
