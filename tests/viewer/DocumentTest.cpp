// The viewer's document: loading, Save and Save As with the metadata carried over, the
// print hand-off, and the refusals that keep a user's files whole.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ViewerFixtures.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/codecs/Quality.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/operations/Operations.h"
#include "support/DamagedPhotos.h"
#include "support/ImagingFixtures.h"
#include "support/PeakMemory.h"
#include "support/TagOracle.h"
#include "viewer/document/PixelLimit.h"
#include "viewer/document/PrintHandOff.h"
#include "viewer/document/ViewerDocument.h"

namespace {

using namespace viewer;
namespace fmt = platform::imaging::format;

// Handed to the document when it is built, and expected back in the Software tag of the files it
// saves.
const QString kSoftware = QStringLiteral("Lumora Explorer 5.2.0");

// A text tag exactly as stored, line ends and all.
QString Exact(const QString& path, const char* tag)
{
    // With -b exiftool prints the bare value, so a closing CR LF stays part of the text that is
    // compared.
    return QString::fromUtf8(fixtures::RunBinary(
        QStringLiteral("exiftool"), {QStringLiteral("-b"), QStringLiteral("-") + QLatin1String(tag), path}));
}

// Builds what a save is given besides the picture: the description as the user typed it, and the
// general tags read from the file at path. The png flag is passed on to the tag reader and has to
// be true when that file is a PNG.
HeldTexts TextsOf(const QString& description, const QString& path, bool png = false)
{
    HeldTexts held;
    held.description = description;
    held.fields = metadata::ReadGeneralTagFields(metadata::FileSlotSource(path), png);
    return held;
}

// GoogleTest builds the fixture anew for each test, so every test starts with an empty folder and
// a document that has loaded nothing. Within one test the document is often loaded several times,
// which also checks that no state of the earlier file stays behind.
class DocumentTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ViewerDocument doc{kSoftware, 10};
};

TEST_F(DocumentTest, SaveChangesOnlyDescriptionSoftwareAndEmptyDate)
{
    const QString path = viewerfixtures::CameraJpeg(dir.path());
    // The tags are listed before the save, since the save rewrites this same file and the old
    // values are gone afterwards.
    const QStringList before = testkit::TagsBesides(path, {}, true);
    const QString sampling = fixtures::ExifTool(path, "YCbCrSubSampling");
    ASSERT_TRUE(doc.load(path).ok);
    EXPECT_EQ(doc.imageFormat(), fmt::ExifJpeg411);
    const QString typed = QStringLiteral("Place=Bern\r\nWho=Ann & Bo\r\n");
    // The save is told the time, so the date it fills in can be compared exactly: 6 May 2024,
    // 07:08:09 is stored as "2024:05:06 07:08:09".
    const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
    ASSERT_TRUE(doc.save(TextsOf(typed, path), now).ok);

    EXPECT_EQ(Exact(path, "ImageDescription"), typed);
    EXPECT_EQ(fixtures::ExifTool(path, "Software"), kSoftware);
    EXPECT_EQ(fixtures::ExifTool(path, "ModifyDate"), "2024:05:06 07:08:09");
    EXPECT_EQ(fixtures::ExifTool(path, "YCbCrSubSampling"), sampling);
    EXPECT_EQ(fixtures::ExifTool(path, "ImageSize"), "320 240");
    const QStringList allowed = {"IFD0:ImageDescription", "IFD0:Software", "IFD0:ModifyDate"};
    // Exiftool works out its Composite tags from other tags, so they may change along with them. A
    // change in any other tag outside the allowed three fails the test.
    for (const QString& tag : testkit::ChangedTags(before, testkit::TagsBesides(path, {}, true)))
        EXPECT_TRUE(allowed.contains(tag) || tag.startsWith(QLatin1String("Composite:"))) << tag.toStdString();
}

