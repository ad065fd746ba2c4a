/*
 * Checks reading and writing of the numbered comment slots in JPEG, TIFF, PNG, GIF and DICOM
 * files, mostly against independent command-line tools, so that an error shared by the code's own
 * reader and writer shows up. Each test makes its pictures in a temporary folder. Values then
 * travel one of two ways: written in place, where the picture data must stay as it was, or set on
 * a held Image and saved, where the picture is encoded again and the other metadata must come
 * along. Failed writes must leave the old bytes on disk.
 */
#include <QColorSpace>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "support/ImagingFixtures.h"

using namespace platform::imaging;

namespace {

// Uses EXPECT because ASSERT needs a function returning void; the path therefore comes back even
// when encoding failed, with the codec's message in the report. The file lives only as long as dir
// does.
QString makeImage(const QTemporaryDir& dir, const QString& name, int formatCode, int bpp = 24)
{
    const QString path = dir.filePath(name);
    QString error;
    EXPECT_TRUE(EncodeImageFile(fixtures::Picture(48, 32), path, formatCode, bpp, 20, false, &error))
        << error.toStdString();
    return path;
}

// ---- Reading what the reference tool wrote -------------------------------------------

struct ReadCase
{
    const char* name;
    int slot;
    const char* assignment; // exiftool argument
    SlotValue expected;
};

// A "#" after a tag name makes exiftool take the raw number instead of the printed name. Ratios
// are listed as numerator and denominator pairs: 2.8 is 14/5, and 12 30 15 gives three pairs for
// degrees, minutes and seconds. The shutter value is stored as a base-2 logarithm: 0.01 s is
// log2(100) = 6.6439, which is 13301/2002. Slot 171 comes back as raw bytes, low byte first, not
// as an integer.
const ReadCase kReadCases[] = {
    {"Artist", 0, "-Artist=Ann Example", SlotValue::fromText("Ann Example")},
    {"Copyright", 1, "-Copyright=(c) 2001 Ann", SlotValue::fromText("(c) 2001 Ann")},
    {"DateTime", 2, "-ModifyDate=2001:02:03 04:05:06", SlotValue::fromText("2001:02:03 04:05:06")},
    {"Description", 3, "-ImageDescription=Place=Home\r\nWho=Ann", SlotValue::fromText("Place=Home\r\nWho=Ann")},
    {"HostComputer", 4, "-HostComputer=box", SlotValue::fromText("box")},
    {"Make", 5, "-Make=Maker", SlotValue::fromText("Maker")},
    {"Model", 6, "-Model=Model 7", SlotValue::fromText("Model 7")},
    {"DocumentName", 7, "-DocumentName=doc", SlotValue::fromText("doc")},
    {"PageName", 8, "-PageName=page", SlotValue::fromText("page")},
    {"Software", 9, "-Software=tool 1.0", SlotValue::fromText("tool 1.0")},
    {"ExifVersionBytes", 21, "-ExifVersion=0231", SlotValue::fromBytes("0231")},
    {"DateTaken", 22, "-DateTimeOriginal=2003:04:05 06:07:08", SlotValue::fromText("2003:04:05 06:07:08")},
    {"ShutterRatio", 24, "-ShutterSpeedValue=0.01", SlotValue::fromNumbers({13301, 2002})},
    {"MeteringInteger", 30, "-MeteringMode#=5", SlotValue::fromInteger(5)},
    {"FlashInteger", 32, "-EXIF:Flash#=1", SlotValue::fromInteger(1)},
    {"FNumberRatio", 35, "-FNumber=2.8", SlotValue::fromNumbers({14, 5})},
    {"SensingMethodBytes", 171, "-SensingMethod#=2", SlotValue::fromBytes(QByteArray("\x02\x00", 2))},
    {"GpsVersionBytes", 41, "-GPSVersionID=2.2.0.0", SlotValue::fromBytes(QByteArray("\x02\x02\x00\x00", 4))},
    {"GpsLatitudeRef", 42, "-GPSLatitudeRef=S", SlotValue::fromText("S")},
    {"GpsLatitude", 43, "-GPSLatitude=12 30 15", SlotValue::fromNumbers({12, 1, 30, 1, 15, 1})},
    {"GpsAltitudeRef", 46, "-GPSAltitudeRef#=1", SlotValue::fromBytes(QByteArray("\x01", 1))},
};

// The parameter is a pair, so every slot case runs once on a JPEG and once on a TIFF.
class ReadSlotTable : public ::testing::TestWithParam<std::tuple<ReadCase, int>>
{
};

TEST_P(ReadSlotTable, ReadsWhatExiftoolWrote)
{
    const auto& [c, formatCode] = GetParam();
    QTemporaryDir dir;
    const QString path = makeImage(dir, formatCode == format::Tiff ? "t.tif" : "j.jpg", formatCode);
    fixtures::ExifToolWrite(path, {QString::fromUtf8(c.assignment)});
    const SlotValue value = ReadCommentValue(path, 0, c.slot);
    // Kind and text are compared ahead of the whole value, so a failure tells whether the type or
    // the content is off.
    EXPECT_EQ(value.kind, c.expected.kind);
    EXPECT_EQ(value.toText(), c.expected.toText());
    EXPECT_EQ(value, c.expected);
    // The plain-text call has to agree with the text form of the typed value for every kind,
    // ratios and bytes included.
    EXPECT_EQ(ReadComment(path, 0, c.slot), c.expected.toText());
    EXPECT_TRUE(ReadComment(path, 1, c.slot).isEmpty()) << "the slots live with page 0";
}

INSTANTIATE_TEST_SUITE_P(JpegAndTiff, ReadSlotTable,
                         ::testing::Combine(::testing::ValuesIn(kReadCases),
                                            ::testing::Values(format::Jfif, format::Tiff)),
                         [](const auto& info) {
                             // GoogleTest wants names that are unique and made of letters, digits
                             // and underscores; the suffix separates the two runs of one case, as
                             // in Artist_Tiff and Artist_Jpeg.
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) == format::Tiff ? "_Tiff" : "_Jpeg");
                         });

