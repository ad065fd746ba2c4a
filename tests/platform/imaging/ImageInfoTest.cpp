/*
 * Checks the facts that the header reader reports about a picture file: format code, depth, size,
 * pages and resolution. A table of recipes writes one file per case, and a parameterized test
 * compares what ReadImageInfo says with the expected values and then with what Image reports after
 * a load. The later tests save and reload pictures to see that depth, colours, file layout and
 * neighbouring pages survive, and they use exiftool or Qt's own readers as a second opinion. Each
 * test works in its own temporary folder, so the order in which they run does not matter.
 */
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/headers/PhotoHeadReader.h"
#include "support/ImagingFixtures.h"

using namespace platform::imaging;

namespace {

// One row of the table: make writes the file at the path it is given, and the last two fields are
// what must be read back from it. They can differ from what was asked of the encoder, as with the
// 4-bit TIFF.
struct InfoCase
{
    const char* name;
    const char* fileName; // names are deliberately misleading in places
    std::function<void(const QString& path)> make;
    int formatCode;
    int bitsPerPixel;
};

// ASSERT returns only from this helper, not from the test that called it. A caller that must not
// go on without the file has to ask HasFatalFailure, as the table test does.
void encode(const QString& path, int code, int bpp, const QImage& image = fixtures::Picture(64, 48))
{
    QString error;
    ASSERT_TRUE(EncodeImageFile(image, path, code, bpp, 20, false, &error)) << error.toStdString();
}

// The Artist tag gives the file an EXIF block, and that changes the expected code: a file encoded
// as Jfif411 is then reported as ExifJpeg411.
void encodeWithExif(const QString& path, int code)
{
    encode(path, code, 24);
    fixtures::ExifToolWrite(path, {QStringLiteral("-Artist=someone")});
}

// Goes through Image::save instead of the bare encoder. The Exif codes in the table that are asked
// for directly, without exiftool, are written this way.
void saveThroughImage(const QString& path, int code, int bpp)
{
    Image image;
    image.setPixels(fixtures::Picture(64, 48));
    ASSERT_TRUE(image.save(path, code, bpp, 20)) << image.lastError().toStdString();
}

// An indexed picture with exactly 16 colours, the most that 4 bits can number, so a 4-bit file can
// hold it without loss.
QImage sixteenColours()
{
    QImage image(32, 16, QImage::Format_Indexed8);
    QList<QRgb> table;
    // Red rises while green falls, so no two entries are alike. Blue wraps at 256: entry 7 gives
    // 280 and is stored as 24.
    for (int i = 0; i < 16; ++i)
        table << qRgb(i * 16, 255 - i * 16, (i * 40) & 0xFF);
    image.setColorTable(table);
    // Diagonal stripes: each row runs through all 16 indexes twice, so the whole palette is in
    // use.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, uint((x + y) % 16));
    return image;
}

const InfoCase kCases[] = {
    {"PlainJpeg444", "a.jpg", [](const QString& p) { encode(p, format::Jfif, 24); }, format::Jfif, 24},
    {"PlainJpeg411", "a.jpg", [](const QString& p) { encode(p, format::Jfif411, 24); }, format::Jfif411, 24},
    {"PlainJpeg422", "a.jpg", [](const QString& p) { encode(p, format::Jfif422, 24); }, format::Jfif422, 24},
    {"GrayJpeg", "a.jpg", [](const QString& p) { encode(p, format::Jfif, 8); }, format::Jfif, 8},
    {"ExifJpeg411", "a.jpg", [](const QString& p) { encodeWithExif(p, format::Jfif411); }, format::ExifJpeg411, 24},
    {"ExifJpeg422", "a.jpg", [](const QString& p) { encodeWithExif(p, format::Jfif422); }, format::ExifJpeg422, 24},
    {"ExifJpegFromSave", "a.jpg", [](const QString& p) { saveThroughImage(p, format::ExifJpeg411, 24); },
     format::ExifJpeg411, 24},
    {"TiffRgb", "a.tif", [](const QString& p) { encode(p, format::Tiff, 24); }, format::Tiff, 24},
    {"ExifTiffRgb", "a.tif", [](const QString& p) { saveThroughImage(p, format::ExifTiffRgb, 24); },
     format::ExifTiffRgb, 24},
    {"ExifTiffYcc", "a.tif", [](const QString& p) { saveThroughImage(p, format::ExifTiffYcc, 24); },
     format::ExifTiffYcc, 24},
    {"TiffLzw", "a.tif", [](const QString& p) { encode(p, format::TiffLzwRgb, 24); }, format::TiffLzwRgb, 24},
    {"TiffPackBits", "a.tif", [](const QString& p) { encode(p, format::TiffPackBitsRgb, 24); }, format::TiffPackBitsRgb,
     24},
    {"TiffBilevelG4", "a.tif", [](const QString& p) { encode(p, format::TiffCcittG4, 1); }, format::TiffCcittG4, 1},
    {"TiffJpeg411", "a.tif", [](const QString& p) { encode(p, format::TiffJpeg411, 24); }, format::TiffJpeg411, 24},
    {"TiffJpeg422", "a.tif", [](const QString& p) { encode(p, format::TiffJpeg422, 24); }, format::TiffJpeg422, 24},
    {"TiffJpeg444", "a.tif", [](const QString& p) { encode(p, format::TiffJpeg444, 24); }, format::TiffJpeg444, 24},
    {"TiffCmyk", "a.tif", [](const QString& p) { encode(p, format::TiffCmyk, 32); }, format::TiffCmyk, 32},
    {"TiffPalette", "a.tif", [](const QString& p) { encode(p, format::Tiff, 8); }, format::Tiff, 8},
    {"TiffFourBitPalette", "a.tif", [](const QString& p) { encode(p, format::TiffLzwRgb, 4, sixteenColours()); },
     format::Tiff, 4},
    {"BigTiff", "a.tif",
     [](const QString& p) {
         // The source lies beside the result under a longer name, so that vips does not read and
         // write the same file.
         const QString plain = p + QStringLiteral(".plain.tif");
         encode(plain, format::TiffLzwRgb, 24);
         int code = -1;
         fixtures::Run(QStringLiteral("vips"), {QStringLiteral("tiffsave"), plain, p, QStringLiteral("--bigtiff")},
                       &code);
         ASSERT_EQ(code, 0);
         // II+ marks a BigTIFF where a classic TIFF has II*. Without this check the case could
         // pass on an ordinary TIFF and test nothing new.
         ASSERT_EQ(fixtures::ReadAll(p).left(4), QByteArray("II+\0", 4));
     },
     format::Tiff, 24},
    {"PngRgb", "a.png", [](const QString& p) { encode(p, format::Png, 24); }, format::Png, 24},
    {"PngFourBit", "a.png", [](const QString& p) { encode(p, format::Png, 4, sixteenColours()); }, format::Png, 4},
    {"PngOneBit", "a.png", [](const QString& p) { encode(p, format::Png, 1); }, format::Png, 1},
    {"Gif", "a.gif", [](const QString& p) { encode(p, format::Gif, 4); }, format::Gif, 4},
    {"Bmp", "a.bmp", [](const QString& p) { encode(p, format::Bmp, 24); }, format::Bmp, 24},
    {"PbmAscii", "a.pbm", [](const QString& p) { fixtures::WriteAll(p, "P1\n2 2\n0 1\n1 0\n"); }, format::PbmAscii, 1},
    {"PgmAscii", "a.pgm", [](const QString& p) { fixtures::WriteAll(p, "P2\n2 2\n255\n0 50\n100 255\n"); },
     format::PgmAscii, 8},
    {"PpmAscii", "a.ppm", [](const QString& p) { fixtures::WriteAll(p, "P3\n1 2\n255\n255 0 0\n0 0 255\n"); },
     format::PpmAscii, 24},
    {"PbmBinary", "a.pbm", [](const QString& p) { fixtures::WriteAll(p, QByteArray("P4\n8 2\n\x0F\xF0", 10)); },
     format::PbmBinary, 1},
    {"PgmBinary", "a.pgm", [](const QString& p) { fixtures::WriteAll(p, QByteArray("P5\n2 1\n255\n\x10\x80", 13)); },
     format::PgmBinary, 8},
    {"PpmBinary", "a.ppm",
     [](const QString& p) { fixtures::WriteAll(p, QByteArray("P6\n1 1\n255\n\xFF\x00\x00", 14)); }, format::PpmBinary,
     24},
    {"PngNamedJpg", "really-a-png.jpg", [](const QString& p) { encode(p, format::Png, 24); }, format::Png, 24},
    {"JpegNamedTif", "really-a-jpeg.tif", [](const QString& p) { encode(p, format::Jfif, 24); }, format::Jfif, 24},
    {"DicomFromJpeg", "scan.dic",
     [](const QString& p) {
         // The JPEG is a second file in the folder; the test looks only at the path it passed in.
         const QString jpeg = p + QStringLiteral(".jpg");
         encode(jpeg, format::Jfif, 24);
         int code = -1;
         fixtures::Run(QStringLiteral("img2dcm"), {jpeg, p}, &code);
         ASSERT_EQ(code, 0);
     },
     format::DicomColorJpeg, 24},
};

class ImageInfoTable : public ::testing::TestWithParam<InfoCase>
{
};

// The file's name plays no part in the expectation: a PNG named .jpg must be reported as PNG.
TEST_P(ImageInfoTable, ReportsFormatCodeAndTrueDepthFromContent)
{
    QTemporaryDir dir;
    const InfoCase& c = GetParam();
    const QString path = dir.filePath(QString::fromLatin1(c.fileName));
    c.make(path);
    // A failed ASSERT inside make has only left make. Without this return, a missing file would
    // cause a string of misleading failures below.
    if (::testing::Test::HasFatalFailure())
        return;
    const auto info = ReadImageInfo(path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->formatCode, c.formatCode);
    EXPECT_EQ(info->bitsPerPixel, c.bitsPerPixel);
    EXPECT_GT(info->width, 0);
    EXPECT_EQ(info->pageCount, 1);
    EXPECT_EQ(info->fileSize, QFileInfo(path).size());
    // The held image reports the same facts after a load.
    Image image;
    // Reads the file a second time, now with its pixels, so a header reader and a decoder that
    // disagree show up here.
    ASSERT_TRUE(image.load(path)) << image.lastError().toStdString();
    EXPECT_EQ(image.formatCode(), c.formatCode);
    EXPECT_EQ(image.bitsPerPixel(), c.bitsPerPixel);
    EXPECT_EQ(image.width(), info->width);
    EXPECT_EQ(image.height(), info->height);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Formats, ImageInfoTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageInfo, DepthAgreesWithExiftool)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("four.png");
    encode(png, format::Png, 4, sixteenColours());
    // Exiftool is the independent judge: a writer and a reader with the same mistake would agree
    // with each other.
    EXPECT_EQ(fixtures::ExifTool(png, "BitDepth"), "4");
    const QString tif = dir.filePath("bilevel.tif");
    encode(tif, format::TiffCcittG4, 1);
    EXPECT_EQ(fixtures::ExifTool(tif, "BitsPerSample"), "1");
    // The answer is compared as TIFF's own number, where compression 4 is CCITT Group 4. In the
    // same way, photometric interpretation 3 below means a colour palette.
    EXPECT_EQ(fixtures::ExifTool(tif, "Compression", true), "4");
    // A 16-colour TIFF keeps its 4 bits and its colours.
    const QString four = dir.filePath("four.tif");
    encode(four, format::Tiff, 4, sixteenColours());
    EXPECT_EQ(fixtures::ExifTool(four, "BitsPerSample"), "4");
    EXPECT_EQ(fixtures::ExifTool(four, "PhotometricInterpretation", true), "3");
    Image image;
    ASSERT_TRUE(image.load(four));
    // Compared as RGB32, since the loaded picture need not have the same pixel format or palette
    // order as the source.
    EXPECT_EQ(image.pixels().convertToFormat(QImage::Format_RGB32),
              sixteenColours().convertToFormat(QImage::Format_RGB32));
}

