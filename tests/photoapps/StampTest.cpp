// The stamp run on real files: where the marks land, what the output carries, what is
// never overwritten, bad input, another locale, and the stored settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PhotoappsFixtures.h"
#include "photoapps/stamp/MoonIcons.h"
#include "photoapps/stamp/StampJob.h"
#include "photoapps/stamp/StampSettings.h"
#include "photoapps/stamp/frmApplicationAddDateStamp.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "support/CommaLocale.h"
#include "support/DamagedPhotos.h"

using namespace photoapps::stamp;

namespace {

// The size of each photo writePhoto makes; the areas searched for marks are worked out from it.
constexpr int W = 640, H = 480;

// Writes a flat mid-grey photo, on which a drawn mark stands out as a difference from the source.
// Slot 3 takes the description and slot 22 the date taken; an empty text leaves its slot unset. A
// failed save is recorded as a test failure, yet the path is still returned.
QString writePhoto(const QString& path, int formatCode, const QString& description, const QString& dateTaken)
{
    platform::imaging::Image image;
    QImage grey(W, H, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    image.setPixels(grey, 24);
    if (!description.isEmpty())
        image.setComment(3, description);
    if (!dateTaken.isEmpty())
        image.setComment(22, dateTaken);
    EXPECT_TRUE(image.save(path, formatCode, 24, 2)) << image.lastError().toStdString();
    return path;
}

// Converting to one pixel format lets changedBox compare photos loaded from different file types.
QImage pixelsOf(const QString& path)
{
    platform::imaging::Image image;
    EXPECT_TRUE(image.load(path)) << path.toStdString();
    return image.pixels().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the pixels that differ between a and b inside area.
QRect changedBox(const QImage& a, const QImage& b, const QRect& area, int tolerance = 0)
{
    // Starts null, and uniting a null rectangle with a pixel gives that pixel, so the box is still
    // empty at the end if nothing differs. A difference must exceed the tolerance: at 6, a channel
    // off by 6 is ignored and one off by 7 counts.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// Turns on all three marks, with date and position taken from the photo itself. Red cannot be
// mistaken for the grey ground, and overwrite keeps its default, which is on.
StampChoices allMarks(const QString& outputFolder)
{
    StampChoices choices;
    choices.dateOption = 0;
    choices.gpsOption = 0;
    choices.moon = true;
    choices.font.colour = QColor(255, 0, 0);
    choices.outputFolder = outputFolder;
    return choices;
}

QString exifDump(const QString& path)
{
    // -a keeps repeated tags and -G1 names each tag's group, so the dumps of source and output can
    // be compared as plain text. -s prints tag names instead of descriptions, which the search for
    // DateTimeOriginal in the JPEG test needs.
    return RunTool(QStringLiteral("exiftool"),
                   {QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-s"), QStringLiteral("-EXIF:all"),
                    QStringLiteral("-PNG:all"), QStringLiteral("-x"), QStringLiteral("PNG:ImageHeight"), path});
}

class StampRun : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it. The closing slash is needed because tests
    // append file names directly.
    QString out = dir.path() + QStringLiteral("/out/");
    // The position text for comment slot 3, one value to a line; the GPS mark is drawn from it.
    const QString keywords = QStringLiteral("Lat=40.44162\r\nLong=-80.01096\r\n");
    void SetUp() override { QDir().mkpath(out); }
};

TEST_F(StampRun, ThreeMarksLandInTheirBoxesAndTheMetadataIsCarried)
{
    // PNG is lossless, so the comparison below can use a tolerance of 0 and count each changed
    // pixel as part of a mark.
    const QString png = writePhoto(dir.filePath("grey.png"), platform::imaging::format::Png, keywords,
                                   QStringLiteral("2004:03:05 14:07:09"));
    const StampJob job(allMarks(out), QLocale::c());
    const photoapps::BatchReport report = job.run({png});
    ASSERT_EQ(report.processed, 1) << report.reasons.join(';').toStdString();

    const QImage before = pixelsOf(png), after = pixelsOf(out + "grey.png");
    const QRect all = changedBox(before, after, before.rect());
    // The width is split without overlap: columns 0 to 319 for the position, 320 to 599 for the
    // date and 600 to 639 for the moon. A text running over its border would be counted in the
    // neighbouring box and break that box's limits.
    const QRect gps = changedBox(before, after, QRect(0, 0, W / 2, H));
    const QRect date = changedBox(before, after, QRect(W / 2, 0, W / 2 - 40, H));
    const QRect moon = changedBox(before, after, QRect(W - 40, 0, 40, H));
    EXPECT_GE(gps.left(), 10);
    EXPECT_LT(gps.bottom(), H - 10);
    EXPECT_GT(gps.width(), 100) << "LAT=... LONG=... is drawn";
    // The date must end before column 590, which leaves a gap of at least 10 columns before the
    // moon's box at 600.
    EXPECT_LT(date.right(), W - 50);
    EXPECT_LT(date.bottom(), H - 10);
    EXPECT_GT(date.width(), 100);
    // The icon's box runs from (600, 435) to (631, 466). The test asks only that the changes lie
    // inside it, since the black parts of the icon need not alter the photo.
    EXPECT_TRUE(QRect(W - 40, H - 45, 32, 32).contains(moon)) << "moon at " << moon.x() << "," << moon.y();
    EXPECT_FALSE(moon.isEmpty());
    EXPECT_EQ(all, gps | date | moon);
    // Full-coverage text pixels are the chosen colour; the moon only brightens the photo.
    bool red = false;
    for (int y = gps.top(); y <= gps.bottom(); ++y)
        for (int x = gps.left(); x <= gps.right(); ++x)
            red |= after.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
    for (int y = moon.top(); y <= moon.bottom(); ++y)
        for (int x = moon.left(); x <= moon.right(); ++x)
            EXPECT_GE(qRed(after.pixel(x, y)), 128);
    EXPECT_EQ(exifDump(png), exifDump(out + "grey.png"));
}

TEST_F(StampRun, JpegKeepsItsFormatDepthAndExifTags)
{
    const QString jpg = writePhoto(dir.filePath("grey.jpg"), platform::imaging::format::ExifJpeg422, keywords,
                                   QStringLiteral("2004:03:05 14:07:09"));
    ASSERT_EQ(StampJob(allMarks(out), QLocale::c()).run({jpg}).processed, 1);
    platform::imaging::Image source, stamped;
    ASSERT_TRUE(source.load(jpg));
    ASSERT_TRUE(stamped.load(out + "grey.jpg"));
    EXPECT_EQ(stamped.formatCode(), source.formatCode());
    EXPECT_EQ(stamped.bitsPerPixel(), source.bitsPerPixel());
    const QString tags = exifDump(out + "grey.jpg");
    // exiftool pads the tag name to 32 columns before the colon, so the spaces in this text are
    // part of the match.
    EXPECT_TRUE(tags.contains("DateTimeOriginal                : 2004:03:05 14:07:09")) << tags.toStdString();
    EXPECT_EQ(tags, exifDump(jpg));
    // JPEG noise aside, the photo away from the marks is the photo.
    EXPECT_TRUE(changedBox(pixelsOf(jpg), pixelsOf(out + "grey.jpg"), QRect(0, 0, W, H - 80), 6).isEmpty());
}

TEST_F(StampRun, AnExistingFileIsReplacedOnlyWhenAsked)
{
    const QString jpg = writePhoto(dir.filePath("a.jpg"), platform::imaging::format::ExifJpeg422, {}, {});
    // Lies exactly where the stamped a.jpg would go.
    QFile existing(out + "a.jpg");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("the user's own file");
    existing.close();
    StampChoices choices = allMarks(out);
    choices.overwrite = false;
    const photoapps::BatchReport kept = StampJob(choices, QLocale::c()).run({jpg});
    // A photo held back because its output exists is reported as failed, not passed over in
    // silence.
    EXPECT_EQ(kept.failed, QStringList{jpg});
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("the user's own file"));
    existing.close();
    choices.overwrite = true;
    EXPECT_EQ(StampJob(choices, QLocale::c()).run({jpg}).processed, 1);
    EXPECT_FALSE(pixelsOf(out + "a.jpg").isNull());
}

TEST_F(StampRun, ALaterPhotoOfTheSameNameNeverReplacesAnOutputOfTheRun)
{
    QDir().mkpath(dir.filePath(QStringLiteral("a"))), QDir().mkpath(dir.filePath(QStringLiteral("b")));
    const QString red = WriteSolidJpeg(dir.filePath(QStringLiteral("a/x.jpg")), qRgb(255, 0, 0));
    const QString blue = WriteSolidJpeg(dir.filePath(QStringLiteral("b/x.jpg")), qRgb(0, 0, 255));
    ASSERT_FALSE(red.isEmpty() || blue.isEmpty());
    StampChoices choices; // "Overwrite Image" on
    // The output folder is the red photo's own, so both photos map to a/x.jpg. Red may replace
    // itself because overwrite is on; blue must then be refused, because that file is now an
    // output of this same run.
    choices.outputFolder = dir.path() + QStringLiteral("/a/");
    const photoapps::BatchReport report = StampJob(choices, QLocale::c()).run({red, blue});
    EXPECT_EQ(report.processed, 1);
    EXPECT_EQ(report.failed, QStringList{blue});
    // JPEG shifts colours a little, so the limits are 200 and 60 instead of exactly 255 and 0.
    EXPECT_GT(qRed(CentreColour(red)), 200) << "a's photo is still in a/x.jpg";
    EXPECT_LT(qBlue(CentreColour(red)), 60);
}

TEST_F(StampRun, BadInputFailsAloneAndIsNamed)
{
    const QString good = WriteTaggedJpeg(dir.path(), "good.jpg", 64, 48, {});
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // The file closes when f goes out of scope, so its bytes are on disk before the job reads it.
    const auto write = [&](const char* name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return f.fileName();
    };
    const QString cut = write("cut.jpg", bytes.left(bytes.size() / 3));
    const QString empty = write("empty.jpg", {});
    // A text file that names a loadable photo; the job must fail the list itself and not follow
    // it.
    const QString album = write("album.ifl", "good.jpg\r\n");
    // A date taken that is present but is no calendar date fails the photo. One with no date taken
    // at all is stamped, as the German locale test below shows.
    const QString zeroDate = writePhoto(dir.filePath("nodate.jpg"), platform::imaging::format::ExifJpeg422, {},
                                        QStringLiteral("0000:00:00 00:00:00"));
    const photoapps::BatchReport report
        = StampJob(allMarks(out), QLocale::c()).run({cut, empty, album, zeroDate, good});
    // The good photo comes last, so its success proves that four failures in a row do not end the
    // run. The failed list keeps the input order.
    EXPECT_EQ(report.processed, 1);
    EXPECT_EQ(report.failed, (QStringList{cut, empty, album, zeroDate}));
    EXPECT_TRUE(QFile::exists(out + "good.jpg"));
    EXPECT_FALSE(QFile::exists(out + "cut.jpg"));
    EXPECT_FALSE(QFile::exists(out + "album.ifl"));
}

TEST_F(StampRun, ACameraPhotoCutShortIsNeverReplacedByAStampedCopy)
{
    // The window's defaults: the photo's own folder, "Overwrite Image" on.
    const QString cut = fixtures::WriteTruncatedCameraJpeg(dir.filePath(QStringLiteral("cut.jpg")));
    ASSERT_FALSE(cut.isEmpty());
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept for a byte-for-byte comparison, because the output path is the source itself and a
    // stamped copy would destroy what is left of the photo.
    const QByteArray original = file.readAll();
    file.close();
    StampChoices choices;
    choices.outputFolder = dir.path() + QStringLiteral("/");
    // Guards the premise: with overwrite off, the photo would be refused merely because its output
    // exists, and the damage check would go untested.
    ASSERT_TRUE(choices.overwrite);
    const photoapps::BatchReport report = StampJob(choices, QLocale::c()).run({cut});
    EXPECT_EQ(report.processed, 0);
    EXPECT_EQ(report.failed, QStringList{cut});
    ASSERT_EQ(report.reasons.size(), 1);
    EXPECT_TRUE(report.reasons[0].contains(QStringLiteral("the file is damaged"))) << report.reasons[0].toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
    // Hidden files are listed too, so a temporary file left behind by the refused run would show
    // up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cut.jpg")});
}

TEST_F(StampRun, AGermanLocaleStampsPhotosWithoutADateTaken)
{
    // Held until the test ends, so the run and the reading of its output happen under it; the job
    // is given its German QLocale separately.
    CommaLocale german;
    const QString png = writePhoto(dir.filePath("plain.png"), platform::imaging::format::Png, {}, {});
    StampChoices choices = allMarks(out);
    const StampJob job(choices, QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(job.run({png}).processed, 1);
    // With no date taken stored, the moon has to come from another date, and only its 32 x 32 box
    // is examined.
    EXPECT_FALSE(changedBox(pixelsOf(png), pixelsOf(out + "plain.png"), QRect(W - 40, H - 45, 32, 32)).isEmpty());
}

TEST(StampTexts, DateAndPositionTexts)
{
    PhotoFacts facts;
    facts.dateTaken = QStringLiteral("2004:03:05 14:07:09");
    // The keys differ in case on purpose, since they are matched without regard to it, and Long
    // has no value.
    facts.keywordText = QStringLiteral("lat=40.5\r\nLONG=\r\n");
    facts.modified = QDateTime(QDate(2026, 12, 14), QTime(0, 0));
    StampChoices choices;
    // The date taken wins over the file's date, and 14:07:09 becomes 2:07:09 PM.
    EXPECT_EQ(DateStampText(choices, facts, QLocale::c()), QStringLiteral("Mar 05,2004  2:07:09 PM"));
    // Without a date taken the text falls back to the file's date, written in the short form of
    // the given locale.
    facts.dateTaken.clear();
    EXPECT_EQ(DateStampText(choices, facts, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("12/14/26"))
        << "a file date at midnight shows no time";
    choices.dateOption = 1;
    choices.typedDate = QStringLiteral("typed");
    EXPECT_EQ(DateStampText(choices, facts, QLocale::c()), QStringLiteral("typed"));
    // With no option chosen nothing is drawn, even though a typed date is present.
    choices.dateOption = -1;
    EXPECT_EQ(DateStampText(choices, facts, QLocale::c()), QString());

    choices.gpsOption = 0;
    // Lat alone is not enough: one missing value drops the whole text, not just its half.
    EXPECT_EQ(GpsStampText(choices, facts), QString()) << "an empty Long value draws nothing";
    facts.keywordText = QStringLiteral("lat=40.5\r\nLONG=-80.25\r\n");
    // The values are copied as written, while the labels come out in capitals even for the
    // lower-case lat key.
    EXPECT_EQ(GpsStampText(choices, facts), QStringLiteral("LAT=40.5   LONG=-80.25"));
    choices.gpsOption = 1;
    // Option 1 ignores the photo's keywords and keeps its labels even when no position has been
    // typed.
    EXPECT_EQ(GpsStampText(choices, facts), QStringLiteral("Lat:    Long: "));
    choices.gpsOption = 2;
    EXPECT_EQ(GpsStampText(choices, facts), QString());
}

TEST(StampTexts, MoonIconsAreYellowOnExactBlack)
{
    // Corner (0, 0) lies outside the disc and must be exactly black in all eight icons, not merely
    // dark.
    for (int k = 0; k < 8; ++k) {
        const QImage icon = MoonIcon(k);
        ASSERT_EQ(icon.size(), QSize(32, 32));
        EXPECT_EQ(icon.pixel(0, 0), qRgb(0, 0, 0));
    }
    // The index follows the cycle: 0 new, 2 first quarter, 4 full, 6 last quarter. Columns 22 and
    // 9 lie on either side of the centre at 16, so they tell the two quarters apart.
    EXPECT_EQ(MoonIcon(4).pixel(16, 16), qRgb(255, 255, 0)) << "full";
    EXPECT_NE(MoonIcon(0).pixel(16, 16), qRgb(255, 255, 0)) << "new";
    EXPECT_EQ(MoonIcon(2).pixel(22, 16), qRgb(255, 255, 0)) << "first quarter lit on the right";
    EXPECT_EQ(MoonIcon(2).pixel(9, 16), qRgb(0, 0, 0));
    EXPECT_EQ(MoonIcon(6).pixel(9, 16), qRgb(255, 255, 0)) << "last quarter lit on the left";
}

TEST(StampSettings, RoundTripDefaultsAndARefusedValue)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("s.ini"));
    // A new form and an empty store have different defaults: the form starts with colour 4 and
    // bold 1, and loading from the empty store turns these into 0 and 0. The refusal at the end of
    // this test depends on that difference.
    StampForm first;
    EXPECT_TRUE(LoadPutDateStampSettings(store, first));
    EXPECT_EQ(first.cboFontColor, 0) << "red";
    EXPECT_EQ(first.chkBold, 0);
    EXPECT_EQ(first.optGPSStamp, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(first.optMoonPhase, (std::array<bool, 2>{false, true}));

    StampForm changed = first;
    changed.txtDateStamp = QStringLiteral("1/2/2003");
    changed.cboFontType = 8;
    changed.optDateStampType = {false, true, false};
    changed.photoSet = {false, false, true};
    changed.optGPSStamp = {false, true, false};
    changed.txtLat = QStringLiteral("40.5");
    changed.optMoonPhase = {true, false};
    SavePutDateStampSettings(store, changed);
    // A second store on the same file shows that the values reached the disk and not just the
    // first store's memory.
    platform::SettingsStore reread(dir.filePath("s.ini"));
    StampForm back;
    EXPECT_TRUE(LoadPutDateStampSettings(reread, back));
    EXPECT_EQ(back, changed);
    // Each option button has a key of its own, with its index in brackets and its state stored as
    // text.
    EXPECT_EQ(reread.get("PutDateStamp", "optGPSStamp(1).value"), QStringLiteral("True"));

    // 99 is outside the list of font sizes, so loading stops there and returns false. The font
    // type, read earlier, is already 8. Colour and bold come later, so they keep the form's own 4
    // and 1 although the store holds 0 for both.
    reread.set("PutDateStamp", "cboFontPoint.ListIndex", "99");
    StampForm refused;
    EXPECT_FALSE(LoadPutDateStampSettings(reread, refused));
    EXPECT_EQ(refused.cboFontType, 8) << "read before the refusal";
    EXPECT_EQ(refused.cboFontColor, 4) << "after it, the built-in yellow stays";
    EXPECT_EQ(refused.chkBold, 1);
}

TEST(StampWindow, CancelledBrowseKeepsTheFolderAndClosingStoresTheSettings)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("s.ini"));
    FakeMainWindow main;
    // Supplies the answers to file dialogs. The list is empty at the first Browse, which therefore
    // counts as cancelled and must leave the folder alone.
    platform::ScriptedFileDialogs dialogs;
    frmApplicationAddDateStamp window(main, {"Lumora", dir.path() + "/", dir.path() + "/"}, store);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumora  Date Stamp Application"));
    window.cmdBrowse_Click();
    EXPECT_EQ(window.outputFolder(), dir.path() + "/");
    // Given without a closing slash, which the window adds as it takes the folder over.
    dialogs.answers.push_back(dir.path() + "/sub");
    window.cmdBrowse_Click();
    EXPECT_EQ(window.outputFolder(), dir.path() + "/sub/");
    StampForm form = window.form();
    form.cboFontColor = 2;
    window.setForm(form);
    // Closing by reject must also save the form, so the changed colour has to be found in the file
    // afterwards.
    window.reject();
    platform::SettingsStore reread(dir.filePath("s.ini"));
    StampForm back;
    LoadPutDateStampSettings(reread, back);
    // Comparing whole forms also catches a control that setForm or the saving altered on the way.
    EXPECT_EQ(back, form);
}

} // namespace
