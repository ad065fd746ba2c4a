#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "platform/imaging/metadata/SlotValue.h"

namespace metadata {

/// Where a decoder takes its slot values from: the file's slots in the program, a table
/// of values in tests. A slot the source does not have is an Empty value.
using SlotSource = std::function<platform::imaging::SlotValue(int slot)>;

/// One decoded entry: its label in the viewer's report list, its label in the panel
/// text (which already ends in its blank or colon) and its value, empty when the slot is
/// absent or cannot be decoded.
struct TagLine
{
    QString listLabel;
    QString textLabel;
    QString value;
};

/// One entry of a decoding table: the slot it reads and how its value is decoded.
struct TagEntry
{
    int slot;
    const char16_t* listLabel;
    const char16_t* textLabel;
    QString (*decode)(const platform::imaging::SlotValue& value);
};

/// Every entry read and decoded on its own: a slot that cannot be read or decoded gives
/// an empty value for its own line only.
QVector<TagLine> DecodeTable(const TagEntry* begin, const TagEntry* end, const SlotSource& source);

/// The panel text: the header line (when not empty), then label and value per line,
/// every line ended by CR LF.
QString TagPanelText(const QString& header, const QVector<TagLine>& lines);

} // namespace metadata
