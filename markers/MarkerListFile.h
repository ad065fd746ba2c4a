#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "markers/MarkerRecord.h"

namespace markers {

/// How a read of a marker list ended.
enum class MarkerListEnd
{
    Complete,   ///< every record of the file was read
    CutShort,   ///< the file ended inside a record; that record was dropped
    BadValue,   ///< an item did not convert to its field's type; that record and the rest were dropped
    TooMany,    ///< the file holds more than kMaxMarkers records; the first kMaxMarkers were read
    Unreadable, ///< the file could not be opened or read
};

struct MarkerListRead
{
    std::vector<MarkerRecord> records; ///< the complete records before the end, in file order
    MarkerListEnd end = MarkerListEnd::Complete;
};

/// The marker list file: ten lines per record, each ended by CR LF; texts between double
/// quotes, numbers with a period, truth values as #TRUE# / #FALSE#. Written in UTF-8 and
/// read as UTF-8, or as Windows-1252 when the bytes are not valid UTF-8.
namespace markerfile {

/// The file's bytes for records in the given order. A double quote inside a text is
/// written as an apostrophe and a line break as a blank: the format has no escape, and
/// either would make the rest of the file unreadable.
QByteArray Encode(const std::vector<MarkerRecord>& records);

/// Reads records from a file's bytes, never more than kMaxMarkers.
MarkerListRead Decode(const QByteArray& bytes);

/// Writes the file through a temporary file and a rename, so a failed save leaves the
/// old file whole; false with error set when it could not be written.
bool Save(const QString& path, const std::vector<MarkerRecord>& records, QString* error = nullptr);

/// Reads a file; end Unreadable when it could not be opened.
MarkerListRead Load(const QString& path);

} // namespace markerfile

} // namespace markers