TEST_F(DocumentTest, SaveKeepsADateAlreadyThere)
{
    const QString path = viewerfixtures::CameraJpeg(dir.path());
    // The date goes into the file before the load, so the document meets it as a photo's own date.
    fixtures::ExifToolWrite(path, {QStringLiteral("-ModifyDate=2001:02:03 04:05:06")});
    ASSERT_TRUE(doc.load(path).ok);
    // No time is passed here. A save that stamped the date regardless could not leave the value
    // from 2001 in place.
    ASSERT_TRUE(doc.save(TextsOf(QStringLiteral("x\r\n"), path)).ok);
    EXPECT_EQ(fixtures::ExifTool(path, "ModifyDate"), "2001:02:03 04:05:06");
}

TEST_F(DocumentTest, AFileThatDidNotLoadIsNeverWritten)
{
    const QString good = viewerfixtures::CameraJpeg(dir.path());
    const QString broken = QDir(dir.path()).filePath(QStringLiteral("broken.jpg"));
    fixtures::WriteAll(broken, "not a picture at all");
    // A good photo is loaded first, so the failed load that follows has an earlier picture to fall
    // back on. The save must neither write that picture over the broken file nor go back to the
    // good file: its message names the broken one.
    ASSERT_TRUE(doc.load(good).ok);
    EXPECT_FALSE(doc.load(broken).ok);
    // The texts come from the good photo, so the save is given usable tags and its refusal rests
    // on the failed load alone.
    const Outcome saved = doc.save(TextsOf(QString(), good));
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.contains(broken));
    EXPECT_EQ(fixtures::ReadAll(broken), QByteArray("not a picture at all"));
    // Nor after a picture was put in its place.
    doc.replacePixels(fixtures::Picture(10, 10));
    EXPECT_FALSE(doc.save(TextsOf(QString(), good)).ok);
    EXPECT_EQ(fixtures::ReadAll(broken), QByteArray("not a picture at all"));
}

TEST_F(DocumentTest, AFormatThatCannotBeWrittenBackIsRefusedAndKept)
{
    const QString dicom = viewerfixtures::DicomFile(dir.path());
    const QByteArray original = fixtures::ReadAll(dicom);
    ASSERT_TRUE(doc.load(dicom).ok);
    // Loading and saving are separate abilities: the document shows this format but refuses to
    // write it. The comparison of the whole file afterwards shows that the refusal came before a
    // single byte was changed.
    const Outcome saved = doc.save(TextsOf(QString(), dicom));
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.contains(QLatin1String("cannot be written back")));
    EXPECT_EQ(fixtures::ReadAll(dicom), original);
}

TEST_F(DocumentTest, BmpSavesWithItsFormatAndNoSlots)
{
    const QString bmp = viewerfixtures::PlainBmp(dir.path());
    ASSERT_TRUE(doc.load(bmp).ok);
    // The new picture has a size of its own, so the width of 20 read back from the file proves
    // that the replaced pixels reached the disk.
    doc.replacePixels(fixtures::Picture(20, 10));
    // A description for a format with no place to store it does not make the save fail. The text
    // is dropped, and exiftool finds none in the file.
    ASSERT_TRUE(doc.save(TextsOf(QStringLiteral("ignored\r\n"), bmp)).ok);
    const auto info = platform::imaging::ReadImageInfo(bmp);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->formatCode, fmt::Bmp);
    EXPECT_EQ(info->width, 20);
    EXPECT_EQ(fixtures::ExifTool(bmp, "ImageDescription"), "");
}

TEST_F(DocumentTest, PngKeepsItsTextsAndTakesTheHeldDescription)
{
    const QString png = viewerfixtures::TextPng(dir.path());
    ASSERT_TRUE(doc.load(png).ok);
    ASSERT_TRUE(doc.save(TextsOf(QStringLiteral("Place=Pond\r\n"), png, true)).ok);
    // The title was in the file before and is not typed by the test, so finding it again shows
    // that a new description does not push out the other texts.
    EXPECT_EQ(fixtures::ExifTool(png, "Title"), "Lake");
    EXPECT_EQ(Exact(png, "Description"), "Place=Pond\r\n");
    EXPECT_EQ(fixtures::ExifTool(png, "Software"), kSoftware);
}

