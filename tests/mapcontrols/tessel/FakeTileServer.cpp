/*
 * Answers tile requests with generated pictures whose colour follows from the X and Y in the
 * request's query. The HTTP server calls back into the answering code on its own thread, while
 * tests change the settings from theirs, so a mutex guards those settings. Each request copies
 * them under the lock and builds its reply after releasing it, so a setter affects only requests
 * not yet counted.
 */
#include "FakeTileServer.h"

#include <QBuffer>
#include <QUrlQuery>

FakeTileServer::FakeTileServer(Format format)
    : m_format(format)
    , m_http(std::make_unique<FakeHttpServer>([this](const FakeHttpServer::Request& r) { return answer(r); }))
{
}

QString FakeTileServer::base() const
{
    return QString::fromLatin1(m_http->baseUrl()) + QStringLiteral("/tile.ashx?");
}

QStringList FakeTileServer::requests() const
{
    QStringList targets;
    for (const FakeHttpServer::Request& r : m_http->requests())
        targets << QString::fromLatin1(r.target);
    return targets;
}

void FakeTileServer::setReply(int requestNumber, Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_replies[requestNumber] = reply;
}

void FakeTileServer::setFixedTile(const QByteArray& picture)
{
    std::lock_guard lock(m_mutex);
    m_fixedTile = picture;
}

void FakeTileServer::setDelay(int ms)
{
    std::lock_guard lock(m_mutex);
    m_delayMs = ms;
}

void FakeTileServer::setTileHeaders(const QByteArray& lines)
{
    std::lock_guard lock(m_mutex);
    m_tileHeaders = lines;
}

QRgb FakeTileServer::colourOf(int x, int y)
{
    // Red and green take the low bytes of X and Y, blue the next four bits of each. Tile (1459,
    // 11193) is (0x5B3, 0x2BB9) and gives red 0xB3, green 0xB9, blue 0x5B. Numbers 4096 apart
    // share a colour.
    return qRgb(x & 0xFF, y & 0xFF, (((x >> 8) & 0xF) << 4) | ((y >> 8) & 0xF));
}

FakeHttpServer::Reply FakeTileServer::answer(const FakeHttpServer::Request& request)
{
    Reply reply = Reply::Tile;
    QByteArray fixed;
    QByteArray headers;
    int delayMs = 0;
    {
        std::lock_guard lock(m_mutex);
        // The count rises before the lookup, so the first request is number 1, and requests
        // without a scripted reply are counted too.
        const auto it = m_replies.find(++m_answered);
        if (it != m_replies.end())
            reply = it->second;
        fixed = m_fixedTile;
        headers = m_tileHeaders;
        delayMs = m_delayMs;
    }
    const QByteArray type = m_format == Format::Png ? "image/png" : "image/jpeg";
    const auto delayed = [delayMs](const QByteArray& raw) { return FakeHttpServer::Reply{raw, delayMs}; };
    switch (reply) {
    case Reply::Hang:
        return {{}, 0, true};
    case Reply::HtmlError:
        return delayed(FakeHttpServer::page(404, "<html><body>No tile here</body></html>", "text/html"));
    case Reply::NotAPicture:
        return delayed(
            FakeHttpServer::page(200, QByteArray("\xFF\xD8\xFF\xE0 this is not a picture", 28), "image/jpeg"));
    case Reply::SmallTile:
        return delayed(FakeHttpServer::page(200, tilePicture(request.target, 100), type, headers));
    case Reply::Tile:
        break;
    }
    // Reached only by ordinary tiles: the scripted failures and the small tile have returned by
    // now and ignore the fixed picture.
    if (!fixed.isEmpty())
        return delayed(FakeHttpServer::page(200, fixed, "image/jpeg", headers));
    return delayed(FakeHttpServer::page(200, tilePicture(request.target, 200), type, headers));
}

QByteArray FakeTileServer::tilePicture(const QByteArray& target, int side) const
{
    const QUrlQuery query(QString::fromLatin1(target.mid(target.indexOf('?') + 1)));
    QImage tile(side, side, QImage::Format_RGB32);
    tile.fill(
        colourOf(query.queryItemValue(QStringLiteral("X")).toInt(), query.queryItemValue(QStringLiteral("Y")).toInt()));
    QByteArray body;
    QBuffer buffer(&body);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, m_format == Format::Png ? "PNG" : "JPEG", 100);
    return body;
}
