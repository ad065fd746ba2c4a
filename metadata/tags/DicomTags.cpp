/*
 * Turns the DICOM slots of an image into labelled text lines by giving a fixed table to
 * DecodeTable. All rows share one decoder, which passes the stored text on and gives an empty
 * string when the slot has none.
 */
#include "metadata/tags/TagDecoders.h"

#include <array>

#include "metadata/tags/SlotReading.h"

namespace metadata {

namespace {

// DICOM values are shown exactly as the file holds them: names, dates and codes alike.
QString asStored(const platform::imaging::SlotValue& v)
{
    return SlotText(v).value_or(QString());
}

// A field that needs formatting, such as a date, can get its own decoder in its row without
// touching the others.
constexpr auto kDicomTable = std::to_array<TagEntry>({
    {10, u"Patient Name", u"Patient Name: ", asStored},
    {11, u"Patient ID", u"Patient ID: ", asStored},
    {12, u"Patient Birth Date", u"Patient Birth Date: ", asStored},
    {13, u"Patient Sex", u"Patient Sex: ", asStored},
    {14, u"Study Instance ID", u"Study Instance ID: ", asStored},
    {15, u"Study Date", u"Study Date: ", asStored},
    {16, u"Study Time", u"Study Time: ", asStored},
    {17, u"Referring Physician", u"Referring Physician: ", asStored},
    {18, u"Series Modality", u"Series Modality: ", asStored},
    {19, u"Series ID", u"Series ID: ", asStored},
    {20, u"Series Number", u"Series Number: ", asStored},
});

} // namespace

QVector<TagLine> DecodeDicomTags(const SlotSource& source)
{
    return DecodeTable(kDicomTable.data(), kDicomTable.data() + kDicomTable.size(), source);
}

} // namespace metadata
