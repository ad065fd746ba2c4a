/*
 * Runs a decoding table against a slot source and joins the resulting lines into panel text.
 */
#include "metadata/tags/TagTable.h"

namespace metadata {

QVector<TagLine> DecodeTable(const TagEntry* begin, const TagEntry* end, const SlotSource& source)
{
    QVector<TagLine> lines;
    lines.reserve(end - begin);
    for (const TagEntry* e = begin; e != end; ++e) {
        TagLine line{QString::fromUtf16(e->listLabel), QString::fromUtf16(e->textLabel), {}};
        // Calling an empty std::function would throw, so without a source the values stay empty.
        // Decoders also receive values of absent slots and must check the kind themselves.
        if (source)
            line.value = e->decode(source(e->slot));
        lines.append(line);
    }
    return lines;
}

QString TagPanelText(const QString& header, const QVector<TagLine>& lines)
{
    const QLatin1String crlf("\r\n");
    QString text;
    if (!header.isEmpty())
        text += header + crlf;
    for (const TagLine& line : lines)
        text += line.textLabel + line.value + crlf;
    return text;
}

} // namespace metadata
