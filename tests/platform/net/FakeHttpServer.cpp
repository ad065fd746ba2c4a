/*
 * Serves canned HTTP answers from one background thread, one connection at a time. The constructor
 * opens a loopback listener and starts the thread, which accepts a connection, reads up to the
 * blank line after the headers, records the request, asks the handler for a reply, then sends it
 * or holds the connection open. The waits are cut into short slices that check the stop flag, so
 * the destructor can join the thread soon. The request list is shared with the test's thread and
 * guarded by a mutex.
 */
#include "FakeHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

// Waits for a descriptor to become readable, a little at a time so that stop() is heard.
bool waitReadable(int fd, const std::atomic<bool>& stop, int totalMs)
{
    // Time is counted in slices of 20 ms, so a total of 100 means at most five polls. A closed
    // connection also counts as readable, and the recv() after it reports the end.
    for (int waited = 0; waited < totalMs && !stop; waited += 20) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0)
            return true;
    }
    return false;
}

void pause(const std::atomic<bool>& stop, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stop && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

QByteArray FakeHttpServer::Request::header(const QByteArray& name) const
{
    // The first matching line wins. A missing header and one with an empty value both give an
    // empty result.
    for (const QByteArray& line : headerLines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

FakeHttpServer::FakeHttpServer(Handler handler)
    : m_handler(std::move(handler))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname() then reads back which it was.
    address.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 8) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, since the thread uses the listener at once.
    m_thread = std::thread([this] { run(); });
}

FakeHttpServer::~FakeHttpServer()
{
    // The order matters: the thread polls the listener until it is joined, so the descriptor is
    // closed after that.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

QByteArray FakeHttpServer::baseUrl() const
{
    return "http://127.0.0.1:" + QByteArray::number(m_port);
}

QList<FakeHttpServer::Request> FakeHttpServer::requests() const
{
    // The caller gets a copy, so it can go through the list while the thread adds to it.
    std::lock_guard lock(m_mutex);
    return m_requests;
}

QByteArray FakeHttpServer::page(int status, const QByteArray& body, const QByteArray& contentType,
                                const QByteArray& extraHeaders)
{
    // The extra headers go right before the blank line, which is why each must bring its own CR
    // LF. A body of "abc" gives Content-Length: 3.
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + contentType + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

void FakeHttpServer::run()
{
    while (!m_stop) {
        if (!waitReadable(m_listener, m_stop, 100))
            continue;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        serve(connection);
        ::close(connection);
    }
}

void FakeHttpServer::serve(int connection)
{
    QByteArray received;
    while (!received.contains("\r\n\r\n") && received.size() < 65536) {
        // A client that sends nothing for about 5 s is dropped without being recorded.
        if (!waitReadable(connection, m_stop, 5000))
            return;
        char buffer[4096];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        received.append(buffer, n);
    }
    Request request;
    // Splitting at LF leaves a CR on the lines, which trimmed() removes. For "GET /tile?T=1
    // HTTP/1.1" the target is "/tile?T=1"; value() gives an empty array where a part is missing.
    const QList<QByteArray> lines = received.left(received.indexOf("\r\n\r\n")).split('\n');
    request.requestLine = lines.value(0).trimmed();
    request.target = request.requestLine.split(' ').value(1);
    for (qsizetype i = 1; i < lines.size(); ++i)
        request.headerLines << lines.at(i).trimmed();
    {
        // Recorded before the reply, so a client that has its answer finds its request counted.
        // The lock is released before the handler runs, which may therefore call requests()
        // itself.
        std::lock_guard lock(m_mutex);
        m_requests << request;
    }
    const Reply reply = m_handler(request);
    if (reply.hang) {
        // Whatever more the client sends is read and dropped; the end of its stream is the
        // client closing the connection.
        while (waitReadable(connection, m_stop, 1 << 30)) {
            char buffer[4096];
            if (::recv(connection, buffer, sizeof buffer, 0) <= 0) {
                ++m_hangUps;
                return;
            }
        }
        return;
    }
    pause(m_stop, reply.delayMs);
    qsizetype sent = 0;
    while (sent < reply.raw.size() && !m_stop) {
        // send() may take part of the data, hence the loop. MSG_NOSIGNAL turns a connection closed
        // by the client into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(connection, reply.raw.constData() + sent, reply.raw.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
}
