#include "metadata/tags/TagDecoders.h"

#include <QRegularExpression>
#include <array>

#include "metadata/tags/SlotReading.h"

namespace metadata {

namespace {

using platform::imaging::SlotValue;

// Blanks are spaces only, as everywhere in tag and keyword text: tabs stay.
QString trimBlanks(const QString& s)
{
    static const QRegularExpression edgeBlanks(QStringLiteral("^ +| +$"));
    return QString(s).remove(edgeBlanks);
}

QString trimmedText(const SlotValue& v)
{
    return trimBlanks(SlotText(v).value_or(QString()));
}

// One table per label set: the viewer's field label, the panel's line label and the
// slot, in the order of the viewer's nine fields (artist, rights, date, computer, make,
// model, document, page, software), which is also the order of the panel lines. Four
// fields take a PNG text slot in place of a TIFF/EXIF one.
constexpr auto kOtherTable = std::to_array<TagEntry>({
    {0, u"Aritst:", u"Artist: ", trimmedText},
    {1, u"Copyright:", u"Copyright: ", trimmedText},
    {2, u"Date Created:", u"Creation Date/Time: ", trimmedText},
    {4, u"Computer:", u"Host Computer: ", trimmedText},
    {5, u"Make:", u"Make: ", trimmedText},
    {6, u"Model:", u"Model: ", trimmedText},
    {7, u"Document:", u"Name of Document: ", trimmedText},
    {8, u"Page:", u"Name of Page: ", trimmedText},
    {9, u"Software:", u"Software: ", trimmedText},
});

constexpr auto kPngTable = std::to_array<TagEntry>({
    {0, u"Aritst:", u"Artist: ", trimmedText},
    {1, u"Copyright:", u"Copyright: ", trimmedText},
    {2, u"Date Created:", u"Creation Date/Time: ", trimmedText},
    {175, u"Title:", u"Title: ", trimmedText},
    {5, u"Make:", u"Make: ", trimmedText},
    {176, u"Disc. :", u"Disclaimer: ", trimmedText},
    {178, u"Misc. Info:", u"Misc. Information: ", trimmedText},
    {177, u"Warning:", u"Warning: ", trimmedText},
    {9, u"Software:", u"Software: ", trimmedText},
});

const auto& tableFor(bool pngFile)
{
    return pngFile ? kPngTable : kOtherTable;
}

} // namespace

const QString kGeneralTagsHeader = QStringLiteral("--------------- General Image Tags ---------------------");

QVector<TagLine> DecodeGeneralTags(const SlotSource& source, bool pngFile)
{
    const auto& table = tableFor(pngFile);
    return DecodeTable(table.data(), table.data() + table.size(), source);
}

GeneralTagFields ReadGeneralTagFields(const SlotSource& source, bool pngFile)
{
    GeneralTagFields fields;
    const QVector<TagLine> lines = DecodeGeneralTags(source, pngFile);
    for (qsizetype i = 0; i < lines.size(); ++i)
        fields.texts[i] = lines.at(i).value;
    return fields;
}

QMap<int, QString> GeneralTagSlotsToWrite(const GeneralTagFields& fields, bool pngFile, const QString& softwareText,
                                          const QDateTime& now, QString* dateCreated)
{
    const auto& table = tableFor(pngFile);
    QMap<int, QString> out;
    QString date = fields.texts[GeneralTagFields::DateCreated];
    if (date.isEmpty())
        date = now.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (dateCreated)
        *dateCreated = date;
    for (size_t i = 0; i < table.size(); ++i)
        out.insert(table[i].slot, fields.texts[i]);
    out.insert(2, date);
    out.insert(9, softwareText);
    return out;
}

} // namespace metadata
