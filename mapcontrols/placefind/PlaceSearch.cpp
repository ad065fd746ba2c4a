#include "mapcontrols/placefind/PlaceSearch.h"

#include "mapcontrols/common/CNumbers.h"
#include "platform/net/HttpFetch.h"

namespace mapcontrols::placefind {

namespace {

const QByteArray kSearchPage = "/gnissearch2.php?search=";
const QByteArray kLimitWord = "limit";
const QByteArray kAgentName = "RovEvadOzedo";
constexpr qsizetype kNumberOffset = 8; // "limit%20": the number starts just after it
constexpr qsizetype kNumberChars = 19;
constexpr int kFieldSeparators = 7;

bool needsPercentEncoding(unsigned char c)
{
    // "&", "#" and "+" would end the value, start a fragment or turn into a blank at the
    // server; control and non-ASCII bytes do not belong in a request line at all.
    return c == '&' || c == '#' || c == '+' || c < 0x20 || c >= 0x7F;
}

QByteArray limitClause(QByteArray address, qint32 limit)
{
    const qsizetype at = address.indexOf(kLimitWord);
    if (at < 0)
        return address + "%20limit%20" + QByteArray::number(limit);
    const qsizetype numberAt = at + kNumberOffset;
    // An address that ends within "limit%20" has no number there: read it as 0.
    if (numberAt >= address.size())
        return address;
    const qint32 asked = cnum::ToInt(address.mid(numberAt));
    if (asked <= kMaximumFeatureLimit)
        return address;
    address.truncate(numberAt);
    return address + QByteArray::number(kMaximumFeatureLimit);
}

QByteArray withoutFirstComma(QByteArray name)
{
    const qsizetype comma = name.indexOf(',');
    if (comma >= 0)
        name.remove(comma, 1);
    return name;
}

} // namespace

QByteArray EscapeSearchText(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ')
            out += "%20";
        else if (c == '"' || c == '\'')
            out += '*';
        else if (c == '*')
            out += '%';
        else if (needsPercentEncoding(c))
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        else
            out += ch;
    }
    return out;
}

QByteArray BuildSearchUrl(const QByteArray& baseAddress, const QByteArray& text, qint32 limit)
{
    if (text.isEmpty())
        return {};
    return limitClause(baseAddress + kSearchPage + EscapeSearchText(text), limit);
}

qint32 ReadResultCount(const QByteArray& page)
{
    const qsizetype open = page.indexOf('[');
    if (open < 0)
        return 0;
    QByteArray digits = page.mid(open + 1);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (digits.at(i) == '[' || digits.at(i) == ']') {
            digits.truncate(i);
            break;
        }
    }
    return std::max(0, cnum::ToInt(digits, 9));
}

std::optional<FeatureRecord> ParseFeatureRecord(const QByteArray& line)
{
    QList<QByteArray> fields;
    qsizetype start = 0;
    for (int i = 0; i < kFieldSeparators; ++i) {
        const qsizetype bar = line.indexOf('|', start);
        if (bar < 0)
            return std::nullopt;
        fields << line.mid(start, bar - start);
        start = bar + 1;
    }
    FeatureRecord record;
    record.state = fields[0].left(FeatureRecord::kStateLength);
    record.name = withoutFirstComma(fields[1]).left(FeatureRecord::kNameLength);
    record.type = fields[2].left(FeatureRecord::kTypeLength);
    record.county = fields[3].left(FeatureRecord::kCountyLength);
    record.latitude = cnum::ToDouble(fields[4], kNumberChars);
    record.longitude = cnum::ToDouble(fields[5], kNumberChars);
    record.elevation = cnum::ToInt(fields[6], kNumberChars);
    record.topo = line.mid(start).left(FeatureRecord::kTopoLength);
    return record;
}

std::vector<FeatureRecord> ParseResultPage(const QByteArray& page)
{
    // The page is read as text: a NUL ends it.
    const QByteArray text = page.left(page.indexOf('\0') < 0 ? page.size() : page.indexOf('\0'));
    const qint32 count = ReadResultCount(text);
    if (count == 0)
        return {};
    // Servers end their lines with LF or CR LF; the CR is line end, not text of the last field.
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    lines.removeAll(QByteArray());
    if (lines.size() < 2)
        return {};
    std::vector<FeatureRecord> records;
    // Sized by the lines actually there, never by the count a page claims.
    const qsizetype available = lines.size() - 2;
    records.reserve(static_cast<size_t>(std::min<qsizetype>(count, available)));
    for (qsizetype i = 0; i < count && i < available; ++i) {
        auto record = ParseFeatureRecord(lines.at(2 + i));
        if (!record)
            break; // a damaged line ends the records; those before it stand
        records.push_back(std::move(*record));
    }
    return records;
}

std::optional<QByteArray> HttpGetToMemory(const QByteArray& address, const CancelCheck& cancelled)
{
    platform::net::FetchOptions options;
    options.userAgent = kAgentName;
    options.connectTimeoutMs = kSearchConnectTimeoutMs;
    options.firstByteTimeoutMs = kSearchFirstByteTimeoutMs;
    options.totalTimeoutMs = kSearchTotalTimeoutMs;
    options.cancelled = cancelled;
    const auto result = platform::net::HttpGet(QString::fromUtf8(address), options);
    // The status is not looked at: an error page is read like an answer.
    if (!result.ok)
        return std::nullopt;
    return result.body;
}

std::vector<FeatureRecord> RunPlaceSearch(const QByteArray& baseAddress, const QByteArray& text, qint32 limit,
                                          const PageFetcher& fetch, const CancelCheck& cancelled)
{
    const QByteArray address = BuildSearchUrl(baseAddress, text, limit);
    if (address.isEmpty())
        return {};
    const auto page = fetch(address, cancelled);
    if (!page)
        return {};
    return ParseResultPage(*page);
}

} // namespace mapcontrols::placefind
