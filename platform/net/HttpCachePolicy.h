#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace platform::net {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

/// The value of a header, its name matched in any case; empty when it is absent.
QByteArray HeaderValue(const HeaderList& headers, const QByteArray& name);

/// What a server's answer allows a private cache to do with it.
struct CachePolicy
{
    bool storable = false;   // no "no-store", no "Vary", and either fresh for a while or revalidatable
    qint64 freshUntilMs = 0; // ms since the epoch; up to then the answer is used without asking
};

/// Reads Cache-Control (no-store, no-cache, max-age), Age, Expires and Date of a 200
/// answer received at nowMs. An answer without an explicit lifetime is fresh for no time
/// at all: it is kept only when it has a validator (ETag or Last-Modified) to ask with.
CachePolicy ReadCachePolicy(const HeaderList& headers, qint64 nowMs);

/// The lifetime a 304 answer gives an entry it revalidated, at nowMs.
qint64 RefreshedFreshUntil(const HeaderList& headers, qint64 nowMs);

} // namespace platform::net
