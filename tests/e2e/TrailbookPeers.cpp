// The outside world of Trailbook's end-to-end check, in one process: a tile server whose
// every tile is plain magenta (so a screenshot shows where the map is), a place-name
// search server with a canned answer, a Garmin receiver with three waypoints on a
// pseudo-terminal and one that never answers on another. Writes where each stands to the file named by its argument,
// logs the place-name requests beside it, and runs until SIGTERM.
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <csignal>
#include <cstdio>
#include <memory>

#include "FakeHttpServer.h"
#include "FakeTileServer.h"
#include "GarminReceiver.h"
#include "PtyReceiver.h"
#include "SimTestData.h"

namespace {

// A receiver that answers nothing and leaves a mark file once the host has sent it bytes:
// a check then knows that the host's wait for an answer is under way.
class MarkingSilentReceiver : public receiversim::ReceiverModel
{
public:
    explicit MarkingSilentReceiver(QString mark)
        : m_mark(std::move(mark))
    {
    }
    int baudRate() const override { return m_quiet.baudRate(); }
    QByteArray receive(const QByteArray& bytes) override
    {
        if (!bytes.isEmpty() && !m_marked) {
            QFile file(m_mark);
            m_marked = file.open(QIODevice::WriteOnly);
        }
        return m_quiet.receive(bytes);
    }
    qint64 transferBytes() const override { return m_quiet.transferBytes(); }

private:
    static receiversim::GarminReceiver::Config quiet()
    {
        receiversim::GarminReceiver::Config config;
        config.silent = true;
        return config;
    }
    receiversim::GarminReceiver m_quiet{quiet()};
    QString m_mark;
    bool m_marked = false;
};

QByteArray magentaTile()
{
    QImage tile(200, 200, QImage::Format_RGB32);
    tile.fill(QColor(255, 0, 255));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "JPEG", 95);
    return jpeg;
}

const QByteArray kPlacePage = "[2]\r\nstate|name|type|county|lat|lon|elev|topo\r\n"
                              "PA|Mount Davis|Summit|Somerset|39.78590|-79.17670|3213|Markleton\r\n"
                              "PA|Davis Run|Stream|Somerset|39.80100|-79.20200|2500|Markleton\r\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <info file>\n", argv[0]);
        return 2;
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr); // the servers' threads inherit the mask

    QCoreApplication app(argc, argv); // the JPEG writer is a plug-in
    const QString info = QString::fromLocal8Bit(argv[1]);
    FakeTileServer tiles(FakeTileServer::Format::Jpeg);
    tiles.setFixedTile(magentaTile());
    auto log = std::make_shared<QFile>(info + QStringLiteral(".places.log"));
    if (!log->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    FakeHttpServer places([log](const FakeHttpServer::Request& request) {
        log->write(request.target + '\n');
        return FakeHttpServer::Reply{FakeHttpServer::page(200, kPlacePage)};
    });
    receiversim::GarminReceiver::Config garmin;
    garmin.records = simdata::d108Records(simdata::points(3));
    receiversim::PtyReceiver com1(std::make_shared<receiversim::GarminReceiver>(garmin), false);
    receiversim::PtyReceiver silent(std::make_shared<MarkingSilentReceiver>(info + QStringLiteral(".silent-heard")),
                                    false);
    if (!tiles.isListening() || places.port() == 0 || !com1.ok() || !silent.ok())
        return 1;

    QString tileBase = tiles.base();
    tileBase.chop(qsizetype(qstrlen("/tile.ashx?")));
    QFile out(info);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    out.write("tiles=" + tileBase.toUtf8() + "\nplaces=" + places.baseUrl() + "\npty=" + com1.slavePath().toUtf8()
              + "\nsilent=" + silent.slavePath().toUtf8() + "\n");
    out.close();
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