TEST(ImageInfo, ColourPicturesSavedWithSmallPalettesKeepTheirColour)
{
    QTemporaryDir dir;
    // Four plain squares of 16 x 16 pixels: red at the top left, blue at the top right, green at
    // the bottom left and near white at the bottom right.
    QImage quarters(32, 32, QImage::Format_RGB888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            quarters.setPixelColor(x, y,
                                   x < 16 ? (y < 16 ? QColor(230, 20, 20) : QColor(20, 200, 30))
                                          : (y < 16 ? QColor(20, 40, 220) : QColor(250, 250, 250)));
    // Enough colours that no palette of 16 takes them all.
    QImage busy = fixtures::Picture(64, 64);
    // One pure red pixel makes sure that there is colour to lose.
    busy.setPixelColor(0, 0, Qt::red);
    for (const char* name : {"four.png", "four.gif"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        const bool png = QString::fromLatin1(name).endsWith(".png");
        Image image;
        image.setPixels(busy);
        ASSERT_TRUE(image.save(path, png ? format::Png : format::Gif, 4, 2)) << image.lastError().toStdString();
        if (png) {
            EXPECT_EQ(fixtures::ExifTool(path, "BitDepth"), "4");
            // Colour type 3 is a palette; a PNG that had been reduced to grey would report 0.
            EXPECT_EQ(fixtures::ExifTool(path, "ColorType", true), "3");
        }
        const QImage back(path);
        ASSERT_FALSE(back.isNull());
        // Looks for the first pixel whose red, green and blue are not all equal. One is enough,
        // and both loops stop there.
        bool coloured = false;
        for (int y = 0; y < back.height() && !coloured; ++y)
            for (int x = 0; x < back.width() && !coloured; ++x)
                coloured = qRed(back.pixel(x, y)) != qGreen(back.pixel(x, y))
                    || qGreen(back.pixel(x, y)) != qBlue(back.pixel(x, y));
        EXPECT_TRUE(coloured) << "a colour picture came out grey";
        // Four plain colours fit any 16-colour palette exactly.
        ASSERT_TRUE(image.load(path));
        // New pixels go into an image that was just loaded from the 4-bit file, and the save goes
        // over that same file.
        image.setPixels(quarters);
        ASSERT_TRUE(image.save(path, png ? format::Png : format::Gif, 4, 2)) << image.lastError().toStdString();
        const QImage plain(path);
        // (4, 4) lies in the red square and (20, 20) in the near white one. The match must be
        // exact, so neither dithering nor a palette of nearby colours would pass.
        EXPECT_EQ(plain.pixelColor(4, 4), QColor(230, 20, 20));
        EXPECT_EQ(plain.pixelColor(20, 20), QColor(250, 250, 250));
    }
}

// A file loaded as a portable map saves back in its own layout (the viewer's Save).
TEST(ImageInfo, PortableMapsSaveInTheirOwnLayout)
{
    QTemporaryDir dir;
    const struct
    {
        int code;
        const char* magic;
        int bpp;
        // The format in which the saved and the expected picture are compared, as Qt may load
        // either of them in another one.
        QImage::Format compareAs;
    } cases[] = {
        {format::PbmAscii, "P1", 1, QImage::Format_Mono},       {format::PbmBinary, "P4", 1, QImage::Format_Mono},
        {format::PgmAscii, "P2", 8, QImage::Format_Grayscale8}, {format::PgmBinary, "P5", 8, QImage::Format_Grayscale8},
        {format::PpmAscii, "P3", 24, QImage::Format_RGB888},    {format::PpmBinary, "P6", 24, QImage::Format_RGB888},
    };
    // 41 pixels at one bit each fill 5 bytes and one bit of a sixth, so a writer that forgets the
    // padding at the end of a row shifts all rows after the first.
    QImage picture = fixtures::Picture(41, 7); // an odd width: packed bits end mid-byte
    // The first and the last pixel are set to the two extremes, so their one-bit value does not
    // hang on a threshold.
    picture.setPixelColor(0, 0, Qt::black);
    picture.setPixelColor(40, 6, Qt::white);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.magic);
        // All six files share the ending .pnm, so only the content can tell the layouts apart.
        const QString path = dir.filePath(QStringLiteral("map%1.pnm").arg(c.code));
        Image image;
        image.setPixels(picture);
        ASSERT_TRUE(image.save(path, c.code, c.bpp, 20)) << image.lastError().toStdString();
        // The two characters at the start name the layout: P1 to P3 are text, P4 to P6 binary.
        EXPECT_EQ(fixtures::ReadAll(path).left(2), QByteArray(c.magic));
        const auto info = ReadImageInfo(path);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->formatCode, c.code);
        EXPECT_EQ(info->bitsPerPixel, c.bpp);
        const QImage back(path); // Qt's own reader is the reference
        ASSERT_EQ(back.size(), picture.size());
        // At one bit only the two known corners are compared; how the colours between them turn to
        // black or white is not fixed here. Together they still catch inverted bits and rows out
        // of step.
        if (c.bpp == 1) {
            EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::black));
            EXPECT_EQ(back.pixelColor(40, 6), QColor(Qt::white));
        } else {
            // For the grey maps Qt's own conversion gives the expected values; the colour maps
            // must return the picture unchanged.
            const QImage expected = c.bpp == 8 ? picture.convertToFormat(QImage::Format_Grayscale8) : picture;
            EXPECT_EQ(back.convertToFormat(c.compareAs), expected.convertToFormat(c.compareAs));
        }
        // And it loads again with the same code, ready for the next save.
        ASSERT_TRUE(image.load(path));
        EXPECT_EQ(image.formatCode(), c.code);
    }
}