// ---- Writing, checked with the reference tool ----------------------------------------

struct WriteCase
{
    const char* name;
    int slot;
    SlotValue value;
    const char* tag;      // exiftool tag name
    const char* expected; // exiftool -n output
};

// Exiftool reports ratios as decimals here: -3/2 reads as -1.5, which needs a signed ratio,
// 1234/10 as 123.4, and 120 degrees 30 minutes 0 seconds as 120 + 30/60 = 120.5. The description
// mixes a line break with accented and Japanese letters, so its encoding is tested too.
const WriteCase kWriteCases[] = {
    {"Artist", 0, SlotValue::fromText("Ann Example"), "Artist", "Ann Example"},
    {"Description", 3, SlotValue::fromText("Place=Home\r\nWho=Zoë 東京"), "ImageDescription",
     "Place=Home\r\nWho=Zoë 東京"},
    {"Software", 9, SlotValue::fromText("Lumora"), "Software", "Lumora"},
    {"ExifVersion", 21, SlotValue::fromBytes("0220"), "ExifVersion", "0220"},
    {"DateTaken", 22, SlotValue::fromText("2003:04:05 06:07:08"), "DateTimeOriginal", "2003:04:05 06:07:08"},
    {"Brightness", 26, SlotValue::fromNumbers({-3, 2}), "BrightnessValue", "-1.5"},
    {"LightSource", 31, SlotValue::fromInteger(17), "LightSource", "17"},
    {"FocalLength", 33, SlotValue::fromNumbers({50, 1}), "FocalLength", "50"},
    {"ColorSpace", 159, SlotValue::fromInteger(1), "ColorSpace", "1"},
    {"Iso", 162, SlotValue::fromInteger(400), "ISO", "400"},
    {"SceneType", 173, SlotValue::fromBytes(QByteArray("\x01", 1)), "SceneType", "1"},
    {"GpsLongitudeRef", 44, SlotValue::fromText("W"), "GPSLongitudeRef", "W"},
    {"GpsLongitude", 45, SlotValue::fromNumbers({120, 1, 30, 1, 0, 1}), "GPSLongitude", "120.5"},
    {"GpsAltitude", 47, SlotValue::fromNumbers({1234, 10}), "GPSAltitude", "123.4"},
};

class WriteSlotTable : public ::testing::TestWithParam<std::tuple<WriteCase, int>>
{
};

// The value is checked twice after the write: by exiftool for what other programs see, and by the
// code's own reader for an unchanged kind.
TEST_P(WriteSlotTable, InPlaceWriteIsWhatExiftoolReads)
{
    const auto& [c, formatCode] = GetParam();
    QTemporaryDir dir;
    const QString path = makeImage(dir, formatCode == format::Tiff ? "t.tif" : "j.jpg", formatCode);
    QString error;
    ASSERT_TRUE(WriteCommentValuesInPlace(path, {{c.slot, c.value}}, &error)) << error.toStdString();
    EXPECT_EQ(fixtures::ExifTool(path, QString::fromLatin1(c.tag), true), QString::fromUtf8(c.expected));
    EXPECT_EQ(ReadCommentValue(path, 0, c.slot), c.value);
    // An empty value removes the field again.
    ASSERT_TRUE(WriteCommentValuesInPlace(path, {{c.slot, SlotValue()}}, &error)) << error.toStdString();
    // An empty answer from exiftool means the tag is gone, not merely blanked to some default.
    EXPECT_EQ(fixtures::ExifTool(path, QString::fromLatin1(c.tag), true), QString());
}

// The same cases by the other route: the picture exists only in memory, so there is no earlier
// file to take metadata from and the EXIF block has to be built from the slot alone.
TEST_P(WriteSlotTable, HeldImageSaveWritesTheSlot)
{
    const auto& [c, formatCode] = GetParam();
    QTemporaryDir dir;
    Image image;
    image.setPixels(fixtures::Picture(40, 30));
    image.setCommentValue(c.slot, c.value);
    const bool tiff = formatCode == format::Tiff;
    const QString path = dir.filePath(tiff ? "saved.tif" : "saved.jpg");
    // The saves use the Exif format codes, whereas the in-place test starts from plain Jfif and
    // Tiff files.
    ASSERT_TRUE(image.save(path, tiff ? format::ExifTiffRgb : format::ExifJpeg422, 24, 20))
        << image.lastError().toStdString();
    EXPECT_EQ(fixtures::ExifTool(path, QString::fromLatin1(c.tag), true), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(JpegAndTiff, WriteSlotTable,
                         ::testing::Combine(::testing::ValuesIn(kWriteCases),
                                            ::testing::Values(format::Jfif, format::Tiff)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) == format::Tiff ? "_Tiff" : "_Jpeg");
                         });

// ---- PNG text and GIF comments -------------------------------------------------------

struct TextSlot
{
    int slot;
    const char* exiftoolTag;
};

// Slot numbers are shared between formats but not always their meaning: slot 5 is the maker in
// EXIF and "Source" here, and slot 2 is the modification date there and "CreationTime" here. Slots
// 175 to 178 are used in this file for PNG text only.
const TextSlot kPngSlots[]
    = {{0, "Author"},   {1, "Copyright"}, {2, "CreationTime"}, {3, "Description"},  {5, "Source"},
       {9, "Software"}, {175, "Title"},   {176, "Disclaimer"}, {177, "PNGWarning"}, {178, "Comment"}};

