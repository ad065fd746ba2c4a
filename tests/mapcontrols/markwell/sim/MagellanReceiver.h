#pragma once

#include <QByteArray>
#include <QList>

#include "ReceiverModel.h"

namespace receiversim {

/// A Magellan receiver speaking PMGN sentences at 4800 baud. With the handshake on
/// (PMGNCMD,HANDON) it answers every sentence with PMGNCSM and its checksum, and waits
/// for the host's PMGNCSM before sending its next waypoint.
class MagellanReceiver final : public ReceiverModel
{
public:
    struct Config
    {
        QByteArray productId = "19";
        QByteArray version = "1.23";
        QByteArray description = "SIMMAG";
        QList<QByteArray> waypointBodies; // PMGNWPL bodies, without "$" and checksum
        QByteArray endBody = "PMGNCMD,END";

        bool silent = false;
        bool garbage = false;
        bool lowerCaseVersionChecksum = false;
        QList<int> corruptLines;       // downloaded waypoint numbers sent with a wrong checksum
        int rejectEvery = 0;           // every n-th uploaded PMGNWPL is refused (wrong PMGNCSM) and lost
        bool silentOnUpload = false;   // uploaded PMGNWPL get no answer at all
        bool handshakeAtStart = false; // on: as a previous session may have left it
        bool endless = false;          // with the handshake on, the list never ends: round and round
    };

    explicit MagellanReceiver(Config config)
        : m_config(std::move(config))
        , m_handshake(m_config.handshakeAtStart)
    {
    }

    int baudRate() const override { return 4800; }
    QByteArray receive(const QByteArray& bytes) override;
    qint64 transferBytes() const override { return m_transferBytes; }

    /// PMGNWPL lines the receiver accepted on upload (bodies).
    QList<QByteArray> stored() const { return m_stored; }
    int uploadSentencesSeen() const { return m_uploadsSeen; }
    /// Every sentence body the host sent, in order.
    QList<QByteArray> hostSentences() const { return m_hostSentences; }

    static QByteArray sentence(const QByteArray& body, bool lowerCaseChecksum = false);
    static quint8 checksum(const QByteArray& body);

private:
    QByteArray handleLine(const QByteArray& line);
    QByteArray nextWaypointLine();

    Config m_config;
    QByteArray m_pending;
    QList<QByteArray> m_stored;
    QList<QByteArray> m_hostSentences;
    bool m_handshake = false;
    int m_nextWaypoint = -1; // -1: no download running
    int m_uploadsSeen = 0;
    qint64 m_transferBytes = 0;
    bool m_inTransfer = false;
};

} // namespace receiversim
