#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>
#include <functional>

namespace trailbook::census {

/// The most pixels a census picture may hold, the map's own or one a page names: more than
/// the window can show on any screen, as with map tiles. A reply that claims more is refused
/// from its header, before anything is allocated.
inline constexpr qint64 kMaxCensusPicturePixels = qint64(4096) * 4096;

/// The pictures fetched with a census page, by PageImageAddress.
using PageImages = QHash<QString, QImage>;

/// What the pictures of one page may cost together, and how long each may keep silent. The
/// time-outs bound each picture's own fetch, as with map tiles, never all of them together: a
/// page whose pictures keep coming gets all of them, however long they take together.
struct PageImageLimits
{
    int maxImages = 16;
    qint64 maxBytes = qint64(4) << 20;          ///< all replies together
    qint64 maxPixels = kMaxCensusPicturePixels; ///< all decoded pictures together
    int connectTimeoutMs = 10000;
    int firstByteTimeoutMs = 5000; ///< from a picture's request to its first byte
    int totalTimeoutMs = 20000;    ///< one picture's whole fetch
};

/// The address a name on a page stands for (resolved against the page's address, without
/// a fragment): the key of PageImages.
QString PageImageAddress(const QUrl& page, const QUrl& name);

/// True when an address is on the host the page came from (same scheme, host and port,
/// HTTP or HTTPS): the only place a page's pictures are fetched from.
bool OnPageHost(const QUrl& page, const QUrl& address);

/// Fetches the pictures a page names from the page's own host, blocking (off the window's
/// thread): no redirects followed, nothing else asked, and within the limits; a picture
/// that is refused or does not fit is left out and the next one is asked; once the host
/// keeps silent past a picture's bound or breaks its connection, nothing more is asked. Names past maxImages are never
/// asked for. Once cancelled says so, the fetch under way is given up at once and nothing more is asked.
PageImages FetchPageImages(const QUrl& page, const QStringList& names, const PageImageLimits& limits,
                           const std::function<bool()>& cancelled = {});

} // namespace trailbook::census
