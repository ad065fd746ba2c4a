#include "markers/MarkerListFile.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

#include "markers/InputItems.h"
#include "markers/MarkerNumbers.h"
#include "platform/settings/AtomicWrite.h"
#include "platform/text/StoredText.h"

namespace markers::markerfile {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

QByteArray quoted(QString text)
{
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return '"' + text.toUtf8() + '"';
}

void appendRecord(QByteArray& out, const MarkerRecord& m)
{
    for (const QByteArray& line :
         {quoted(m.Name), numbers::FileDouble(m.Latitude), numbers::FileDouble(m.Longitude),
          QByteArray::number(m.Altitude), quoted(m.Comment), QByteArray::number(m.Shape), QByteArray::number(m.Colour),
          quoted(m.Symbol), m.Visible ? QByteArrayLiteral("#TRUE#") : QByteArrayLiteral("#FALSE#"),
          QByteArray::number(m.Index)}) {
        out += line;
        out += kLineEnd;
    }
}

// An empty item reads as 0 for numbers, as the reader of this format always has.
std::optional<double> toDouble(QStringView item)
{
    if (item.trimmed().isEmpty())
        return 0.0;
    return numbers::ParseFileNumber(item);
}

// Fractions round half to even; a value outside the field's range does not convert.
template <typename Int> std::optional<Int> toInteger(QStringView item)
{
    const std::optional<double> value = toDouble(item);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(rounded);
}

std::optional<bool> toBool(QStringView item)
{
    const QStringView text = item.trimmed();
    if (text.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0 || text.isEmpty())
        return false;
    const std::optional<double> value = numbers::ParseFileNumber(text);
    if (!value)
        return std::nullopt;
    return *value != 0;
}

// Fills one record from the next ten items; the end reason when that failed.
std::optional<MarkerListEnd> readRecord(InputItems& items, MarkerRecord& m)
{
    std::optional<QStringView> item[10];
    for (auto& slot : item) {
        slot = items.next();
        if (!slot)
            return MarkerListEnd::CutShort;
    }
    const auto lat = toDouble(*item[1]);
    const auto lon = toDouble(*item[2]);
    const auto altitude = toInteger<qint32>(*item[3]);
    const auto shape = toInteger<qint16>(*item[5]);
    const auto colour = toInteger<qint32>(*item[6]);
    const auto visible = toBool(*item[8]);
    const auto index = toInteger<qint16>(*item[9]);
    if (!lat || !lon || !altitude || !shape || !colour || !visible || !index)
        return MarkerListEnd::BadValue;
    m = MarkerRecord{item[0]->toString(), *lat,     *lon,  *altitude, item[4]->toString(), *shape, *colour,
                     item[7]->toString(), *visible, *index};
    return std::nullopt;
}

} // namespace

QByteArray Encode(const std::vector<MarkerRecord>& records)
{
    QByteArray out;
    out.reserve(qsizetype(records.size()) * 80);
    for (const MarkerRecord& m : records)
        appendRecord(out, m);
    return out;
}

MarkerListRead Decode(const QByteArray& bytes)
{
    MarkerListRead result;
    const QString text = platform::DecodeStoredText(bytes);
    InputItems items(text);
    while (!items.atEnd()) {
        if (result.records.size() >= size_t(kMaxMarkers)) {
            result.end = MarkerListEnd::TooMany;
            return result;
        }
        MarkerRecord m;
        if (const auto failure = readRecord(items, m)) {
            result.end = *failure;
            return result;
        }
        result.records.push_back(std::move(m));
    }
    return result;
}

bool Save(const QString& path, const std::vector<MarkerRecord>& records, QString* error)
{
    // A list goes where the user chose; a folder that is not there is an error, not made.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (error)
            *error = QStringLiteral("cannot write %1: the folder %2 does not exist").arg(path, folder);
        return false;
    }
    // Written whole or not at all: a short write on a full disk must not replace the list.
    return platform::WriteFileAtomically(path, Encode(records), error);
}

MarkerListRead Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, MarkerListEnd::Unreadable};
    return Decode(file.readAll());
}

} // namespace markers::markerfile