TEST(ImageInfo, ImagesBeyondQtsDefaultLimitsLoad)
{
    QTemporaryDir dir;
    struct Big
    {
        const char* name;
        int code;
        QSize size;
    };
    // Wider than 32767 pixels, and (the last) more than Qt's 256 MB default allocation
    // once decoded to 32 bits a pixel.
    const Big cases[] = {{"wide.jpg", format::Jfif, {40000, 16}},
                         {"wide.png", format::Png, {33000, 20}},
                         {"wide.tif", format::Tiff, {36000, 8}},
                         {"huge.png", format::Png, {8200, 8200}}};
    for (const Big& big : cases) {
        SCOPED_TRACE(big.name);
        const QString path = dir.filePath(big.name);
        // Three bytes a pixel keep the source of the largest case at about 202 million bytes,
        // below that limit.
        QImage pixels(big.size, QImage::Format_RGB888);
        pixels.fill(Qt::darkCyan);
        QString error;
        ASSERT_TRUE(EncodeImageFile(pixels, path, big.code, 24, 1, false, &error)) << error.toStdString();
        const auto info = ReadImageInfo(path);
        ASSERT_TRUE(info.has_value());
        // The size is checked on the header first and on the decoded picture after it, as either
        // could meet a limit of its own.
        EXPECT_EQ(QSize(info->width, info->height), big.size);
        Image image;
        ASSERT_TRUE(image.load(path)) << image.lastError().toStdString();
        EXPECT_EQ(QSize(image.width(), image.height()), big.size);
    }
}

