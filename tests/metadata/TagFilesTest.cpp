/*
 * Runs the metadata decoders on real files and compares their panel texts with what exiftool,
 * exiv2 and dcmdump read from the same files, so those command-line tools are needed. A typical
 * test writes a picture into the fixture's temporary directory, tags it with an outside tool, asks
 * a decoder for its text and picks single lines by label. Where the panel words a value
 * differently from the tool, the raw value is checked first and the wording after it. The last
 * tests turn to unreadable files, the image information rows and the table widget that the Fill
 * functions load.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include "SlotTable.h"
#include "metadata/tags/TagDecoders.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "support/PhotoTools.h"

using namespace metadata;

namespace {

// The value after a label in a panel text, or "<no such line>".
QString lineValue(const QString& panelText, const QString& label)
{
    // The first line that begins with the label wins, so callers pass the label up to its colon.
    // "Latitude" alone would also fit "Latitude Destination Point: ".
    for (const QString& line : panelText.split(QStringLiteral("\r\n")))
        if (line.startsWith(label))
            return line.mid(label.size());
    // Differs from the empty string on purpose: a line that has vanished must not pass for a line
    // with no value.
    return QStringLiteral("<no such line>");
}

// GoogleTest builds a new fixture for each test, so each gets its own directory, which
// QTemporaryDir deletes with its content at the end.
class TagFiles : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(TagFiles, CameraTagsWrittenByExiftoolDecodeAsExiftoolReadsThem)
{
    const QString jpg = path("camera.jpg");
    ASSERT_TRUE(writePhoto(jpg));
    // A # after a tag name makes exiftool take the raw number instead of its printed wording, so
    // "-LightSource#=21" stores the code 21 itself.
    ASSERT_TRUE(exiftoolWrite(jpg,
                              {"-FNumber=2.8",
                               "-ExposureTime=1/60",
                               "-EXIF:Flash#=1",
                               "-LightSource#=21",
                               "-ISO=100",
                               "-FocalLength=5.8",
                               "-ExifVersion=0220",
                               "-ExposureProgram#=3",
                               "-MeteringMode#=5",
                               "-DateTimeOriginal=2004:03:05 14:07:09",
                               "-CreateDate=2004:03:05 14:07:10",
                               "-FlashpixVersion=0100",
                               "-ColorSpace#=1",
                               "-FileSource#=3",
                               "-SceneType#=1",
                               "-SensingMethod#=2",
                               "-SubjectLocation=1234 567",
                               "-FocalPlaneXResolution=3000",
                               "-ExposureIndex=400",
                               "-BrightnessValue=-1.25",
                               "-SubjectDistance=1.5",
                               "-ExposureCompensation=-0.7",
                               "-CFAPattern#=2 2 0 1 1 2"}));

    const QString t = CameraExifText(jpg);
    EXPECT_TRUE(t.startsWith(kCameraExifHeader + QStringLiteral("\r\n")));
    // One header line and 31 value lines. The count holds however few tags the file has, and it
    // must agree with the 31 rows expected of the camera list further down.
    EXPECT_EQ(t.count(QStringLiteral("\r\n")), 32);

    // Each value against exiftool's reading of the same quantity.
    EXPECT_EQ(lineValue(t, "F stop: "), "f/" + exiftoolValue(jpg, "FNumber"));
    EXPECT_EQ(lineValue(t, "Exposure Time: "), exiftoolValue(jpg, "ExposureTime") + " Second");
    EXPECT_EQ(lineValue(t, "ISO Rating: "), exiftoolValue(jpg, "ISO"));
    // Passing true asks for the plain number without exiftool's unit, which is then formatted the
    // panel's way: 5.8 becomes "5.80 mm".
    EXPECT_EQ(lineValue(t, "Focal Length: "),
              QString::number(exiftoolValue(jpg, "FocalLength", true).toDouble(), 'f', 2) + " mm");
    EXPECT_EQ(lineValue(t, "Origional Date: "), exiftoolValue(jpg, "DateTimeOriginal"));
    EXPECT_EQ(lineValue(t, "Date Digitized: "), exiftoolValue(jpg, "CreateDate"));
    // The version is stored as four digits and shown with a point after the first two, less the
    // leading zero: 0220 gives 2.20 and 0100 gives 1.00.
    EXPECT_EQ(exiftoolValue(jpg, "ExifVersion"), "0220");
    EXPECT_EQ(lineValue(t, "EXIF Version: "), "2.20");
    EXPECT_EQ(exiftoolValue(jpg, "FlashpixVersion"), "0100");
    EXPECT_EQ(lineValue(t, "Supported FlashPix Version: "), "1.00");
    EXPECT_EQ(exiftoolValue(jpg, "EXIF:Flash", true), "1");
    EXPECT_EQ(lineValue(t, "Flash Taken: "), "Yes");
    EXPECT_EQ(exiftoolValue(jpg, "LightSource", true), "21");
    EXPECT_EQ(lineValue(t, "Light Source: "), "D65");
    // The panel has its own words for these codes, so the tool's wording only proves that the
    // intended code reached the file.
    EXPECT_EQ(exiftoolValue(jpg, "ExposureProgram"), "Aperture-priority AE");
    EXPECT_EQ(lineValue(t, "Exposure Program: "), "Aperture priority");
    EXPECT_EQ(exiftoolValue(jpg, "MeteringMode"), "Multi-segment");
    EXPECT_EQ(lineValue(t, "Metering Mode: "), "Pattern");
    EXPECT_EQ(lineValue(t, "Color Space: "), exiftoolValue(jpg, "ColorSpace", true));
    EXPECT_EQ(lineValue(t, "Scene Type: "), exiftoolValue(jpg, "SceneType", true));
    EXPECT_EQ(exiftoolValue(jpg, "FileSource", true), "3");
    EXPECT_EQ(lineValue(t, "Image Source: "), "DSC (Digital Still Camera)");
    EXPECT_EQ(exiftoolValue(jpg, "SensingMethod", true), "2");
    EXPECT_EQ(lineValue(t, "Image Sensor Type: "), "One-Chip Color Area Sensor");
    // "1234 567" is split into column and row. The size has to be asserted before the two parts
    // are indexed, as a missing tag would leave fewer parts.
    const QStringList location = exiftoolValue(jpg, "SubjectLocation").split(' ');
    ASSERT_EQ(location.size(), 2);
    EXPECT_EQ(lineValue(t, "Subject Location: "),
              "X Column Number = " + location[0] + "  Y Row Number = " + location[1]);
    EXPECT_EQ(lineValue(t, "Focal Plane X Resolution: "),
              QString::number(exiftoolValue(jpg, "FocalPlaneXResolution", true).toDouble(), 'f', 2));
    EXPECT_EQ(lineValue(t, "Exposure Index: "),
              QString::number(exiftoolValue(jpg, "ExposureIndex", true).toDouble(), 'f', 2));
    EXPECT_EQ(lineValue(t, "Brightness: "),
              QString::number(exiftoolValue(jpg, "BrightnessValue", true).toDouble(), 'f', 2));
    // The number of decimals differs from line to line: distance has four (1.5 gives "1.5000
    // Meters"), brightness two and exposure bias one.
    EXPECT_EQ(lineValue(t, "Focus Distance: "),
              QString::number(exiftoolValue(jpg, "SubjectDistance", true).toDouble(), 'f', 4) + " Meters");
    EXPECT_EQ(lineValue(t, "Exposure Bias (APEX): "),
              QString::number(exiftoolValue(jpg, "ExposureCompensation", true).toDouble(), 'f', 1));
    // The pattern starts with its two dimensions, and those are all the panel shows; the colour
    // codes 0 1 1 2 after them do not appear.
    EXPECT_TRUE(exiftoolValue(jpg, "CFAPattern", true).startsWith("2 2 "));
    EXPECT_EQ(lineValue(t, "CFA Pattern: "), "2 X 2");
    // This tag was not written. Its line is still there with nothing after the label, which is why
    // the result is "" and not the marker for a missing line.
    EXPECT_EQ(lineValue(t, "Related Sound File: "), "");
}

TEST_F(TagFiles, ZeroDenominatorsEmptyOnlyTheirOwnLines)
{
    const QString jpg = path("odd.jpg");
    ASSERT_TRUE(writePhoto(jpg));
    // exiftool writes "inf" as n/0 and "undef" as 0/0.
    ASSERT_TRUE(exiftoolWrite(jpg,
                              {"-SubjectDistance=inf", "-FNumber=undef", "-FocalLength=5.8", "-ExposureTime=1/60",
                               "-GPSDestBearing=inf", "-GPSDOP=undef", "-GPSAltitude=10"}));
    // exiv2 prints the stored fraction itself. This proves that 1/0 and 0/0 really are in the
    // file, so the empty lines below come from the zero denominators and not from tags that were
    // never written.
    const QString exiv2 = QString::fromUtf8(runTool("exiv2", {"-pv", jpg}));
    ASSERT_TRUE(exiv2.contains(QRegularExpression("SubjectDistance\\s+Rational\\s+1\\s+1/0")));
    ASSERT_TRUE(exiv2.contains(QRegularExpression("FNumber\\s+Rational\\s+1\\s+0/0")));

    const QString camera = CameraExifText(jpg);
    EXPECT_EQ(lineValue(camera, "Focus Distance: "), "");
    EXPECT_EQ(lineValue(camera, "F stop: "), "");
    // The neighbours with proper denominators must keep their values; one bad fraction may not
    // blank the rest of the panel.
    EXPECT_EQ(lineValue(camera, "Focal Length: "), "5.80 mm");
    EXPECT_EQ(lineValue(camera, "Exposure Time: "), "1/60 Second");
    const QString gps = GpsExifText(jpg);
    EXPECT_EQ(lineValue(gps, "Bearing - Destination Point: "), "");
    EXPECT_EQ(lineValue(gps, "DOP (data precision) value:"), "");
    EXPECT_EQ(lineValue(gps, "Altitude: "), "10 Meters");
    // The header and 27 value lines: a value that cannot be computed empties its line but does not
    // remove it.
    EXPECT_EQ(gps.count(QStringLiteral("\r\n")), 28);
}

TEST_F(TagFiles, UnsignedRationalsAboveTheSignedRangeStayUnsigned)
{
    const QString jpg = path("direction.jpg");
    ASSERT_TRUE(writePhoto(jpg));
    // Both GPS values fit 32 unsigned bits but not 32 signed ones. Read as signed, 4294967295
    // would turn into -1 and 3000000000 into -1294967296.
    ASSERT_TRUE(
        exiftoolWrite(jpg, {"-GPSImgDirection=4294967295", "-GPSSpeed=3000000000", "-ExposureCompensation=-1/3"}));
    ASSERT_EQ(exiftoolValue(jpg, "GPSImgDirection", true), "4294967295");

    const QString gps = GpsExifText(jpg);
    EXPECT_EQ(lineValue(gps, "Direction of Photography in the Recorded Image: "),
              exiftoolValue(jpg, "GPSImgDirection", true));
    EXPECT_EQ(lineValue(gps, "Speed of the GPS receiver: "), exiftoolValue(jpg, "GPSSpeed", true));
    // A signed rational keeps its sign.
    const auto bias = platform::imaging::ReadCommentValue(jpg, 0, 27);
    // The slot is read directly because the panel rounds the bias to one decimal, too coarse to
    // compare a third. It holds the numerator first and the denominator second.
    ASSERT_EQ(bias.kind, platform::imaging::SlotValue::Kind::Numbers);
    // value() gives 0 for an index that does not exist, so a list that is too short ends in 0/0,
    // which is not a number and fails the comparison instead of crashing.
    EXPECT_NEAR(double(bias.numbers.value(0)) / double(bias.numbers.value(1)),
                exiftoolValue(jpg, "ExposureCompensation", true).toDouble(), 1e-6);
    // The ratio alone would also accept 1/-3; this requires the sign to sit in the numerator.
    EXPECT_LT(bias.numbers.value(0), 0);
}

TEST_F(TagFiles, GpsTagsWithHemisphereReferences)
{
    const QString jpg = path("gps.jpg");
    ASSERT_TRUE(writePhoto(jpg));
    ASSERT_TRUE(exiftoolWrite(jpg, {"-GPSVersionID=2.2.0.0",  "-GPSLatitude=40 26 46.5", "-GPSLatitudeRef#=N",
                                    "-GPSLongitude=79 58 56", "-GPSLongitudeRef#=W",     "-GPSAltitude=123.4",
                                    "-GPSAltitudeRef#=1",     "-GPSTimeStamp=09:30:00",  "-GPSDestLatitude=40 26 46.5",
                                    "-GPSDestLatitudeRef#=S", "-GPSDestLongitude=5 3 2", "-GPSDestLongitudeRef#=E",
                                    "-GPSDestBearing=90.5",   "-GPSSpeedRef#=K",         "-GPSSpeed=12.5",
                                    "-GPSImgDirectionRef#=M", "-GPSImgDirection=270.5",  "-GPSDOP=2.5",
                                    "-GPSSatellites=05",      "-GPSMapDatum=WGS-84",     "-GPSDestDistanceRef#=N",
                                    "-GPSDestDistance=25"}));

    const QString t = GpsExifText(jpg);
    EXPECT_TRUE(t.startsWith(kGpsExifHeader + QStringLiteral("\r\n")));
    EXPECT_EQ(lineValue(t, "GPS Version: "), exiftoolValue(jpg, "GPSVersionID"));
    // Written as the raw letter N but compared with exiftool's printed form, so the panel must
    // show the word and not the letter.
    EXPECT_EQ(lineValue(t, "North or South Latitude: "), exiftoolValue(jpg, "GPSLatitudeRef"));
    EXPECT_EQ(lineValue(t, "East or West Longitude: "), exiftoolValue(jpg, "GPSLongitudeRef"));
    EXPECT_EQ(lineValue(t, "North or South Latitude Destination Point: "), exiftoolValue(jpg, "GPSDestLatitudeRef"));
    EXPECT_EQ(lineValue(t, "East or West Longitude Destination Point: "), exiftoolValue(jpg, "GPSDestLongitudeRef"));
    EXPECT_EQ(lineValue(t, "Time Stamp in UTC: "), exiftoolValue(jpg, "GPSTimeStamp"));
    EXPECT_EQ(lineValue(t, "Reference Altitude: "), exiftoolValue(jpg, "GPSAltitudeRef", true));
    // With altitude reference 1, below sea level, exiftool can report the height as negative. The
    // panel shows it without a sign and leaves the direction to the reference line, hence qAbs
    // before rounding: 123.4 gives "123 Meters".
    EXPECT_EQ(lineValue(t, "Altitude: "),
              QString::number(qRound(qAbs(exiftoolValue(jpg, "GPSAltitude", true).toDouble()))) + " Meters");
    EXPECT_EQ(lineValue(t, "GPS Satellites Used: "), exiftoolValue(jpg, "GPSSatellites"));
    EXPECT_EQ(lineValue(t, "Geodetic Survey Data: "), exiftoolValue(jpg, "GPSMapDatum"));
    // For these three unit and direction codes the raw letter is checked first, as the panel's
    // words are its own and cannot be compared with the tool's.
    EXPECT_EQ(exiftoolValue(jpg, "GPSSpeedRef", true), "K");
    EXPECT_EQ(lineValue(t, "Speed Measuring Unit: "), "Kilometers");
    EXPECT_EQ(exiftoolValue(jpg, "GPSImgDirectionRef", true), "M");
    EXPECT_EQ(lineValue(t, "Direction of Photography: "), "Magnetic");
    EXPECT_EQ(exiftoolValue(jpg, "GPSDestDistanceRef", true), "N");
    EXPECT_EQ(lineValue(t, "Destination Point Unit Measure: "), "Knots");

    // Degrees, minutes and seconds as exiftool reads them: 46.5 s goes to the even 46 in
    // the position form and away from zero (47) in the destination form.
    EXPECT_EQ(QString::fromUtf8(runTool("exiftool", {"-s3", "-c", "%d %d %.1f", "-GPSLatitude", jpg})).trimmed(),
              "40 26 46.5 N");
    // The figures after the point are whole seconds, not a decimal part of the minutes: "26.46"
    // means 26 minutes and 46 seconds.
    EXPECT_EQ(lineValue(t, "Latitude: "), "40 26.46");
    EXPECT_EQ(lineValue(t, "Longitude: "), "79 58.56");
    // The destination form joins all three parts with points and pads them to three, two and two
    // digits, so 5 3 2 becomes "005.03.02".
    EXPECT_EQ(lineValue(t, "Latitude Destination Point: "), "040.26.47");
    EXPECT_EQ(lineValue(t, "Longitude Destination Point: "), "005.03.02");
    EXPECT_EQ(exiftoolValue(jpg, "GPSDestBearing", true), "90.5");
    // The decimal sign follows the locale, so the expected text takes it from QLocale; a fixed
    // point would fail on systems that use a comma. The whole part is padded to three digits.
    EXPECT_EQ(lineValue(t, "Bearing - Destination Point: "), QStringLiteral("090") + QLocale().decimalPoint() + "50");
    EXPECT_EQ(exiftoolValue(jpg, "GPSDOP", true), "2.5");
    // These three values are whole numbers padded to five digits, with halves going away from
    // zero. Rounding to even would give 2, 12 and 270 instead of 3, 13 and 271.
    EXPECT_EQ(lineValue(t, "DOP (data precision) value:"), "00003");
    EXPECT_EQ(lineValue(t, "Speed of the GPS receiver: "), "00013");
    EXPECT_EQ(lineValue(t, "Direction of Photography in the Recorded Image: "), "00271");
    EXPECT_EQ(lineValue(t, "Distance to the Destination Point: "),
              QStringLiteral("025") + QLocale().decimalPoint() + "00");
}

TEST_F(TagFiles, GeneralTagsOfAJpegAndATiff)
{
    const QString jpg = path("general.jpg");
    const QString tif = path("general.tif");
    ASSERT_TRUE(writePhoto(jpg));
    ASSERT_TRUE(writePhotoWithVips(tif, path("scratch.png")));
    // The blanks around the artist's name are deliberate: the panel is expected to trim them.
    const QStringList tags{"-Artist= Ann ",     "-Copyright=(c) Ann", "-ModifyDate=2004:03:05 14:07:09",
                           "-HostComputer=box", "-Make=Cam",          "-Model=X",
                           "-DocumentName=doc", "-PageName=p1",       "-Software=Tool 1.0"};
    ASSERT_TRUE(exiftoolWrite(jpg, tags));
    ASSERT_TRUE(exiftoolWrite(tif, tags));
    // The same tags must come out alike from both containers, as a header and nine value lines.
    for (const QString& file : {jpg, tif}) {
        const QString t = GeneralTagsText(file);
        EXPECT_TRUE(t.startsWith(kGeneralTagsHeader + QStringLiteral("\r\n")));
        EXPECT_EQ(t.count(QStringLiteral("\r\n")), 10);
        EXPECT_EQ(lineValue(t, "Artist: "), exiftoolValue(file, "Artist").trimmed()) << file.toStdString();
        EXPECT_EQ(lineValue(t, "Copyright: "), exiftoolValue(file, "Copyright"));
        // The line called Creation Date/Time shows the tag exiftool names ModifyDate. CreateDate
        // is a different tag, shown in the camera panel as Date Digitized.
        EXPECT_EQ(lineValue(t, "Creation Date/Time: "), exiftoolValue(file, "ModifyDate"));
        EXPECT_EQ(lineValue(t, "Host Computer: "), exiftoolValue(file, "HostComputer"));
        EXPECT_EQ(lineValue(t, "Make: "), exiftoolValue(file, "Make"));
        EXPECT_EQ(lineValue(t, "Model: "), exiftoolValue(file, "Model"));
        EXPECT_EQ(lineValue(t, "Name of Document: "), exiftoolValue(file, "DocumentName"));
        EXPECT_EQ(lineValue(t, "Name of Page: "), exiftoolValue(file, "PageName"));
        EXPECT_EQ(lineValue(t, "Software: "), exiftoolValue(file, "Software"));
    }
    // A fixed text in addition to the comparisons above, which would also hold if the panel and
    // the tool both gave nothing.
    EXPECT_EQ(lineValue(GeneralTagsText(jpg), "Artist: "), "Ann");
}

TEST_F(TagFiles, PngTextChunksTakeThePngLines)
{
    const QString png = path("chunks.png");
    ASSERT_TRUE(writePhoto(png, 32, 32, "PNG"));
    ASSERT_TRUE(exiftoolWrite(png,
                              {"-PNG:Title=T", "-PNG:Disclaimer=D", "-PNG:Warning=W", "-PNG:Comment=M",
                               "-PNG:Author=Ann", "-PNG:Source=Cam", "-PNG:Copyright=C"}));
    const QString t = GeneralTagsText(png);
    // Comparing the whole text pins the order too. A PNG has Title, Disclaimer, Misc. Information
    // and Warning where the other formats have Host Computer, Model and the document and page
    // names, so the count stays at nine. Author fills Artist, Source fills Make and Comment fills
    // Misc. Information.
    EXPECT_EQ(t,
              kGeneralTagsHeader + QStringLiteral("\r\nArtist: ") + exiftoolValue(png, "PNG:Author")
                  + "\r\nCopyright: " + exiftoolValue(png, "PNG:Copyright") + "\r\nCreation Date/Time: \r\nTitle: "
                  + exiftoolValue(png, "PNG:Title") + "\r\nMake: " + exiftoolValue(png, "PNG:Source")
                  + "\r\nDisclaimer: " + exiftoolValue(png, "PNG:Disclaimer")
                  + "\r\nMisc. Information: " + exiftoolValue(png, "PNG:Comment")
                  + "\r\nWarning: " + exiftoolValue(png, "PNG:Warning") + "\r\nSoftware: \r\n");
    EXPECT_TRUE(t.contains("Title: T\r\n"));
}

TEST_F(TagFiles, DicomFieldsAsDcmdumpReadsThem)
{
    const QString dump = path("patient.dump");
    const QString dic = path("patient.dic");
    QFile f(dump);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Besides the patient fields the dump describes a complete small picture: 4 rows by 4 columns,
    // one 8-bit sample each, which makes the 16 bytes of pixel data 00 to 0f. A change to the size
    // needs as many bytes to match.
    f.write("(0008,0016) UI =SecondaryCaptureImageStorage\n"
            "(0008,0018) UI [1.2.826.0.1.3680043.2.1143.1]\n"
            "(0008,0020) DA [20040305]\n"
            "(0008,0030) TM [140709]\n"
            "(0008,0060) CS [OT]\n"
            "(0008,0090) PN [Welby^Marcus]\n"
            "(0010,0010) PN [Doe^John]\n"
            "(0010,0020) LO [PID-0042]\n"
            "(0010,0030) DA [19700101]\n"
            "(0010,0040) CS [M]\n"
            "(0020,000d) UI [1.2.826.0.1.3680043.2.1143.2]\n"
            "(0020,000e) UI [1.2.826.0.1.3680043.2.1143.3]\n"
            "(0020,0011) IS [7]\n"
            "(0028,0002) US 1\n(0028,0004) CS [MONOCHROME2]\n(0028,0010) US 4\n(0028,0011) US 4\n"
            "(0028,0100) US 8\n(0028,0101) US 8\n(0028,0102) US 7\n(0028,0103) US 0\n"
            "(7fe0,0010) OB 00\\01\\02\\03\\04\\05\\06\\07\\08\\09\\0a\\0b\\0c\\0d\\0e\\0f\n");
    // Closing flushes the text to disk; dump2dcm is another process and would otherwise find an
    // incomplete file.
    f.close();
    bool ok = false;
    runTool("dump2dcm", {"--write-xfer-little", dump, dic}, &ok);
    ASSERT_TRUE(ok);

    // dcmdump's bracketed raw value of one element.
    auto dcmdump = [&](const char* tag) {
        // Only values that dcmdump prints in square brackets are found. Numbers and UIDs printed
        // by name have none and would also come back as "<absent>", so this serves for the plain
        // string elements compared below.
        const QString out = QString::fromUtf8(runTool("dcmdump", {"+P", tag, dic}));
        const auto m = QRegularExpression("\\[([^\\]]*)\\]").match(out);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("<absent>");
    };
    const QString t = DicomTagsText(dic);
    EXPECT_TRUE(t.startsWith("Patient Name: "));
    // There is no header here, so the eleven line ends are the eleven fields.
    EXPECT_EQ(t.count(QStringLiteral("\r\n")), 11);
    EXPECT_EQ(lineValue(t, "Patient Name: "), dcmdump("0010,0010"));
    EXPECT_EQ(lineValue(t, "Patient ID: "), dcmdump("0010,0020"));
    EXPECT_EQ(lineValue(t, "Patient Birth Date: "), dcmdump("0010,0030"));
    EXPECT_EQ(lineValue(t, "Patient Sex: "), dcmdump("0010,0040"));
    EXPECT_EQ(lineValue(t, "Study Instance ID: "), dcmdump("0020,000d"));
    EXPECT_EQ(lineValue(t, "Study Date: "), dcmdump("0008,0020"));
    EXPECT_EQ(lineValue(t, "Study Time: "), dcmdump("0008,0030"));
    EXPECT_EQ(lineValue(t, "Referring Physician: "), dcmdump("0008,0090"));
    EXPECT_EQ(lineValue(t, "Series Modality: "), dcmdump("0008,0060"));
    EXPECT_EQ(lineValue(t, "Series ID: "), dcmdump("0020,000e"));
    EXPECT_EQ(lineValue(t, "Series Number: "), dcmdump("0020,0011"));
    // Pins the date as stored, eight digits without separators.
    EXPECT_EQ(lineValue(t, "Study Date: "), "20040305");

    // Without the patient's name the line stays, empty.
    runTool("dcmodify", {"-nb", "-ea", "(0010,0010)", dic}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(dcmdump("0010,0010"), "<absent>");
    EXPECT_TRUE(DicomTagsText(dic).startsWith("Patient Name: \r\nPatient ID: PID-0042\r\n"));
}

struct BrokenFile
{
    const char* name;
    QByteArray content;
};

// Missing, empty, truncated and foreign files: every decoder still gives all its lines,
// each empty, and nothing of an earlier file.
TEST_F(TagFiles, UnreadableFilesGiveEveryLineEmpty)
{
    const QString good = path("good.jpg");
    ASSERT_TRUE(writePhoto(good));
    ASSERT_TRUE(exiftoolWrite(good, {"-Artist=Ann", "-FNumber=2.8", "-GPSLatitudeRef#=N"}));
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = goodFile.readAll();

    // The truncated case keeps the first third of a properly tagged JPEG, so it begins like a
    // readable picture. The other cases have no valid start at all.
    const BrokenFile broken[] = {{"empty.jpg", {}},
                                 {"truncated.jpg", goodBytes.left(goodBytes.size() / 3)},
                                 {"text.png", "this is not a picture\n"},
                                 {"garbage.dic", QByteArray(300, '\x7f')}};
    for (const BrokenFile& b : broken) {
        // Reading the good file before each broken one gives a decoder something to keep: if old
        // values survived, "Ann" would turn up in the lines below.
        EXPECT_FALSE(GeneralTagsText(good).isEmpty()); // an earlier, readable file
        const QString file = path(b.name);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(b.content);
        out.close();
        for (const QString& t : {GeneralTagsText(file), CameraExifText(file), GpsExifText(file)}) {
            // A line passes if it is the dashed header or ends right after its label. "value:"
            // needs its own test because the DOP label has no blank after the colon.
            for (const QString& line : t.split("\r\n", Qt::SkipEmptyParts))
                EXPECT_TRUE(line.startsWith("---") || line.endsWith(": ") || line.endsWith("value:"))
                    << b.name << ": " << line.toStdString();
        }
        EXPECT_EQ(DicomTagsText(file).count("\r\n"), 11);
    }
    EXPECT_EQ(GpsExifText(path("missing.jpg")).count("\r\n"), 28);
    EXPECT_EQ(lineValue(GeneralTagsText(good), "Artist: "), "Ann");
}

TEST_F(TagFiles, ImageInformationRowsAgreeWithExiftool)
{
    const QString jpg = path("info.jpg");
    ASSERT_TRUE(writePhoto(jpg, 640, 480));
    const QVector<TagLine> rows = ImageInfoRows(jpg);
    // The rows are checked by position from here on, so their order is part of what is tested.
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0].listLabel, "File Format");
    EXPECT_FALSE(rows[0].value.isEmpty());
    EXPECT_EQ(rows[1].value, exiftoolValue(jpg, "ImageWidth") + " Pixels");
    EXPECT_EQ(rows[2].value, exiftoolValue(jpg, "ImageHeight") + " Pixels");
    EXPECT_EQ(rows[3].value, "24 bits");
    // The size of the decoded pixels, 640 x 480 x 3 bytes = 921600, as against the next row, which
    // gives the size of the compressed file on disk.
    EXPECT_EQ(rows[7].value, "921600 bytes");
    EXPECT_EQ(rows[8].value, QString::number(QFileInfo(jpg).size()) + " bytes");
    EXPECT_FALSE(rows[9].value.isEmpty());

    // A file date of exactly midnight shows the date alone; any other time shows both.
    QFile file(jpg);
    // The file has to be open for setFileTime to work. ReadWrite keeps its content, whereas
    // WriteOnly would cut the picture to nothing.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDate day(2004, 3, 5);
    ASSERT_TRUE(file.setFileTime(QDateTime(day, QTime(0, 0)), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(ImageInfoRows(jpg)[9].value, QLocale().toString(day, QLocale::ShortFormat));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(day, QTime(14, 7, 9)), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(ImageInfoRows(jpg)[9].value.startsWith(QLocale().toString(day, QLocale::ShortFormat) + " "));
    EXPECT_TRUE(ImageInfoRows(jpg)[9].value.contains("14:07:09"));

    const QVector<TagLine> none = ImageInfoRows(path("missing.jpg"));
    // A missing file still gives all ten labelled rows, so a caller can rely on the positions.
    ASSERT_EQ(none.size(), 10);
    for (const TagLine& r : none)
        EXPECT_TRUE(r.value.isEmpty()) << r.listLabel.toStdString();
}

TEST_F(TagFiles, ReportListsAreRebuiltFromScratch)
{
    const QString jpg = path("list.jpg");
    ASSERT_TRUE(writePhoto(jpg));
    ASSERT_TRUE(exiftoolWrite(jpg, {"-FNumber=2.8", "-GPSLatitudeRef=S"}));
    // One widget serves all four lists in turn. The counts fall from 31 to 27, 11 and 10, so rows
    // left over from the list before would show up at once.
    QTableWidget list;
    FillCameraList(&list, jpg);
    ASSERT_EQ(list.rowCount(), 31);
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), "Camera Tag");
    EXPECT_EQ(list.horizontalHeaderItem(1)->text(), "Value");
    EXPECT_EQ(list.item(3, 0)->text(), "F stop");
    EXPECT_EQ(list.item(3, 1)->text(), "f/2.8");
    EXPECT_TRUE(list.showGrid());
    FillGpsList(&list, jpg);
    ASSERT_EQ(list.rowCount(), 27);
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), "GPS Tag");
    EXPECT_EQ(list.item(1, 1)->text(), "South");
    FillDicomList(&list, path("missing.dic"));
    ASSERT_EQ(list.rowCount(), 11);
    EXPECT_EQ(list.item(0, 0)->text(), "Patient Name");
    // An empty value still needs an item in its cell: item() returns null for a cell without one,
    // and the call to text() would then crash.
    EXPECT_TRUE(list.item(0, 1)->text().isEmpty());
    FillImageInfoList(&list, jpg);
    ASSERT_EQ(list.rowCount(), 10);
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), "Image Field");
}

} // namespace
