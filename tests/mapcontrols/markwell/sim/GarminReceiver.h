#pragma once

#include <QByteArray>
#include <QList>
#include <map>
#include <set>

#include "ReceiverModel.h"

namespace receiversim {

/// A Garmin receiver speaking L001/A000/A001/A010/A100 at 9600 baud.
class GarminReceiver final : public ReceiverModel
{
public:
    /// How a waypoint packet is damaged on its way to the host.
    enum class Fault
    {
        BadChecksum, // framed right, the checksum wrong
        LostFraming, // a data byte dropped on the line, noise after the frame
        CutRecord,   // framed right with a right checksum, the record cut to 20 bytes
    };

    struct Config
    {
        quint16 productId = 999;
        qint16 softwareVersion = 100;
        QByteArray description = "SimGPS 1.0";
        bool sendProtocolArray = true;
        QByteArray protocolArray; // empty: L001 A010 A100 D<recordType>
        int recordType = 108;
        QList<QByteArray> records; // Wpt_Data of each waypoint, in the record type

        bool silent = false;              // answers nothing
        bool garbage = false;             // answers everything with noise
        std::map<int, Fault> faultOnce;   // waypoint numbers (0-based) damaged when first sent
        std::map<int, Fault> faultAlways; // waypoint numbers damaged every time they are sent
        bool endless = false;             // the list never ends: the records are sent round and round
        std::set<int> nakUploads;         // uploaded Wpt_Data numbers (0-based) answered with NAK
    };

    explicit GarminReceiver(Config config);

    int baudRate() const override { return 9600; }
    QByteArray receive(const QByteArray& bytes) override;
    qint64 transferBytes() const override { return m_transferBytes; }

    /// Wpt_Data records the host uploaded, in order; the Records count it announced.
    QList<QByteArray> uploaded() const { return m_uploaded; }
    int announcedRecords() const { return m_announced; }
    bool uploadCompleted() const { return m_uploadCompleted; }
    /// Ids of the packets the host sent, in order (ACK and NAK included).
    QList<int> hostPacketIds() const { return m_hostIds; }
    int naksReceived() const { return m_naks; }

    static QByteArray frame(quint8 id, const QByteArray& data, bool corruptChecksum = false);
    static QByteArray u16(quint16 value);

private:
    QByteArray handlePacket(quint8 id, const QByteArray& data);
    QByteArray downloadPacket(int index, bool resend);

    Config m_config;
    QByteArray m_pending; // unparsed host bytes
    QList<QByteArray> m_uploaded;
    QList<int> m_hostIds;
    int m_announced = -1;
    bool m_uploadCompleted = false;
    int m_naks = 0;
    int m_uploadIndex = 0;
    // Download: -1 idle, 0 the Records packet sent, 1..n waypoint n-1 sent, n+1 Xfer_Cmplt sent.
    int m_sent = -1;
    std::set<int> m_damagedOnce;
    qint64 m_transferBytes = 0;
    bool m_inTransfer = false;
    quint32 m_noise = 12345;
};

/// The D108 record of a waypoint, as a receiver would send it.
QByteArray MakeD108(double latitude, double longitude, float altitudeMetres, const QByteArray& name,
                    const QByteArray& comment);

} // namespace receiversim