TEST(ImageInfo, ResolutionAndMemorySize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dpi.jpg");
    encodeWithExif(path, format::Jfif);
    // The two resolutions differ so that a reader that swaps them, or uses one for both, is
    // caught.
    fixtures::ExifToolWrite(path, {"-XResolution=300", "-YResolution=150", "-ResolutionUnit=inches"});
    const auto info = ReadImageInfo(path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->xResolution, 300);
    EXPECT_EQ(info->yResolution, 150);
    // Filled in by hand, with no file behind it: 640 x 480 pixels at 3 bytes each are 921600
    // bytes.
    ImageInfo vga;
    vga.width = 640;
    vga.height = 480;
    vga.bitsPerPixel = 24;
    EXPECT_EQ(vga.memorySize(), 921600);
}

TEST(ImageInfo, MultiPageTiffCountsAndLoadsPages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pages.tif");
    Image first;
    first.setPixels(fixtures::Picture(40, 30));
    ASSERT_TRUE(first.save(path, format::Tiff, 24, 0));
    Image second;
    second.setPixels(fixtures::Picture(20, 10));
    // The last argument adds a page to the file; without it the second save would take the place
    // of the first.
    ASSERT_TRUE(second.save(path, format::Tiff, 24, 0, true));
    const auto info = ReadImageInfo(path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pageCount, 2);
    Image page;
    // The last argument is the page, counted from 0. Page 1 is known by its width of 20, and page
    // 2 is one past the end and must fail.
    ASSERT_TRUE(page.load(path, 0, 1));
    EXPECT_EQ(page.width(), 20);
    EXPECT_FALSE(page.load(path, 0, 2));
}