TEST(PngTextSlots, EverySlotRoundTripsAndExiftoolAgrees)
{
    QTemporaryDir dir;
    const QString path = makeImage(dir, "p.png", format::Png);
    // Taken before the write, to compare the compressed picture data itself afterwards and not
    // just the decoded pixels.
    const QByteArray pixelsBefore = fixtures::PngImageData(fixtures::ReadAll(path));
    QMap<int, QString> values;
    // Each value names its own tag and slot, so a text that lands under the wrong keyword is
    // caught; the accented letters test the encoding.
    for (const TextSlot& s : kPngSlots)
        values.insert(s.slot, QStringLiteral("value of %1 – ünïcode %2").arg(s.exiftoolTag).arg(s.slot));
    // Replaces the generated description with the keyword form, whose line break has to survive in
    // a text chunk.
    values[3] = QStringLiteral("Place=Home\r\nWho=Ann");
    QString error;
    ASSERT_TRUE(WriteCommentsInPlace(path, values, &error)) << error.toStdString();
    for (const TextSlot& s : kPngSlots) {
        SCOPED_TRACE(s.exiftoolTag);
        EXPECT_EQ(fixtures::ExifTool(path, QString::fromLatin1(s.exiftoolTag)), values[s.slot].trimmed());
        EXPECT_EQ(ReadComment(path, 0, s.slot), values[s.slot]);
    }
    EXPECT_EQ(fixtures::PngImageData(fixtures::ReadAll(path)), pixelsBefore);
    // A slot a PNG does not hold as text (4, the host computer) reads empty.
    EXPECT_TRUE(ReadComment(path, 0, 4).isEmpty());
}

// The opposite direction: the chunks come from exiftool alone, so reading is tested without
// relying on this code's own writer.
TEST(PngTextSlots, ReadsTextChunksExiftoolWrote)
{
    QTemporaryDir dir;
    const QString path = makeImage(dir, "p.png", format::Png);
    fixtures::ExifToolWrite(path, {"-PNG:Title=A title", "-PNG:PNGWarning=Hot", "-PNG:Comment=misc"});
    EXPECT_EQ(ReadComment(path, 0, 175), "A title");
    EXPECT_EQ(ReadComment(path, 0, 177), "Hot");
    EXPECT_EQ(ReadComment(path, 0, 178), "misc");
}

// GIF is a palette format, hence the 8 bits per pixel. Its one slot is 3, the same number that
// holds the description elsewhere.
TEST(GifCommentSlot, RoundTripsAndExiftoolAgrees)
{
    QTemporaryDir dir;
    const QString path = makeImage(dir, "g.gif", format::Gif, 8);
    // Decoded now because the write below changes the file under the same path.
    const QImage before(path);
    QString error;
    ASSERT_TRUE(WriteCommentsInPlace(path, {{3, "Place=Beach\r\nWho=Ann"}}, &error)) << error.toStdString();
    EXPECT_EQ(fixtures::ExifTool(path, "Comment"), "Place=Beach\r\nWho=Ann");
    EXPECT_EQ(ReadComment(path, 0, 3), "Place=Beach\r\nWho=Ann");
    EXPECT_EQ(QImage(path), before);
    // A second write replaces the comment instead of adding another one.
    ASSERT_TRUE(WriteCommentsInPlace(path, {{3, "second"}}, &error));
    EXPECT_EQ(fixtures::ExifTool(path, "Comment"), "second");
    // Counts in the raw bytes, since a tool that shows one comment could hide a duplicate block.
    EXPECT_EQ(fixtures::ReadAll(path).count("second"), 1);
    // Slots a GIF cannot hold are refused, the file untouched.
    const QByteArray bytes = fixtures::ReadAll(path);
    // The refusal has to come before anything is written, which the byte comparison after it
    // confirms.
    EXPECT_FALSE(WriteCommentsInPlace(path, {{0, "artist"}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fixtures::ReadAll(path), bytes);
}

TEST(GifCommentSlot, ReadsExiftoolsComment)
{
    QTemporaryDir dir;
    const QString path = makeImage(dir, "g.gif", format::Gif, 8);
    fixtures::ExifToolWrite(path, {"-Comment=from the tool"});
    EXPECT_EQ(ReadComment(path, 0, 3), "from the tool");
}

// Builds the scan with DCMTK: img2dcm wraps a JPEG, then dcmodify inserts the elements. The test
// therefore needs those tools and dcmdump on the machine.
TEST(DicomSlots, ReadsPatientStudyAndSeriesElements)
{
    QTemporaryDir dir;
    const QString jpeg = makeImage(dir, "src.jpg", format::Jfif);
    const QString path = dir.filePath("scan.dic");
    // Starts at a failure value, so success has to be reported by the tool run.
    int code = -1;
    fixtures::Run("img2dcm", {jpeg, path}, &code);
    ASSERT_EQ(code, 0);
    // The option -nb stops dcmodify from leaving a backup beside the file; each -i inserts one
    // element given as (group,element)=value.
    fixtures::Run("dcmodify",
                  {"-nb",
                   "-i",
                   "(0010,0010)=Doe^Jane",
                   "-i",
                   "(0010,0020)=ID-7",
                   "-i",
                   "(0010,0030)=19700102",
                   "-i",
                   "(0010,0040)=F",
                   "-i",
                   "(0008,0020)=20240506",
                   "-i",
                   "(0008,0030)=101112",
                   "-i",
                   "(0008,0090)=Dr^Who",
                   "-i",
                   "(0008,0060)=OT",
                   "-i",
                   "(0020,0011)=3",
                   "-i",
                   "(0020,000D)=1.2.3.4",
                   "-i",
                   "(0020,000E)=1.2.3.5",
                   "-i",
                   "(0020,4000)=a remark",
                   path},
                  &code);
    ASSERT_EQ(code, 0);
    // Slots 10 to 20 do not follow the element numbers: 14 is the study's unique identifier
    // (0020,000D), 19 the one of the series (0020,000E), and 20 the series number (0020,0011).
    const struct
    {
        int slot;
        const char* text;
    } expected[]
        = {{10, "Doe^Jane"}, {11, "ID-7"},   {12, "19700102"}, {13, "F"},       {14, "1.2.3.4"}, {15, "20240506"},
           {16, "101112"},   {17, "Dr^Who"}, {18, "OT"},       {19, "1.2.3.5"}, {20, "3"},       {3, "a remark"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.slot);
        EXPECT_EQ(ReadComment(path, 0, e.slot), QString::fromLatin1(e.text));
    }
    // The keyword text of a DICOM file lives in its image comments; the pixels stay.
    Image before;
    // Loaded ahead of the write, as the reference for the pixel comparison further down.
    ASSERT_TRUE(before.load(path));
    QString error;
    ASSERT_TRUE(WriteCommentsInPlace(path, {{3, "Place=Clinic"}}, &error)) << error.toStdString();
    // dcmdump prints a value between square brackets; the two section calls take what follows the
    // first "[" and then cut at the next "]".
    EXPECT_EQ(fixtures::Run("dcmdump", {"+P", "0020,4000", path}).section('[', 1).section(']', 0, 0), "Place=Clinic");
    EXPECT_EQ(ReadComment(path, 0, 10), "Doe^Jane");
    Image after;
    ASSERT_TRUE(after.load(path));
    EXPECT_EQ(after.pixels(), before.pixels());
    // The patient's name can be read through its slot but not written: the call fails and the old
    // name stays.
    EXPECT_FALSE(WriteCommentsInPlace(path, {{10, "Other^Name"}}, &error));
    EXPECT_EQ(ReadComment(path, 0, 10), "Doe^Jane");
}

// The file holds EXIF, XMP and IPTC blocks at once, so concurrent readers have all three before
// them.
TEST(ReadComment, IsSafeFromManyThreadsAtOnce)
{
    QTemporaryDir dir;
    const QString path = makeImage(dir, "shared.jpg", format::Jfif);
    fixtures::ExifToolWrite(path, {"-ImageDescription=Place=Here", "-XMP:Title=Shared", "-IPTC:Keywords=k"});
    // Atomic because the eight threads add to it together; the threads only count, and the single
    // check runs on the main thread.
    std::atomic<int> right{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i)
                right += ReadComment(path, 0, 3) == QStringLiteral("Place=Here");
        });
    // Every thread must be joined before the count is read, and before path and right, which the
    // lambdas hold by reference, go out of scope.
    for (std::thread& thread : threads)
        thread.join();
    // 8 threads times 20 reads make 160, so a single wrong or empty answer fails the test.
    EXPECT_EQ(right, 160);
}

