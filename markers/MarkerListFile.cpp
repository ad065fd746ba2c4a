#include "markers/MarkerListFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <limits>

#include "markers/InputItems.h"
#include "markers/MarkerNumbers.h"
#include "platform/settings/AtomicWrite.h"
#include "platform/text/StoredText.h"

namespace markers::markerfile {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
// How much of a file is read and decoded at a time: a long list is never held whole, in
// bytes or in text.
constexpr qint64 kPieceBytes = qint64(1) << 20;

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
    std::optional<QString> item[10];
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
    m = MarkerRecord{*item[0], *lat, *lon, *altitude, *item[4], *shape, *colour, *item[7], *visible, *index};
    return std::nullopt;
}

MarkerListRead readRecords(InputItems& items)
{
    MarkerListRead result;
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

// The device's next piece of text; empty at its end, and with stopAtError once the decoder
// has met a byte it cannot read.
QString nextPiece(QIODevice& device, QStringDecoder& decoder, bool stopAtError)
{
    while (!(stopAtError && decoder.hasError())) {
        const QByteArray bytes = device.read(kPieceBytes);
        if (bytes.isEmpty())
            return {};
        QString text = decoder.decode(bytes);
        if (!text.isEmpty() && !(stopAtError && decoder.hasError()))
            return text;
    }
    return {};
}

// True when the rest of the device and what the decoder holds back are UTF-8 too: a
// sequence the file's last bytes leave open is cut short, which a line end after it shows.
bool restIsUtf8(QIODevice& device, QStringDecoder& utf8)
{
    while (!nextPiece(device, utf8, true).isEmpty()) { }
    const QString lineEnd = utf8.decode(QByteArrayView("\n")); // decoded when made a text
    return !utf8.hasError();
}

// Reads the list in one pass as UTF-8, a piece at a time. A file that turns out not to be
// UTF-8 (which is told at its first such byte, so early in such files) is read again from
// the start as Windows-1252: the same text as decoding the whole file at once would give.
MarkerListRead readList(QIODevice& device)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    InputItems asUtf8([&] { return nextPiece(device, utf8, true); });
    MarkerListRead read = readRecords(asUtf8);
    if (!utf8.hasError() && restIsUtf8(device, utf8))
        return read;
    if (!device.seek(0))
        return {{}, MarkerListEnd::Unreadable};
    QStringDecoder legacy = platform::LegacyTextDecoder();
    InputItems asLegacy([&] { return nextPiece(device, legacy, false); });
    return readRecords(asLegacy);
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
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readList(buffer);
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
    return readList(file);
}

} // namespace markers::markerfile