// Edits the page in the middle, so that a mistake with the page before it or the one after it
// would show.
TEST(ImageInfo, SavingOverAMultiPageTiffKeepsTheOtherPages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pages.tif");
    const QSize sizes[] = {{40, 30}, {20, 10}, {16, 16}};
    // The first round creates the file and the next two append to it. The third page is one-bit
    // Group 4 while the others are LZW colour, so writing it again in its neighbours' format would
    // be noticed.
    for (int p = 0; p < 3; ++p) {
        Image page;
        page.setPixels(fixtures::Picture(sizes[p].width(), sizes[p].height()));
        ASSERT_TRUE(page.save(path, p == 2 ? format::TiffCcittG4 : format::TiffLzwRgb, p == 2 ? 1 : 24, 0, p > 0));
    }
    // The neighbours are decoded before the edit, to serve as the reference afterwards.
    Image first, third;
    ASSERT_TRUE(first.load(path, 0, 0));
    ASSERT_TRUE(third.load(path, 0, 2));
    Image middle;
    ASSERT_TRUE(middle.load(path, 0, 1));
    middle.setPixels(fixtures::Picture(50, 5));
    middle.setComment(3, "edited page");
    // No page number is passed: the image was loaded from page 1 of this path, and the save must
    // put that page back in its place. The new picture has another size, so the page cannot simply
    // be overwritten where it lies.
    ASSERT_TRUE(middle.save(path, format::TiffLzwRgb, 24, 0)) << middle.lastError().toStdString();
    const auto info = ReadImageInfo(path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pageCount, 3);
    Image check;
    ASSERT_TRUE(check.load(path, 0, 0));
    EXPECT_EQ(check.pixels(), first.pixels());
    ASSERT_TRUE(check.load(path, 0, 1));
    // The new size shows that the edit landed on page 1, and the comparisons around it show that
    // the other two kept their pixels.
    EXPECT_EQ(QSize(check.width(), check.height()), QSize(50, 5));
    ASSERT_TRUE(check.load(path, 0, 2));
    EXPECT_EQ(check.pixels(), third.pixels());
    EXPECT_EQ(check.bitsPerPixel(), 1);
    // The comment was set while page 1 was held, but it is expected in IFD0, the file's first
    // directory.
    EXPECT_EQ(fixtures::ExifTool(path, "IFD0:ImageDescription"), "edited page");
    // IFD2 is the third page; compression 4 shows that it is still Group 4.
    EXPECT_EQ(fixtures::ExifTool(path, "IFD2:Compression", true), "4");
}