TEST_F(DocumentTest, SaveAsWritesTheChosenFormatAndLeavesTheFileName)
{
    const QString path = viewerfixtures::CameraJpeg(dir.path());
    ASSERT_TRUE(doc.load(path).ok);
    const struct
    {
        const char* name;
        int format;
        const char* fileType;
        // The photographer's name goes under a different name in each format: Author among a PNG's
        // texts, Artist among a TIFF's tags. Both must give the "Ann" of the camera photo.
        const char* artistTag;
    } cases[] = {{"copy.png", fmt::Png, "PNG", "Author"}, {"copy.tif", fmt::Tiff, "TIFF", "Artist"}};
    for (const auto& c : cases) {
        platform::imaging::SaveImageChoice choice;
        choice.fileName = QDir(dir.path()).filePath(QLatin1String(c.name));
        choice.formatCode = c.format;
        ASSERT_TRUE(doc.saveAs(choice, TextsOf(QStringLiteral("As=1\r\n"), path)).ok) << c.name;
        EXPECT_EQ(fixtures::ExifTool(choice.fileName, "FileType"), c.fileType);
        EXPECT_EQ(fixtures::ExifTool(choice.fileName, "ImageSize"), "320 240");
        EXPECT_EQ(fixtures::ExifTool(choice.fileName, QLatin1String(c.artistTag)), "Ann") << c.name;
    }
    // After two copies under other names the document still belongs to the photo it was loaded
    // from, so a plain Save would go there and not to the last copy.
    EXPECT_EQ(doc.imageFile(), path);
}

TEST_F(DocumentTest, SaveAsOverAnotherMultiPageTiffAsksFirst)
{
    const QString path = viewerfixtures::CameraJpeg(dir.path());
    const QString pages = viewerfixtures::MultiPageTiff(dir.path(), QStringLiteral("pages.tif"), 3);
    const QString single = viewerfixtures::MultiPageTiff(dir.path(), QStringLiteral("single.tif"), 1);
    ASSERT_TRUE(doc.load(path).ok);
    platform::imaging::SaveImageChoice choice;
    choice.formatCode = fmt::Tiff;
    choice.fileName = pages;
    // Asking writes nothing, so one choice can be varied step by step. Three pages in the target
    // and a single-page save give true; choosing multi-page gives false, and so does a target with
    // only one page.
    EXPECT_TRUE(doc.saveAsDropsPages(choice));
    choice.multiPage = true;
    EXPECT_FALSE(doc.saveAsDropsPages(choice));
    choice.multiPage = false;
    choice.fileName = single;
    EXPECT_FALSE(doc.saveAsDropsPages(choice));
    // Saving over the multi-page file the picture came from keeps its pages.
    ASSERT_TRUE(doc.load(pages).ok);
    // The multi-page choice is still false and the target has three pages, as in the first
    // question. Only the loaded file differs, so that alone turns the answer to false.
    choice.fileName = pages;
    EXPECT_FALSE(doc.saveAsDropsPages(choice));
}

TEST_F(DocumentTest, PrintHandOffCarriesTheDescriptionAsStored)
{
    const QString path = viewerfixtures::CameraJpeg(dir.path());
    ASSERT_TRUE(doc.load(path).ok);
    const QString handOff = QDir(dir.path()).filePath(QStringLiteral("VUzuvudu2Zizar.jpg"));
    // A file already stands under the hand-off's name, so the write has to replace it rather than
    // fail or add to it.
    fixtures::WriteAll(handOff, "an earlier hand-off");
    ASSERT_TRUE(doc.writePrintHandOff(handOff).ok);
    // The name ends in .jpg but the content is a TIFF, so tiffinfo can read it: uncompressed, with
    // three samples of 8 bits for each pixel.
    const QString tiff = fixtures::Run(QStringLiteral("tiffinfo"), {handOff});
    EXPECT_TRUE(tiff.contains(QLatin1String("Bits/Sample: 8"))) << tiff.toStdString();
    EXPECT_TRUE(tiff.contains(QLatin1String("Samples/Pixel: 3")));
    EXPECT_TRUE(tiff.contains(QLatin1String("Compression Scheme: None")));
    EXPECT_TRUE(tiff.contains(QLatin1String("EXIFIFDOffset")));
    // Both line ends are expected, the closing one too, so the text must not be trimmed on its way
    // into the hand-off.
    EXPECT_EQ(Exact(handOff, "ImageDescription"), "Place=Zurich\r\nWho=Ann\r\n");
    EXPECT_EQ(fixtures::ExifTool(handOff, "Make"), "Lumix");
}