// ---- In place, without re-encoding ---------------------------------------------------

TEST(InPlace, KeywordTextLeavesJpegScanDataAndOtherTagsAlone)
{
    QTemporaryDir dir;
    const QString path = makeImage(dir, "photo.jpg", format::Jfif411);
    // Tags from EXIF, GPS, IPTC and XMP are put in first, so that the write of slot 3 has
    // neighbours in each block it could damage.
    fixtures::ExifToolWrite(
        path, {"-Artist=Ann", "-Make=Maker", "-GPSLatitude=10.5", "-IPTC:Keywords=sea", "-XMP:Title=Sea"});
    const QByteArray scanBefore = fixtures::JpegScanData(fixtures::ReadAll(path));
    // Without this check two empty results would compare equal and prove nothing.
    ASSERT_FALSE(scanBefore.isEmpty());
    QString error;
    ASSERT_TRUE(WriteCommentsInPlace(path, {{3, "Place=Sea\r\n"}}, &error)) << error.toStdString();
    // Equal scan bytes mean the picture was not compressed again; comparing decoded pixels would
    // say less.
    EXPECT_EQ(fixtures::JpegScanData(fixtures::ReadAll(path)), scanBefore);
    EXPECT_EQ(fixtures::ExifTool(path, "ImageDescription"), "Place=Sea");
    // A second tool reads the same tag, so the result does not hang on one program's tolerance.
    EXPECT_EQ(fixtures::Exiv2Value(path, "Exif.Image.ImageDescription"), "Place=Sea");
    EXPECT_EQ(fixtures::ExifTool(path, "Artist"), "Ann");
    EXPECT_EQ(fixtures::ExifTool(path, "Make"), "Maker");
    EXPECT_EQ(fixtures::ExifTool(path, "GPSLatitude", true), "10.5");
    EXPECT_EQ(fixtures::ExifTool(path, "IPTC:Keywords"), "sea");
    EXPECT_EQ(fixtures::ExifTool(path, "XMP:Title"), "Sea");
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(InPlace, TiffPixelsStayTheSame)
{
    QTemporaryDir dir;
    const QString path = makeImage(dir, "scan.tif", format::TiffLzwRgb);
    Image before;
    ASSERT_TRUE(before.load(path));
    QString error;
    // Two slots go in with one call, so both must be stored by the same write.
    ASSERT_TRUE(WriteCommentsInPlace(path, {{3, "scanned"}, {0, "Ann"}}, &error)) << error.toStdString();
    EXPECT_EQ(fixtures::ExifTool(path, "ImageDescription"), "scanned");
    EXPECT_EQ(fixtures::ExifTool(path, "Artist"), "Ann");
    // Compression 5 is LZW in TIFF: the file keeps its packing as well as its pixels.
    EXPECT_EQ(fixtures::ExifTool(path, "Compression", true), "5");
    Image after;
    ASSERT_TRUE(after.load(path));
    EXPECT_EQ(after.pixels(), before.pixels());
}

// Writing the first page's tags can move data inside a TIFF, whose pages are chained by file
// offsets; each page is therefore decoded again afterwards.
TEST(InPlace, MultiPageTiffKeepsEveryPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pages.tif");
    // Three different sizes, so pages that change places or get repeated cannot pass for one
    // another.
    const QSize sizes[] = {{40, 30}, {20, 10}, {16, 16}};
    std::vector<QImage> before;
    for (int p = 0; p < 3; ++p) {
        Image page;
        page.setPixels(fixtures::Picture(sizes[p].width(), sizes[p].height()));
        // The last argument appends: page 0 creates the file and the others are added to it. Page
        // 2 is a 1-bit fax page, so the file mixes compressions and depths.
        ASSERT_TRUE(page.save(path, p == 2 ? format::TiffCcittG4 : format::TiffLzwRgb, p == 2 ? 1 : 24, 0, p > 0));
    }
    for (int p = 0; p < 3; ++p) {
        Image page;
        ASSERT_TRUE(page.load(path, 0, p));
        // The reference is what the file gives back, not the picture put in, because the 1-bit
        // page has lost its colours by then.
        before.push_back(page.pixels());
    }
    QString error;
    ASSERT_TRUE(WriteCommentsInPlace(path, {{3, "Place=Office"}, {0, "Ann"}}, &error)) << error.toStdString();
    // IFD0 is the first page's directory, where the slots live.
    EXPECT_EQ(fixtures::ExifTool(path, "IFD0:ImageDescription"), "Place=Office");
    const auto info = ReadImageInfo(path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pageCount, 3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        Image page;
        ASSERT_TRUE(page.load(path, 0, p));
        EXPECT_EQ(page.pixels(), before[size_t(p)]);
    }
}

// Replacing a file by renaming a new one over its path would turn a link into a regular file. Both
// kinds of write therefore have to work on the link's target.
TEST(InPlace, ThroughALinkTheLinkedFileChanges)
{
    QTemporaryDir dir;
    const QString photo = makeImage(dir, "photo.jpg", format::Jfif);
    const QString link = dir.filePath("link.jpg");
    ASSERT_TRUE(QFile::link(photo, link));
    QString error;
    ASSERT_TRUE(WriteCommentsInPlace(link, {{3, "Place=Linked"}}, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fixtures::ExifTool(photo, "ImageDescription"), "Place=Linked");
    // The same check for the encoding save. The description must still be there, having come along
    // from the file that was loaded through the link.
    Image image;
    ASSERT_TRUE(image.load(link));
    ASSERT_TRUE(image.save(link, format::ExifJpeg422, 24, 20)) << image.lastError().toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fixtures::ExifTool(photo, "ImageDescription"), "Place=Linked");
    // Two entries, the photo and its link, so neither write left a helper file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// Three ways to fail: a value too large for the format, a file that is no picture, and a picture
// cut short. Each time the bytes on disk are compared with those from before.
TEST(InPlace, FailureLeavesTheFileWhole)
{
    QTemporaryDir dir;
    const QString jpeg = makeImage(dir, "photo.jpg", format::Jfif);
    fixtures::ExifToolWrite(jpeg, {"-Artist=Ann"});
    const QByteArray jpegBefore = fixtures::ReadAll(jpeg);
    QString error;
    // EXIF in a JPEG cannot exceed one 64 KB segment.
    EXPECT_FALSE(WriteCommentsInPlace(jpeg, {{3, QString(70000, u'x')}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fixtures::ReadAll(jpeg), jpegBefore);

    const QString text = dir.filePath("notes.jpg");
    fixtures::WriteAll(text, "not a picture at all");
    // Cleared so that the message of the first failure cannot satisfy the check after the second.
    error.clear();
    EXPECT_FALSE(WriteCommentsInPlace(text, {{3, "x"}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fixtures::ReadAll(text), QByteArray("not a picture at all"));

    const QString png = makeImage(dir, "cut.png", format::Png);
    // A PNG ends with a 12-byte end chunk, so taking off 20 bytes removes that chunk and the last
    // 8 bytes of the one before it.
    const QByteArray cut = fixtures::ReadAll(png).chopped(20);
    fixtures::WriteAll(png, cut);
    EXPECT_FALSE(WriteCommentsInPlace(png, {{3, "x"}}, &error));
    EXPECT_EQ(fixtures::ReadAll(png), cut);
    // Photo, notes and cut picture: three files, with no leftovers from the failed writes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// ---- Saves that re-encode ------------------------------------------------------------

TEST(CarryOver, ReencodingSaveKeepsTheWholeMetadataBlock)
{
    QTemporaryDir dir;
    const QString source = makeImage(dir, "camera.jpg", format::Jfif411);
    const QString icc = dir.filePath("profile.icc");
    // Qt supplies a real Adobe RGB profile; exiftool's "<=" form below reads the tag's value from
    // this file.
    fixtures::WriteAll(icc, QColorSpace(QColorSpace::AdobeRgb).iccProfile());
    fixtures::ExifToolWrite(source,
                            {"-Make=Maker", "-Model=M1", "-ExposureMode#=1", "-GPSLatitude=45.25", "-GPSLatitudeRef=N",
                             "-IPTC:Keywords=harbour", "-IPTC:City=Town", "-XMP:Title=Harbour",
                             "-ICC_Profile<=" + icc});
    struct Target
    {
        const char* name;
        int code;
    };
    // The source is loaded anew for each target, so the TIFF save cannot profit from anything the
    // JPEG save left in the Image.
    for (const Target& t : {Target{"out.jpg", format::ExifJpeg422}, Target{"out.tif", format::ExifTiffRgb}}) {
        SCOPED_TRACE(t.name);
        Image image;
        ASSERT_TRUE(image.load(source));
        // Only this slot is set; everything else checked below has to be carried over from the
        // loaded file by the save.
        image.setComment(3, "Place=Harbour\r\n");
        const QString out = dir.filePath(t.name);
        ASSERT_TRUE(image.save(out, t.code, 24, 20)) << image.lastError().toStdString();
        EXPECT_EQ(fixtures::ExifTool(out, "ImageDescription"), "Place=Harbour");
        EXPECT_EQ(fixtures::ExifTool(out, "Make"), "Maker");
        EXPECT_EQ(fixtures::ExifTool(out, "Model"), "M1");
        EXPECT_EQ(fixtures::ExifTool(out, "ExposureMode", true), "1") << "a tag outside the numbered slots";
        EXPECT_EQ(fixtures::ExifTool(out, "GPSLatitude", true), "45.25");
        EXPECT_EQ(fixtures::ExifTool(out, "IPTC:Keywords"), "harbour");
        EXPECT_EQ(fixtures::ExifTool(out, "IPTC:City"), "Town");
        EXPECT_EQ(fixtures::ExifTool(out, "XMP:Title"), "Harbour");
        EXPECT_EQ(fixtures::ExifTool(out, "ICC_Profile:ColorSpaceData"), "RGB");
        EXPECT_EQ(fixtures::ExifTool(out, "ImageWidth", true), "48");
        const auto info = ReadImageInfo(out);
        ASSERT_TRUE(info.has_value());
        // The information reader must give back the exact code that was asked for, not just the
        // file's family.
        EXPECT_EQ(info->formatCode, t.code);
    }
}

// The pixel-size tags of EXIF: a file without them gets none from a save; a file with them
// keeps them, renewed only when the picture's size changed.
struct PixelSizeCase
{
    const char* name;
    const char* tagsBefore; // exiftool assignments, or nullptr for none
    int newWidth;           // the saved picture's width (its height follows at 2:3)
    const char* expected;   // "ExifImageWidth ExifImageHeight" as exiftool reads them, "" for absent
};

class PixelSizeTable : public testing::TestWithParam<PixelSizeCase>
{
};

// The outcome depends on two things: whether the file had the tags before, and whether they match
// the picture being saved.
TEST_P(PixelSizeTable, ASaveKeepsTheFilesTagSet)
{
    const PixelSizeCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = makeImage(dir, "camera.jpg", format::ExifJpeg411);
    QStringList assignments = {"-Make=Maker", "-ExposureTime=1/125"};
    // Each blank-separated assignment has to reach exiftool as an argument of its own.
    if (c.tagsBefore)
        assignments += QString::fromLatin1(c.tagsBefore).split(' ');
    fixtures::ExifToolWrite(path, assignments);
    Image image;
    ASSERT_TRUE(image.load(path));
    // Pixels are replaced only for a real resize, so the other cases save exactly what was loaded.
    // A width of 30 gives a height of 30 * 2 / 3 = 20; the source's 48 by 32 has the same
    // proportion.
    if (c.newWidth != image.width())
        image.setPixels(fixtures::Picture(c.newWidth, c.newWidth * 2 / 3));
    image.setComment(3, "Place=Lake\r\n");
    ASSERT_TRUE(image.save(path, format::ExifJpeg411, 24, 20)) << image.lastError().toStdString();
    // When both tags are absent the joined text is a single blank, which trimming turns into the
    // empty text the table expects.
    const QString size
        = (fixtures::ExifTool(path, "ExifImageWidth", true) + ' ' + fixtures::ExifTool(path, "ExifImageHeight", true))
              .trimmed();
    EXPECT_EQ(size, QLatin1String(c.expected)) << c.name;
    // 1/125 is 0.008: proof that the rest of the EXIF block travelled, also in the cases where no
    // size tags may appear.
    EXPECT_EQ(fixtures::ExifTool(path, "ExposureTime", true), "0.008") << c.name;
}

// The case names contain blanks, which GoogleTest does not allow in test names, so the index
// serves as the name and the text is added to each failure. In the last case the pixels are not
// replaced, yet 4000 by 3000 becomes 48 by 32: what counts is a mismatch with the picture, not a
// call to setPixels.
INSTANTIATE_TEST_SUITE_P(
    CarryOver, PixelSizeTable,
    testing::Values(PixelSizeCase{"none stay none", nullptr, 48, ""},
                    PixelSizeCase{"none stay none after a resize", nullptr, 30, ""},
                    PixelSizeCase{"kept as they were", "-ExifImageWidth=48 -ExifImageHeight=32", 48, "48 32"},
                    PixelSizeCase{"renewed after a resize", "-ExifImageWidth=48 -ExifImageHeight=32", 30, "30 20"},
                    PixelSizeCase{"a size the picture does not have is put right",
                                  "-ExifImageWidth=4000 -ExifImageHeight=3000", 48, "48 32"}),
    [](const testing::TestParamInfo<PixelSizeCase>& info) { return std::to_string(info.index); });

TEST(CarryOver, PngKeepsAllItsTextChunks)
{
    QTemporaryDir dir;
    const QString source = makeImage(dir, "a.png", format::Png);
    // "Label" has no slot number, so it can only survive if the chunks are carried as a whole
    // instead of slot by slot.
    fixtures::ExifToolWrite(source, {"-PNG:Title=T", "-PNG:Author=Ann", "-PNG:Label=own keyword"});
    Image image;
    ASSERT_TRUE(image.load(source));
    image.setComment(177, "careful");
    const QString out = dir.filePath("b.png");
    ASSERT_TRUE(image.save(out, format::Png, 24, 2)) << image.lastError().toStdString();
    EXPECT_EQ(fixtures::ExifTool(out, "PNG:Title"), "T");
    EXPECT_EQ(fixtures::ExifTool(out, "PNG:Author"), "Ann");
    EXPECT_EQ(fixtures::ExifTool(out, "PNG:Label"), "own keyword");
    EXPECT_EQ(fixtures::ExifTool(out, "PNG:PNGWarning"), "careful");
}

// One Image is loaded twice. The second load has to drop both what came from the first file and
// what was set by hand since.
TEST(CarryOver, NoTextOfOneFileReachesAnother)
{
    QTemporaryDir dir;
    const QString first = makeImage(dir, "first.jpg", format::Jfif);
    fixtures::ExifToolWrite(first,
                            {"-Artist=Secret Sender", "-ImageDescription=Secret=yes", "-XMP:Title=Secret title"});
    const QString second = makeImage(dir, "second.jpg", format::Jfif);
    Image image;
    ASSERT_TRUE(image.load(first));
    // Set before the second load, so it belongs to the first picture and must not show up as
    // Software in the output.
    image.setComment(9, "tool");
    ASSERT_TRUE(image.load(second));
    const QString out = dir.filePath("out.jpg");
    ASSERT_TRUE(image.save(out, format::ExifJpeg422, 24, 20));
    // Searches the raw bytes, which covers EXIF and XMP alike, including data no tool would list.
    EXPECT_FALSE(fixtures::ReadAll(out).contains("Secret"));
    EXPECT_TRUE(fixtures::ExifTool(out, "Software").isEmpty());
}

// The viewer's save: every slot emptied and set again from the file on disk, as text.
void SaveAfterCopyingEverySlot(const QString& source, const QString& out)
{
    // ASSERT leaves only this helper, not the test that called it, so callers have to ask
    // HasFatalFailure before they look at the output.
    Image image;
    ASSERT_TRUE(image.load(source));
    for (int slot = 0; slot <= kLastCarriedSlot; ++slot) {
        // Each slot passes through text, so a ratio, an integer or a byte value has to be rebuilt
        // from its text form in the right type. The values come from the file on disk, not from
        // the Image.
        image.setComment(slot, QString());
        image.setComment(slot, ReadComment(source, 0, slot));
    }
    ASSERT_TRUE(image.save(out, format::ExifJpeg422, 24, 20)) << image.lastError().toStdString();
}

TEST(CarryOver, CopyingSlotsTheWayTheViewerDoesKeepsTheirKinds)
{
    QTemporaryDir dir;
    const QString source = makeImage(dir, "camera.jpg", format::Jfif);
    // The tags cover the kinds a slot can have: ratios single and in threes, integers, number
    // pairs, raw bytes and plain text.
    fixtures::ExifToolWrite(source,
                            {"-FNumber=5.6",
                             "-EXIF:Flash#=1",
                             "-ExifVersion=0230",
                             "-GPSLatitude=1.5",
                             "-SensingMethod#=2",
                             "-UserComment=said hello",
                             "-ExposureTime=1/60",
                             "-ISO=100",
                             "-SubjectDistance=2.5",
                             "-GPSTimeStamp=14:05:09",
                             "-GPSVersionID=2.2.0.0",
                             "-SubjectLocation=12 34",
                             "-FocalPlaneXResolution=300",
                             "-FileSource#=3",
                             "-SceneType#=1",
                             "-ColorSpace#=1",
                             "-ExposureIndex=2",
                             "-FlashpixVersion=0100",
                             "-Artist=Ann",
                             "-ShutterSpeedValue=0.01"});
    const QString out = dir.filePath("copy.jpg");
    SaveAfterCopyingEverySlot(source, out);
    if (::testing::Test::HasFatalFailure())
        return;
    // These five are held against fixed values; the loop after them compares the remaining tags
    // with what exiftool reads from the source.
    EXPECT_EQ(fixtures::ExifTool(out, "FNumber", true), "5.6");
    EXPECT_EQ(fixtures::ExifTool(out, "Flash", true), "1");
    EXPECT_EQ(fixtures::ExifTool(out, "ExifVersion"), "0230");
    EXPECT_EQ(fixtures::ExifTool(out, "GPSLatitude", true), "1.5");
    EXPECT_EQ(fixtures::ExifTool(out, "SensingMethod", true), "2");
    for (const char* tag : {"UserComment", "ExposureTime", "ISO", "SubjectDistance", "GPSTimeStamp", "GPSVersionID",
                            "SubjectLocation", "FocalPlaneXResolution", "FileSource", "SceneType", "ColorSpace",
                            "ExposureIndex", "FlashpixVersion", "Artist", "ShutterSpeedValue"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(fixtures::ExifTool(out, tag, true), fixtures::ExifTool(source, tag, true));
    }
}

// Files that give a tag another type than the standard's still save after the viewer's
// copy of every slot, with the tags as they were.
TEST(CarryOver, OddlyTypedTagsCopyAsTheyWere)
{
    QTemporaryDir dir;
    const QString source = makeImage(dir, "phone.jpg", format::Jfif);
    int code = -1;
    // exiv2 can force a type: the standard has a byte for the altitude reference, undefined bytes
    // for the EXIF version and a short for the sensing method. Artist keeps its normal type, as a
    // plain case among the odd ones.
    fixtures::Run("exiv2",
                  {"-M", "set Exif.GPSInfo.GPSAltitudeRef Short 1", "-M", "set Exif.Photo.ExifVersion Ascii 0220", "-M",
                   "set Exif.Photo.SensingMethod Long 2", "-M", "set Exif.Image.Artist Ascii Ann", source},
                  &code);
    ASSERT_EQ(code, 0);
    // Makes sure the odd type really is in the source; otherwise the test would run on an ordinary
    // file.
    ASSERT_EQ(fixtures::Run("exiv2", {"-q", "-g", "Exif.GPSInfo.GPSAltitudeRef", "-Py", source}), "Short");
    const QString out = dir.filePath("copy.jpg");
    SaveAfterCopyingEverySlot(source, out);
    if (::testing::Test::HasFatalFailure())
        return;
    for (const char* key :
         {"Exif.GPSInfo.GPSAltitudeRef", "Exif.Photo.ExifVersion", "Exif.Photo.SensingMethod", "Exif.Image.Artist"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(fixtures::Exiv2Value(out, key), fixtures::Exiv2Value(source, key));
        // Equal but empty values would mean the tag was lost on both sides, so emptiness is ruled
        // out separately.
        EXPECT_FALSE(fixtures::Exiv2Value(out, key).isEmpty());
    }
}

// Pixels come in stored order and the orientation tag travels with the metadata, so a
// save turns nothing twice.
TEST(CarryOver, TiffOrientationIsNotAppliedTwice)
{
    QTemporaryDir dir;
    const QString source = makeImage(dir, "upside-down.tif", format::TiffLzwRgb);
    Image stored;
    // Loaded before the tag is added, which makes it the picture in stored order.
    ASSERT_TRUE(stored.load(source));
    // Orientation 3 means turned by 180 degrees. A loader that applied it would return other
    // pixels than those held in stored.
    fixtures::ExifToolWrite(source, {"-IFD0:Orientation#=3"});
    Image image;
    ASSERT_TRUE(image.load(source));
    EXPECT_EQ(image.pixels(), stored.pixels());
    const QString out = dir.filePath("saved.tif");
    ASSERT_TRUE(image.save(out, format::TiffLzwRgb, 24, 20)) << image.lastError().toStdString();
    EXPECT_EQ(fixtures::ExifTool(out, "Orientation", true), "3");
    Image saved;
    ASSERT_TRUE(saved.load(out));
    // Image comparison in Qt also looks at the pixel format, so both sides are brought to the same
    // one and only the colours count.
    EXPECT_EQ(saved.pixels().convertToFormat(QImage::Format_RGB888),
              stored.pixels().convertToFormat(QImage::Format_RGB888));
}

// Texts written to tags that EXIF keeps as bytes: the text form of the bytes, and for the
// user comment a text without its character-code mark gets the ASCII mark.
TEST(TextInByteTags, IsStoredAsTheBytesItStandsFor)
{
    QTemporaryDir dir;
    const QString inPlace = makeImage(dir, "in-place.jpg", format::Jfif);
    QString error;
    ASSERT_TRUE(WriteCommentsInPlace(inPlace, {{21, "0231"}, {37, "plain words"}}, &error)) << error.toStdString();
    EXPECT_EQ(fixtures::ExifTool(inPlace, "ExifVersion"), "0231");
    EXPECT_EQ(fixtures::ExifTool(inPlace, "UserComment"), "plain words");
    // The mark is "ASCII" padded with zeros to 8 bytes, followed by the 11 bytes of the text: 19
    // in all. The length is given explicitly because the zeros would otherwise end the string.
    EXPECT_EQ(ReadCommentValue(inPlace, 0, 37), SlotValue::fromBytes(QByteArray("ASCII\0\0\0plain words", 19)));

    Image image;
    ASSERT_TRUE(image.load(inPlace));
    // The held-image route must add the mark as well, and must replace the comment that was loaded
    // with the file.
    image.setComment(37, "other words");
    const QString saved = dir.filePath("saved.jpg");
    ASSERT_TRUE(image.save(saved, format::ExifJpeg422, 24, 20)) << image.lastError().toStdString();
    EXPECT_EQ(fixtures::ExifTool(saved, "UserComment"), "other words");
    // Copied back as text, the marked comment stays one comment.
    Image copy;
    ASSERT_TRUE(copy.load(saved));
    copy.setComment(37, QString());
    // The text read back is set again after the slot was emptied; a second mark added at this
    // point would show up in exiftool's answer.
    copy.setComment(37, ReadComment(saved, 0, 37));
    const QString again = dir.filePath("again.jpg");
    ASSERT_TRUE(copy.save(again, format::ExifJpeg422, 24, 20)) << copy.lastError().toStdString();
    EXPECT_EQ(fixtures::ExifTool(again, "UserComment"), "other words");
}

// The asked size is a box to fit into, not the final size: 400 by 200 in a box of 80 by 80 becomes
// 80 by 40, so the proportions stay.
TEST(SaveWithStamp, EmbedsAThumbnailOfTheAskedSize)
{
    QTemporaryDir dir;
    Image image;
    image.setPixels(fixtures::Picture(400, 200));
    const QString out = dir.filePath("stamped.jpg");
    ASSERT_TRUE(image.saveWithStamp(out, format::ExifJpeg411, 24, 20, 80, 80, 24)) << image.lastError().toStdString();
    // The thumbnail comes out as raw JPEG bytes, which must not pass through any text conversion
    // before Qt decodes them.
    const QByteArray thumb = fixtures::RunBinary("exiftool", {"-b", "-ThumbnailImage", out});
    const QImage stamp = QImage::fromData(thumb);
    ASSERT_FALSE(stamp.isNull());
    EXPECT_EQ(stamp.size(), QSize(80, 40));
}

TEST(SaveFailure, LeavesTheOldFileAndRaisesOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString path = makeImage(dir, "keep.jpg", format::Jfif);
    const QByteArray before = fixtures::ReadAll(path);
    Image image;
    image.setPixels(fixtures::Picture(10, 10));
    // The picture is valid and the format code is not known, so the save fails because of the code
    // alone.
    EXPECT_FALSE(image.save(path, 9999, 24, 20));
    EXPECT_FALSE(image.lastError().isEmpty());
    EXPECT_EQ(fixtures::ReadAll(path), before);
    Image empty;
    EXPECT_FALSE(empty.load(dir.filePath("missing.jpg")));
    // From here on a failure raises ImagingError instead of returning false; the same missing file
    // is loaded before and after the switch to show both.
    empty.setMethodErrors(true);
    EXPECT_THROW(empty.load(dir.filePath("missing.jpg")), ImagingError);
    // Here the format code is valid but the Image holds no picture. The save has to fail before it
    // touches the existing file.
    EXPECT_THROW(empty.save(path, format::Jfif, 24, 20), ImagingError);
    EXPECT_EQ(fixtures::ReadAll(path), before);
}

} // namespace