TEST(ImageInfo, UnreadableFilesGiveNothing)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.jpg");
    fixtures::WriteAll(empty, {});
    const QString text = dir.filePath("notes.png");
    fixtures::WriteAll(text, "just some text, not a picture\n");
    // Three ways to have no picture: a file without a byte, text behind a picture's name, and no
    // file at all.
    EXPECT_FALSE(ReadImageInfo(empty).has_value());
    EXPECT_FALSE(ReadImageInfo(text).has_value());
    EXPECT_FALSE(ReadImageInfo(dir.filePath("missing.jpg")).has_value());
}

// A BMP's height is signed: negative for rows stored top down. The lowest 32-bit value has
// no positive counterpart and is refused, by the header reader and the head reader alike.
TEST(ImageInfo, BmpHeightsAreReadWithoutTheirSign)
{
    struct HeightCase
    {
        qint32 stored;
        int height; // 0: the header is refused
    };
    // The encoded picture has 48 rows, so 48 is its ordinary header and -48 the same one marked as
    // top down. The third value would have to become 2147483648, one more than a signed 32-bit
    // number can hold.
    const HeightCase cases[] = {{48, 48}, {-48, 48}, {std::numeric_limits<qint32>::min(), 0}};
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.bmp");
    // One reader serves all rounds on the same path, so an answer kept from an earlier round would
    // show in the third, where the file must become unreadable.
    PhotoHeadReader heads;
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written anew in each round, so that only the height differs from a valid file.
        encode(path, format::Bmp, 24);
        QByteArray bytes = fixtures::ReadAll(path);
        // The height takes bytes 22 to 25: 14 bytes of file header, then 4 each for the header
        // size and the width. It goes in low byte first, so -48 is stored as D0 FF FF FF.
        for (int i = 0; i < 4; ++i)
            bytes[22 + i] = char(quint32(c.stored) >> (8 * i));
        fixtures::WriteAll(path, bytes);
        const auto info = ReadImageInfo(path);
        // A refused header counts as height 0, which lets one comparison cover both outcomes.
        EXPECT_EQ(info ? info->height : 0, c.height);
        EXPECT_EQ(heads.readText(path, 3).readable, c.height > 0);
    }
}

} // namespace
