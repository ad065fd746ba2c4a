#pragma once

#include <QByteArray>
#include <QList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

/// An HTTP server on 127.0.0.1 in its own thread, for code that fetches blocking on the
/// test's thread. It records every request exactly as it arrived and answers each with
/// whatever the test's handler gives: raw bytes, after a delay, or never.
class FakeHttpServer
{
public:
    struct Request
    {
        QByteArray requestLine;                          // "GET /path?query HTTP/1.1"
        QByteArray target;                               // "/path?query", raw
        QList<QByteArray> headerLines;                   // "User-Agent: x", in order
        QByteArray header(const QByteArray& name) const; // value of a header, any case
    };
    struct Reply
    {
        QByteArray raw;    // sent as is: status line, headers, body
        int delayMs = 0;   // wait before sending
        bool hang = false; // never answer; the connection stays open until the client closes it or the server stops
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit FakeHttpServer(Handler handler);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    quint16 port() const { return m_port; }
    QByteArray baseUrl() const; // "http://127.0.0.1:<port>"
    QList<Request> requests() const;
    /// How many connections held unanswered (hang) the client has closed so far.
    int hangUps() const { return m_hangUps; }

    /// A complete answer with a Content-Length; extraHeaders are whole lines, each ending in CR LF.
    static QByteArray page(int status, const QByteArray& body, const QByteArray& contentType = "text/plain",
                           const QByteArray& extraHeaders = {});

private:
    void run();
    void serve(int connection);

    Handler m_handler;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_hangUps{0};
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
    std::thread m_thread;
};