TEST_F(DocumentTest, BadFilesFailToLoadWithoutHarm)
{
    const QString good = viewerfixtures::CameraJpeg(dir.path());
    QByteArray truncated = fixtures::ReadAll(good);
    truncated.truncate(truncated.size() / 3);
    // A TIFF under a JPEG's name: it has to load as a TIFF, which it can only do if the content
    // and not the extension decides.
    const QString tiffAsJpg = QDir(dir.path()).filePath(QStringLiteral("really-a-tiff.jpg"));
    QFile::copy(viewerfixtures::MultiPageTiff(dir.path(), QStringLiteral("t.tif"), 1), tiffAsJpg);
    const struct
    {
        const char* name;
        QByteArray bytes;
    } bad[] = {{"zero.jpg", QByteArray()}, {"garbage.png", QByteArray("\x89PNG\r\n\x1a\n garbage", 18)}};
    // One document takes all these loads in turn. Each failure must leave it without a file of its
    // own, so that a later save has nothing to overwrite.
    for (const auto& b : bad) {
        const QString path = QDir(dir.path()).filePath(QLatin1String(b.name));
        fixtures::WriteAll(path, b.bytes);
        EXPECT_FALSE(doc.load(path).ok) << b.name;
        EXPECT_FALSE(doc.belongsToFile());
    }
    const QString cut = QDir(dir.path()).filePath(QStringLiteral("cut.jpg"));
    fixtures::WriteAll(cut, truncated);
    doc.load(cut); // a truncated JPEG may show its top part; it must not crash
    // This load comes after the failures on purpose: the document must still be able to open a
    // sound file.
    ASSERT_TRUE(doc.load(tiffAsJpg).ok);
    EXPECT_TRUE(platform::imaging::IsTiffFormat(doc.imageFormat()));
}

TEST_F(DocumentTest, ACameraPhotoCutShortShowsWhatWasReadAndSaysItIsDamaged)
{
    const QString cut = fixtures::WriteTruncatedCameraJpeg(QDir(dir.path()).filePath(QStringLiteral("cut.jpg")));
    // An empty path means the damaged photo could not be made, and the test stops before it loads
    // nothing.
    ASSERT_FALSE(cut.isEmpty());
    const Outcome loaded = doc.load(cut);
    EXPECT_TRUE(loaded.ok);
    // Here ok and mustTell are both true: there is a picture to show, yet the message has to reach
    // the user. A caller that looks at messages only when ok is false would hide the damage.
    EXPECT_TRUE(loaded.mustTell);
    // The words in brackets are the JPEG library's own warning, passed on inside the document's
    // message.
    EXPECT_TRUE(loaded.message.contains(QStringLiteral("is damaged (Premature end of JPEG file)")))
        << loaded.message.toStdString();
    EXPECT_TRUE(doc.damaged());
    // The picture keeps its full size although the data ended early, so the rows that were not
    // read still have their place in it.
    EXPECT_EQ(doc.image().pixels().size(), QSize(4000, 3000));
    // A whole photo after it is not damaged.
    ASSERT_TRUE(doc.load(viewerfixtures::CameraJpeg(dir.path())).ok);
    EXPECT_FALSE(doc.damaged());
}

