#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <vector>

#include "mapcontrols/placefind/FeatureRecord.h"

/// The request to the place-search service and the reading of its answer page.
namespace mapcontrols::placefind {

inline constexpr qint32 kMaximumFeatureLimit = 5000;

/// The request address for a WHERE-clause text (ANSI): base, the page, the escaped text and
/// the limit clause. Empty for an empty text.
QByteArray BuildSearchUrl(const QByteArray& baseAddress, const QByteArray& text, qint32 limit);
/// The text as the service expects it in the address.
QByteArray EscapeSearchText(const QByteArray& text);
/// The count after the first "[" of a page; 0 without one.
qint32 ReadResultCount(const QByteArray& page);
/// The records of a page: as many as its count says and its lines hold.
std::vector<FeatureRecord> ParseResultPage(const QByteArray& page);
/// One record line (state|name|type|county|latitude|longitude|elevation|topo); nothing
/// when the line has fewer than seven "|".
std::optional<FeatureRecord> ParseFeatureRecord(const QByteArray& line);

/// True once the search has been given up (Esc, the window closing, the program quitting).
using CancelCheck = std::function<bool()>;

/// Fetches an address; the whole answer, or nothing on any failure. A fetch that cancelled
/// says is given up at once, its connection closed.
using PageFetcher = std::function<std::optional<QByteArray>(const QByteArray& address, const CancelCheck& cancelled)>;

/// Bounds of a search's fetch. The service reads its table before the first byte of its
/// answer, so it is given longer to start than a tile server.
inline constexpr int kSearchConnectTimeoutMs = 5000;
inline constexpr int kSearchFirstByteTimeoutMs = 15000;
inline constexpr int kSearchTotalTimeoutMs = 60000;

/// Fetches an address over HTTP with the service's agent name and bounded time-outs.
std::optional<QByteArray> HttpGetToMemory(const QByteArray& address, const CancelCheck& cancelled = {});

/// The whole search: address, fetch, parse. No records on any failure.
std::vector<FeatureRecord> RunPlaceSearch(const QByteArray& baseAddress, const QByteArray& text, qint32 limit,
                                          const PageFetcher& fetch = HttpGetToMemory,
                                          const CancelCheck& cancelled = {});

} // namespace mapcontrols::placefind
