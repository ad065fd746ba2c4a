/*
 * Runs the camera, GPS, DICOM and general decoders on a default-built SlotSource and pins the
 * texts they produce, character for character. Each test decodes into a vector of TagLine, pulls
 * out the list wording with listLabels and passes the same vector to TagPanelText for the panel
 * wording; the second general variant is checked as a list alone. The two wordings are spelled out
 * separately because they differ in places, so one cannot be derived from the other. Whole lists
 * and whole texts are compared, so a label added, dropped, reworded or moved fails its test. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "metadata/tags/TagDecoders.h"

using namespace metadata;

// Every label of every decoder, in order, as the viewer's lists and the information panel
// show them: a file without any of the tags gives the whole panel text with empty values.
namespace {

// Gathers the list wording in decoded order, one entry per line with no filtering or merging, so
// the size of the result is also the number of lines decoded. No lines give an empty list. The
// panel wording is not looked at here; TagPanelText covers it.
QStringList listLabels(const QVector<TagLine>& lines)
{
    QStringList labels;
    for (const TagLine& line : lines)
        labels << line.listLabel;
    return labels;
}

// Covers 31 camera tags. List and panel are both fed from one decode, so a tag has the same
// position in the two.
TEST(TagLabels, CameraListAndPanelText)
{
    // A source without values must still yield a line for every tag expected below: a decoder that
    // left out valueless tags would make both comparisons come out short.
    const QVector<TagLine> lines = DecodeCameraTags(SlotSource{});
    // The braced list needs its own parentheses because the preprocessor does not treat braces as
    // grouping: without them each comma would start another argument of EXPECT_EQ. Trailing blanks
    // count too: the list has "Image Sensor Type " with one, while the panel line has none before
    // its colon.
    EXPECT_EQ(listLabels(lines),
              (QStringList{"EXIF Version",
                           "Flash Taken",
                           "Brightness",
                           "F stop",
                           "Focus Distance",
                           "Aperture",
                           "Shutter Speed (APEX)",
                           "Exposure Time",
                           "Metering Mode",
                           "Light Source",
                           "Exposure Program",
                           "Origional Date",
                           "Date Digitized",
                           "Related Sound File",
                           "Flash Energy",
                           "Focal Length",
                           "Exposure Bias (APEX)",
                           "Spectral Sensitivity",
                           "ISO Rating",
                           "Subject Location",
                           "Exposure Index",
                           "Focal Plane X Resolution",
                           "Focal Plane Y Resolution",
                           "Supported FlashPix Version",
                           "Image Source",
                           "Scene Type",
                           "Image Sensor Type ",
                           "CFA Pattern",
                           "Spatial Frequency Response",
                           "Optoelectric Coefficient ",
                           "Color Space"}));
    // The header takes a line of its own, then each tag gives label, colon, blank, value and a CR
    // LF, the last tag included. The blank stays when the value is empty, so "Flash Taken" ends in
    // a colon and a blank before the line break. The adjacent literals are joined into one string
    // at compile time.
    EXPECT_EQ(TagPanelText(kCameraExifHeader, lines),
              QStringLiteral("------------- Camera Exif Information -----------------\r\n"
                             "EXIF Version: \r\n"
                             "Flash Taken: \r\n"
                             "Brightness: \r\n"
                             "F stop: \r\n"
                             "Focus Distance: \r\n"
                             "Aperture: \r\n"
                             "Shutter Speed (APEX): \r\n"
                             "Exposure Time: \r\n"
                             "Metering Mode: \r\n"
                             "Light Source: \r\n"
                             "Exposure Program: \r\n"
                             "Origional Date: \r\n"
                             "Date Digitized: \r\n"
                             "Related Sound File: \r\n"
                             "Flash Energy: \r\n"
                             "Focal Length: \r\n"
                             "Exposure Bias (APEX): \r\n"
                             "Spectral Sensitivity: \r\n"
                             "ISO Rating: \r\n"
                             "Subject Location: \r\n"
                             "Exposure Index: \r\n"
                             "Focal Plane X Resolution: \r\n"
                             "Focal Plane Y Resolution: \r\n"
                             "Supported FlashPix Version: \r\n"
                             "Image Source: \r\n"
                             "Scene Type: \r\n"
                             "Image Sensor Type: \r\n"
                             "CFA Pattern: \r\n"
                             "Spatial Frequency Response: \r\n"
                             "Optoelectric Coefficient: \r\n"
                             "Color Space: \r\n"));
}

// Covers 27 GPS tags, with the same two comparisons as the camera test.
TEST(TagLabels, GpsListAndPanelText)
{
    const QVector<TagLine> lines = DecodeGpsTags(SlotSource{});
    // "GPS Satellites Used " carries a trailing blank in the list and none in the panel, so the
    // wording of one must not be reused for the other.
    EXPECT_EQ(listLabels(lines),
              (QStringList{"GPS Version",
                           "North or South Latitude",
                           "Latitude",
                           "East or West Longitude",
                           "Longitude",
                           "Reference Altitude",
                           "Altitude",
                           "Time Stamp in UTC",
                           "GPS Satellites Used ",
                           "Status of the GPS Receiver",
                           "GPS Measurement Mode",
                           "DOP (data precision) value",
                           "Speed Measuring Unit",
                           "Speed of the GPS receiver",
                           "Direction of Movement",
                           "Direction of GPS Receiver Movement",
                           "Direction of Photography",
                           "Direction of Photography in the Recorded Image",
                           "Geodetic Survey Data",
                           "North or South Latitude Destination Point",
                           "Latitude Destination Point",
                           "East or West Longitude Destination Point",
                           "Longitude Destination Point",
                           "Destination Point Unit",
                           "Bearing - Destination Point",
                           "Destination Point Unit Measure",
                           "Distance to the Destination Point"}));
    // The DOP line differs from its neighbours: its colon is followed directly by the line break,
    // with no blank between. A formatter that added the blank to every label alike would fail
    // here.
    EXPECT_EQ(TagPanelText(kGpsExifHeader, lines),
              QStringLiteral("--------------- GPS Exif Tags ----------------------------\r\n"
                             "GPS Version: \r\n"
                             "North or South Latitude: \r\n"
                             "Latitude: \r\n"
                             "East or West Longitude: \r\n"
                             "Longitude: \r\n"
                             "Reference Altitude: \r\n"
                             "Altitude: \r\n"
                             "Time Stamp in UTC: \r\n"
                             "GPS Satellites Used: \r\n"
                             "Status of the GPS Receiver: \r\n"
                             "GPS Measurement Mode: \r\n"
                             "DOP (data precision) value:\r\n"
                             "Speed Measuring Unit: \r\n"
                             "Speed of the GPS receiver: \r\n"
                             "Direction of Movement: \r\n"
                             "Direction of GPS Receiver Movement: \r\n"
                             "Direction of Photography: \r\n"
                             "Direction of Photography in the Recorded Image: \r\n"
                             "Geodetic Survey Data: \r\n"
                             "North or South Latitude Destination Point: \r\n"
                             "Latitude Destination Point: \r\n"
                             "East or West Longitude Destination Point: \r\n"
                             "Longitude Destination Point: \r\n"
                             "Destination Point Unit: \r\n"
                             "Bearing - Destination Point: \r\n"
                             "Destination Point Unit Measure: \r\n"
                             "Distance to the Destination Point: \r\n"));
}

// Covers 11 DICOM tags, whose list and panel wordings are the same apart from the colon and blank.
TEST(TagLabels, DicomListAndPanelText)
{
    const QVector<TagLine> lines = DecodeDicomTags(SlotSource{});
    EXPECT_EQ(listLabels(lines),
              (QStringList{"Patient Name", "Patient ID", "Patient Birth Date", "Patient Sex", "Study Instance ID",
                           "Study Date", "Study Time", "Referring Physician", "Series Modality", "Series ID",
                           "Series Number"}));
    // An empty header adds nothing, not even an empty line: the text starts straight with the
    // first label.
    EXPECT_EQ(TagPanelText({}, lines),
              QStringLiteral("Patient Name: \r\n"
                             "Patient ID: \r\n"
                             "Patient Birth Date: \r\n"
                             "Patient Sex: \r\n"
                             "Study Instance ID: \r\n"
                             "Study Date: \r\n"
                             "Study Time: \r\n"
                             "Referring Physician: \r\n"
                             "Series Modality: \r\n"
                             "Series ID: \r\n"
                             "Series Number: \r\n"));
}

// Covers the nine general fields, whose wording in the list depends on the boolean given to the
// decoder. The panel text is pinned for false.
TEST(TagLabels, GeneralFieldsAndPanelTextOfOtherFiles)
{
    const QVector<TagLine> lines = DecodeGeneralTags(SlotSource{}, false);
    // These list labels carry their own colon, unlike those of the other decoders, so whatever
    // shows them must not add a second one.
    EXPECT_EQ(listLabels(lines),
              (QStringList{"Aritst:", "Copyright:", "Date Created:", "Computer:", "Make:", "Model:", "Document:",
                           "Page:", "Software:"}));
    // Several fields are worded differently here than in the list: "Date Created:" becomes
    // "Creation Date/Time", "Computer:" becomes "Host Computer" and "Page:" becomes "Name of
    // Page". The order of the fields is the same.
    EXPECT_EQ(TagPanelText(kGeneralTagsHeader, lines),
              QStringLiteral("--------------- General Image Tags ---------------------\r\n"
                             "Artist: \r\n"
                             "Copyright: \r\n"
                             "Creation Date/Time: \r\n"
                             "Host Computer: \r\n"
                             "Make: \r\n"
                             "Model: \r\n"
                             "Name of Document: \r\n"
                             "Name of Page: \r\n"
                             "Software: \r\n"));
    // With true there are still nine lines, but the fourth, sixth, seventh and eighth change
    // meaning: Computer, Model, Document and Page give way to Title, Disc., Misc. Info and
    // Warning. The other five keep their label and place, so code that finds a field by position
    // must know which variant it has.
    EXPECT_EQ(listLabels(DecodeGeneralTags(SlotSource{}, true)),
              (QStringList{"Aritst:", "Copyright:", "Date Created:", "Title:", "Make:", "Disc. :", "Misc. Info:",
                           "Warning:", "Software:"}));
}

} // namespace