TEST_F(DocumentTest, APngOrGifCutShortFailsAndSaysItIsDamaged)
{
    for (const auto& [name, code] : {std::pair{"cut.png", fmt::Png}, std::pair{"cut.gif", fmt::Gif}}) {
        SCOPED_TRACE(name);
        const QString path = QDir(dir.path()).filePath(QLatin1String(name));
        QString error;
        ASSERT_TRUE(platform::imaging::EncodeImageFile(fixtures::Picture(320, 240), path, code, 8, 0, false, &error))
            << error.toStdString();
        const QByteArray bytes = fixtures::ReadAll(path);
        // About the first 60 percent of the file is kept: 1000 bytes become 600. The
        // multiplication has to come first, as 6 / 10 on its own is 0 in whole numbers.
        fixtures::WriteAll(path, bytes.left(bytes.size() * 6 / 10));
        const Outcome loaded = doc.load(path);
        // Unlike a JPEG cut short, these formats give no partial picture: ok is false, and the
        // document does not take the file as its own.
        EXPECT_FALSE(loaded.ok);
        EXPECT_TRUE(loaded.mustTell);
        EXPECT_TRUE(loaded.message.contains(QStringLiteral("the file is damaged"))) << loaded.message.toStdString();
        EXPECT_FALSE(doc.belongsToFile());
    }
}

TEST_F(DocumentTest, SavingADescriptionLeavesTheImageDataAsItWas)
{
    const QString path = viewerfixtures::FullColourExifJpeg(dir.path());
    ASSERT_EQ(viewerfixtures::JpegSampling(path), QStringLiteral("1x1,1x1,1x1"));
    // The compressed picture data is taken out before the load, to be compared byte for byte after
    // the save. Decoding and encoding again would alter it even where the picture looks the same.
    const QByteArray scan = fixtures::JpegScanData(fixtures::ReadAll(path));
    ASSERT_TRUE(doc.load(path).ok);
    // The document's code says 4:2:2 while the file holds 4:4:4. A save that encoded by this code
    // would halve the colour detail across, which is why the sampling is checked again after the
    // save.
    EXPECT_EQ(doc.imageFormat(), fmt::ExifJpeg422) << "the EXIF codes name no 4:4:4";
    EXPECT_FALSE(doc.pictureEdited());
    ASSERT_TRUE(doc.save(TextsOf(QStringLiteral("Place=Lake\r\n"), path)).ok);
    EXPECT_EQ(Exact(path, "ImageDescription"), QStringLiteral("Place=Lake\r\n"));
    EXPECT_EQ(fixtures::ExifTool(path, "Software"), kSoftware);
    EXPECT_EQ(fixtures::JpegScanData(fixtures::ReadAll(path)), scan);
    // The sampling is read twice, from the JPEG data and from the tag, because the two are stored
    // apart and could come to disagree.
    EXPECT_EQ(viewerfixtures::JpegSampling(path), QStringLiteral("1x1,1x1,1x1"));
    EXPECT_EQ(fixtures::ExifTool(path, "YCbCrSubSampling", true), QStringLiteral("1 1"));
}

