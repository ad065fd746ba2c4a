#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <mutex>

#include "FakeHttpServer.h"

/// A tile service on 127.0.0.1 with its own thread (the map's fetches block the test's thread).
/// It records every request target in order and answers each with a 200 x 200 tile whose
/// solid colour encodes its tile numbers X and Y, so a composed picture can be checked pixel
/// by pixel. Single requests can be made to fail, to carry a broken picture, or to hang.
class FakeTileServer
{
public:
    enum class Reply
    {
        Tile,
        HtmlError,
        NotAPicture,
        SmallTile,
        Hang
    };
    enum class Format
    {
        Png,
        Jpeg
    };

    explicit FakeTileServer(Format format = Format::Png);

    bool isListening() const { return m_http->port() != 0; }
    /// "http://127.0.0.1:<port>/tile.ashx?"
    QString base() const;
    /// The request targets received so far ("/tile.ashx?T=1&S=11&..."), in order.
    QStringList requests() const;
    /// The reply to the n-th request (counting from 1); every other request gets its tile.
    void setReply(int requestNumber, Reply reply);
    /// Serves these bytes (a JPEG) for every tile instead of the colour-coded ones.
    void setFixedTile(const QByteArray& picture);
    /// Every answer waits this long before it is sent.
    void setDelay(int ms);
    /// Header lines (each ending in CR LF) sent with every tile, e.g. cache headers.
    void setTileHeaders(const QByteArray& lines);

    /// The colour of tile (X, Y).
    static QRgb colourOf(int x, int y);

private:
    FakeHttpServer::Reply answer(const FakeHttpServer::Request& request);
    QByteArray tilePicture(const QByteArray& target, int side) const;

    Format m_format;
    mutable std::mutex m_mutex;
    int m_answered = 0;
    std::map<int, Reply> m_replies;
    QByteArray m_fixedTile;
    int m_delayMs = 0;
    QByteArray m_tileHeaders;
    std::unique_ptr<FakeHttpServer> m_http; // last: its thread uses the members above
};
