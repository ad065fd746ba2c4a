/*
 * Covers two tag groups that treat text differently: general image tags, where surrounding blanks
 * are removed, and DICOM tags, shown as stored. For the general group a PNG flag decides which
 * slots are read and written and which labels appear, so it is passed through the table, the field
 * reader and the save mapping. The save test checks the opposite direction, from edited fields
 * back to slot numbers.
 */
#include <gtest/gtest.h>

#include "SlotTable.h"
#include "metadata/tags/TagDecoders.h"

using namespace metadata;

namespace {

class GeneralValueTable : public testing::TestWithParam<SlotCase>
{
};

TEST_P(GeneralValueTable, DecodesItsOwnSlotOnly)
{
    // Taken out of the parameter first so that the lambda can capture it: the decoder needs this
    // flag as a second argument, while the shared check supplies only the source.
    const bool png = GetParam().pngFile;
    expectOwnSlotOnly(
        GetParam(), [png](const SlotSource& s) { return DecodeGeneralTags(s, png); }, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GeneralValueTable,
    testing::Values(SlotCase{"artist", 0, text("Ann"), "Artist: ", "Ann"},
                    SlotCase{"blanks removed, tabs kept", 1, text("  (c) Ann\t "), "Copyright: ", "(c) Ann\t"},
                    SlotCase{"date", 2, text("2004:03:05 14:07:09"), "Creation Date/Time: ", "2004:03:05 14:07:09"},
                    SlotCase{"host computer", 4, text("box"), "Host Computer: ", "box"},
                    SlotCase{"make", 5, text("Cam"), "Make: ", "Cam", true},
                    SlotCase{"model", 6, text("X"), "Model: ", "X"},
                    SlotCase{"document", 7, text("doc"), "Name of Document: ", "doc"},
                    SlotCase{"page", 8, text("p1"), "Name of Page: ", "p1"},
                    SlotCase{"software", 9, text("Lumora Explorer 5.2.0"), "Software: ", "Lumora Explorer 5.2.0", true},
                    SlotCase{"png title", 175, text("T"), "Title: ", "T", true},
                    SlotCase{"png disclaimer", 176, text("D"), "Disclaimer: ", "D", true},
                    SlotCase{"png warning", 177, text("W"), "Warning: ", "W", true},
                    SlotCase{"png misc", 178, text("M"), "Misc. Information: ", "M", true}));

// The two "not read" cases fill a slot that belongs to the other file type, then look at the line
// standing in its place: slot 175 must not leak into Host Computer, nor slot 4 into Title.
INSTANTIATE_TEST_SUITE_P(
    AbsentEmptyUndecodable, GeneralValueTable,
    testing::Values(SlotCase{"absent artist", 0, {}, "Artist: ", ""},
                    SlotCase{"only blanks", 0, text("   "), "Artist: ", ""},
                    SlotCase{"artist as a number", 0, integer(5), "Artist: ", ""},
                    SlotCase{"title of a non-PNG file is not read", 175, text("T"), "Host Computer: ", ""},
                    SlotCase{"host computer of a PNG file is not read", 4, text("box"), "Title: ", "", true},
                    SlotCase{"model as bytes", 6, bytes("X"), "Model: ", ""}));

TEST(GeneralTags, PanelLinesOfAPngFileComeInTheirOrder)
{
    const QString t = TagPanelText(kGeneralTagsHeader, DecodeGeneralTags(slotTable({}), true));
    // Comparing the whole text fixes order, labels and line ends at once. The order is not that of
    // the slot numbers: Title, slot 175, comes before Make, slot 5.
    EXPECT_EQ(t,
              QStringLiteral("--------------- General Image Tags ---------------------\r\n"
                             "Artist: \r\nCopyright: \r\nCreation Date/Time: \r\nTitle: \r\n"
                             "Make: \r\nDisclaimer: \r\nMisc. Information: \r\nWarning: \r\n"
                             "Software: \r\n"));
}

TEST(GeneralTags, TheViewerFieldsOfAFileWithoutTagsAreAllEmpty)
{
    // A filled read comes first, which also shows that blanks are removed here as in the decoder.
    // The second read then replaces the whole object, so no Ann may remain.
    GeneralTagFields fields = ReadGeneralTagFields(slotTable({{0, text(" Ann ")}}), false);
    EXPECT_EQ(fields.texts[GeneralTagFields::Artist], "Ann");
    fields = ReadGeneralTagFields(slotTable({}), false);
    for (const QString& f : fields.texts)
        EXPECT_TRUE(f.isEmpty());
}

// Both file types give lines at the same positions, but with other meanings: index 5 is the model
// in one and the disclaimer in the other.
TEST(GeneralTags, FieldLabelsSwitchForPngFiles)
{
    const QVector<TagLine> other = DecodeGeneralTags(slotTable({}), false);
    const QVector<TagLine> png = DecodeGeneralTags(slotTable({}), true);
    EXPECT_EQ(other.at(0).listLabel, "Aritst:");
    EXPECT_EQ(other.at(5).listLabel, "Model:");
    EXPECT_EQ(png.at(3).listLabel, "Title:");
    EXPECT_EQ(png.at(5).listLabel, "Disc. :");
    EXPECT_EQ(png.at(6).listLabel, "Misc. Info:");
    EXPECT_EQ(png.at(7).listLabel, "Warning:");
}

// The Computer field goes to slot 175 for PNG and to slot 4 otherwise. Slot 9 receives the program
// name passed in, not the Other 1.0 held in the fields.
TEST(GeneralTags, SlotsWrittenByASave)
{
    GeneralTagFields fields;
    fields.texts[GeneralTagFields::Artist] = "Ann";
    fields.texts[GeneralTagFields::Computer] = "T";
    fields.texts[GeneralTagFields::Software] = "Other 1.0";
    // A fixed time makes the generated date predictable. It is used only while DateCreated is
    // empty.
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
    QString date;
    const QMap<int, QString> png = GeneralTagSlotsToWrite(fields, true, "Lumora Explorer 5.2.0", now, &date);
    EXPECT_EQ(date, "2024:03:05 14:07:09");
    EXPECT_EQ(png.value(2), "2024:03:05 14:07:09");
    EXPECT_EQ(png.value(9), "Lumora Explorer 5.2.0");
    EXPECT_EQ(png.value(175), "T");
    // These fields were never set, yet their slots must be in the map. contains() is needed
    // because value() returns an empty string for a missing key as well.
    EXPECT_TRUE(png.contains(176) && png.contains(177) && png.contains(178));
    EXPECT_FALSE(png.contains(4) || png.contains(6) || png.contains(7) || png.contains(8));

    // The same fields object is used again, so Artist and Computer are still set. A date that is
    // already there must win over now.
    fields.texts[GeneralTagFields::DateCreated] = "2001:01:01 00:00:00";
    const QMap<int, QString> tif = GeneralTagSlotsToWrite(fields, false, "Lumora Explorer 5.2.0", now);
    EXPECT_EQ(tif.value(2), "2001:01:01 00:00:00");
    EXPECT_EQ(tif.value(4), "T");
    EXPECT_EQ(tif.value(0), "Ann");
    EXPECT_FALSE(tif.contains(175));
}

class DicomValueTable : public testing::TestWithParam<SlotCase>
{
};

// Blanks around the physician's name survive and the birth date stays 19700101, unlike the
// trimming in the general tags.
TEST_P(DicomValueTable, ShowsTheValueAsStored)
{
    expectOwnSlotOnly(GetParam(), DecodeDicomTags, 11);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DicomValueTable,
    testing::Values(SlotCase{"name", 10, text("Doe^John"), "Patient Name: ", "Doe^John"},
                    SlotCase{"birth date not reformatted", 12, text("19700101"), "Patient Birth Date: ", "19700101"},
                    SlotCase{"series number", 20, text("7"), "Series Number: ", "7"},
                    SlotCase{"blanks kept", 17, text(" Dr Who "), "Referring Physician: ", " Dr Who "}));

INSTANTIATE_TEST_SUITE_P(AbsentEmptyUndecodable, DicomValueTable,
                         testing::Values(SlotCase{"absent name", 10, {}, "Patient Name: ", ""},
                                         SlotCase{"empty id", 11, text(""), "Patient ID: ", ""},
                                         SlotCase{"sex as a number", 13, integer(1), "Patient Sex: ", ""}));

TEST(DicomTags, ElevenLinesWithoutAHeading)
{
    // An empty header must not add a line of its own, so the text begins directly with the first
    // label and has one CR LF per tag.
    const QString t = TagPanelText({}, DecodeDicomTags(slotTable({})));
    EXPECT_TRUE(t.startsWith(QStringLiteral("Patient Name: \r\n")));
    EXPECT_EQ(t.count(QStringLiteral("\r\n")), 11);
    EXPECT_TRUE(t.endsWith(QStringLiteral("Series Number: \r\n")));
}

} // namespace