TEST_F(DocumentTest, AnEditedPictureIsSavedWithTheFilesSamplingWhenFinerAndTheUsersQuality)
{
    const struct
    {
        QString path;
        // What the file must have after the edited save, which is what it had before. The first
        // photo's full colour is finer than its format code can express, so the file's own
        // sampling has to win there.
        const char* sampling;
    } cases[] = {{viewerfixtures::FullColourExifJpeg(dir.path()), "1x1,1x1,1x1"},
                 {viewerfixtures::CameraJpeg(dir.path()), "2x2,1x1,1x1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_TRUE(doc.load(c.path).ok);
        const QByteArray scan = fixtures::JpegScanData(fixtures::ReadAll(c.path));
        // Mirroring keeps the size and the colours and only moves pixels, so the edit shows in the
        // compressed data and nowhere else.
        doc.replacePixels(doc.image().pixels().mirrored(true, false));
        EXPECT_TRUE(doc.pictureEdited());
        ASSERT_TRUE(doc.save(TextsOf(QStringLiteral("Edited=yes"), c.path)).ok);
        EXPECT_NE(fixtures::JpegScanData(fixtures::ReadAll(c.path)), scan) << "the edit was written";
        EXPECT_EQ(viewerfixtures::JpegSampling(c.path), QLatin1String(c.sampling));
        // ImageMagick estimates the quality from the quantization tables in the file. The document
        // counts in the kit's factor, a different scale, so the factor is converted before the two
        // are compared.
        EXPECT_EQ(fixtures::Run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%Q"), c.path}),
                  QString::number(platform::imaging::JpegQualityFromKitFactor(doc.saveQuality())));
        EXPECT_EQ(Exact(c.path, "ImageDescription"), QStringLiteral("Edited=yes"));
    }
}

// A valid 64 x 48 photo followed by 20 GB of zeros (sparse: it takes no room on the disk)
// is refused before it is read, with a word naming the file.
TEST_F(DocumentTest, AFileFarLargerThanAnyPictureIsRefusedWithAMessage)
{
    const QString padded = viewerfixtures::CameraJpeg(dir.path(), QStringLiteral("padded.jpg"), 64, 48);
    // 20 shifted left by 30 is 21,474,836,480 bytes. The shift has to be made in 64 bits, as the
    // result does not fit in an int.
    ASSERT_TRUE(QFile(padded).resize(qint64(20) << 30));
    const Outcome loaded = doc.load(padded);
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.mustTell);
    EXPECT_TRUE(loaded.message.contains(padded)) << loaded.message.toStdString();
    EXPECT_TRUE(loaded.message.contains(QStringLiteral("too large"))) << loaded.message.toStdString();
    EXPECT_FALSE(doc.belongsToFile());
}

TEST_F(DocumentTest, AHostileSizeIsRefusedWithAMessage)
{
    // A PNG header claiming 40000 x 40000 pixels, with no pixel data behind it.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x9c\x40\0\0\x9c\x40\x08\x02\0\0\0", 29);
    // The 29 bytes so far are the signature, then the length, name and content of the header
    // chunk; 0x9c40 is 40000. Their count is given because the zeros among them would end a C
    // string. These four zeros fill the checksum's place.
    png += QByteArray(4, '\0');
    const QString path = QDir(dir.path()).filePath(QStringLiteral("huge.png"));
    fixtures::WriteAll(path, png);
    // The check is also asked directly: an empty text would mean the size is acceptable. The load
    // below must then come to the same refusal.
    EXPECT_FALSE(PixelLimitRefusal(path).isEmpty());
    const Outcome loaded = doc.load(path);
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.mustTell);
    EXPECT_TRUE(loaded.message.contains(QLatin1String("40")));
}

// A colour JPEG is held in the format the view scales as it is: shown reduced, it takes no
// whole copy of the picture (Qt converts RGB888 to RGB32 first, a third more than the picture).
TEST_F(DocumentTest, AHeldColourJpegIsReducedForTheViewWithoutAWholeCopy)
{
    const QString path = viewerfixtures::CameraJpeg(dir.path(), QStringLiteral("large.jpg"), 3000, 2000);
    ASSERT_TRUE(doc.load(path).ok);
    const QImage& held = doc.image().pixels();
    QImage shown;
    // The load stays outside the measured call, so only the memory taken by the reduction counts.
    // The result is kept in a variable outside too, so its size can be checked.
    const qint64 grew
        = testkit::PeakGrowthMegabytes([&] { shown = platform::imaging::ImageView::reduced(held, QSize(900, 600)); });
    // A negative figure means the measurement itself was not possible. It has to be ruled out
    // first, since it would pass the "less than 8" below.
    ASSERT_GE(grew, 0) << "the kernel's peak memory cannot be reset here";
    EXPECT_EQ(shown.size(), QSize(900, 600));
    // The reduced picture needs about 2 MB (900 x 600 x 4 bytes), while a whole copy in RGB32
    // needs 3000 x 2000 x 4 bytes, about 23 MB. The limit of 8 lies clearly between the two.
    EXPECT_LT(grew, 8) << "megabytes taken to reduce a 6-MP photo (a copy in RGB32 is 23)";
}

// ... and it is the file's picture all the same: the depth, the pixels, every save and
// every save after an edit are those of a plain load of the file, byte for byte.
TEST_F(DocumentTest, AHeldColourJpegSavesAsAPlainLoadOfItDoes)
{
    const QString path = viewerfixtures::CameraJpeg(dir.path(), QStringLiteral("camera.jpg"), 640, 480);
    ASSERT_TRUE(doc.load(path).ok);
    // The reference: the same file loaded straight into an Image, without the document's way of
    // holding it.
    platform::imaging::Image plain;
    ASSERT_TRUE(plain.load(path));
    EXPECT_EQ(plain.pixels().format(), QImage::Format_RGB888);
    // The depth reported is the file's 24 bits, whatever format the pixels are held in. Saves and
    // commands that go by the depth would otherwise treat the photo as another kind of picture.
    EXPECT_EQ(doc.image().bitsPerPixel(), 24);
    EXPECT_EQ(doc.image().formatCode(), plain.formatCode());
    // The held pixels are converted first because QImage counts pictures in different formats as
    // unequal even when their colours agree.
    EXPECT_EQ(doc.image().pixels().convertToFormat(QImage::Format_RGB888), plain.pixels());
    // Each pair asks for a format and a depth. Those with 8 bits or 1 bit matter most, because
    // reducing the colours could come out differently for another pixel format. With the four
    // edits below this makes 52 comparisons.
    const struct
    {
        int formatCode;
        int bits;
    } saves[] = {
        {fmt::ExifJpeg411, 24},
        {fmt::ExifJpeg411, 8},
        {fmt::Png, 24},
        {fmt::Png, 8},
        {fmt::Bmp, 24},
        {fmt::Bmp, 1},
        {fmt::Gif, 8},
        {fmt::TiffLzwRgb, 24},
        {fmt::TiffJpeg422, 24},
        {fmt::PpmBinary, 24},
        {fmt::PgmBinary, 8},
        {fmt::PbmBinary, 1},
        {kHandOffFormat, kHandOffBits},
    };
    const struct
    {
        const char* name;
        // A plain function pointer takes both the operations' addresses and the lambda, which
        // converts to one because it captures nothing.
        QImage (*apply)(const QImage&);
    } edits[] = {
        {"as loaded", [](const QImage& image) { return image; }},
        {"inverted", platform::imaging::operations::Invert},
        {"flipped", platform::imaging::operations::Flip},
        {"grey", platform::imaging::operations::Grayscale},
    };
    for (const auto& e : edits) {
        // Both pictures are copied afresh for each edit, so the edits do not pile up and the
        // document's own picture stays as loaded.
        platform::imaging::Image held = doc.image(), reference = plain;
        held.setPixels(e.apply(held.pixels()));
        reference.setPixels(e.apply(reference.pixels()));
        EXPECT_EQ(held.bitsPerPixel(), reference.bitsPerPixel()) << e.name;
        for (const auto& s : saves) {
            SCOPED_TRACE(
                QStringLiteral("%1, format %2 at %3 bits").arg(e.name).arg(s.formatCode).arg(s.bits).toStdString());
            // The names carry no extension and are used again for every format, so the code passed
            // to save has to decide what is written.
            const QString ours = QDir(dir.path()).filePath(QStringLiteral("held"));
            const QString theirs = QDir(dir.path()).filePath(QStringLiteral("plain"));
            // Both saves must succeed before the files are compared. After a failed one, the
            // comparison would read what the previous round left there.
            ASSERT_TRUE(held.save(ours, s.formatCode, s.bits, 10)) << held.lastError().toStdString();
            ASSERT_TRUE(reference.save(theirs, s.formatCode, s.bits, 10)) << reference.lastError().toStdString();
            EXPECT_EQ(fixtures::ReadAll(ours), fixtures::ReadAll(theirs));
        }
    }
}

} // namespace
