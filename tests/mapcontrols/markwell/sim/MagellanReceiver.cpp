/*
 * Plays the device end of Magellan's line protocol for tests: host bytes are gathered into lines,
 * and complete lines are answered at once. The handshake flag decides how a download runs: with it
 * on, one line goes out for each PMGNCSM from the host, otherwise the whole list goes out in a
 * single reply. Uploaded waypoints are stored unless they are damaged or the configuration refuses
 * them.
 */
#include "MagellanReceiver.h"

namespace receiversim {

quint8 MagellanReceiver::checksum(const QByteArray& body)
{
    quint8 sum = 0;
    for (char c : body)
        sum ^= quint8(c);
    return sum;
}

// Two hex digits are needed even for small sums: body AB gives 41 ^ 42 = 03, so the line is $AB*03
// with CR LF.
QByteArray MagellanReceiver::sentence(const QByteArray& body, bool lowerCaseChecksum)
{
    QByteArray hex = QByteArray::number(checksum(body), 16).rightJustified(2, '0');
    hex = lowerCaseChecksum ? hex.toLower() : hex.toUpper();
    return "$" + body + "*" + hex + "\r\n";
}

QByteArray MagellanReceiver::receive(const QByteArray& bytes)
{
    if (m_inTransfer)
        m_transferBytes += bytes.size();
    if (m_config.silent)
        return {};
    if (m_config.garbage) {
        QByteArray noise;
        for (int i = 0; i < bytes.size(); ++i)
            noise.append("\x8f$PM*G\xff,"[i % 8]);
        return noise;
    }
    m_pending.append(bytes);
    QByteArray reply;
    for (int nl; (nl = m_pending.indexOf('\n')) >= 0;) {
        const QByteArray line = m_pending.left(nl + 1);
        m_pending.remove(0, nl + 1);
        reply += handleLine(line);
    }
    if (m_inTransfer)
        m_transferBytes += reply.size();
    return reply;
}

QByteArray MagellanReceiver::nextWaypointLine()
{
    const int n = int(m_config.waypointBodies.size());
    if (m_nextWaypoint < 0 || m_nextWaypoint > n)
        return {};
    // Wrapping needs the handshake: without it the loop in handleLine would never reach the end
    // sentence and never return.
    if (m_config.endless && m_handshake && n > 0 && m_nextWaypoint == n)
        m_nextWaypoint = 0;
    const int i = m_nextWaypoint++;
    if (i == n) {
        m_nextWaypoint = -1;
        m_inTransfer = false;
        return sentence(m_config.endBody);
    }
    QByteArray line = sentence(m_config.waypointBodies[i]);
    // Three from the end, just before CR LF, is the last checksum digit; the swap always changes
    // it.
    if (m_config.corruptLines.contains(i))
        line[line.size() - 3] = line[line.size() - 3] == '0' ? '1' : '0';
    return line;
}

QByteArray MagellanReceiver::handleLine(const QByteArray& rawLine)
{
    const int dollar = rawLine.indexOf('$');
    const int star = rawLine.lastIndexOf('*');
    if (dollar < 0 || star < dollar)
        return {};
    const QByteArray body = rawLine.mid(dollar + 1, star - dollar - 1);
    const QByteArray given = rawLine.mid(star + 1, 2).toUpper();
    const bool valid = given == QByteArray::number(checksum(body), 16).rightJustified(2, '0').toUpper();
    m_hostSentences.append(body);

    // This branch comes before the acknowledgement below, so an acknowledgement is never itself
    // acknowledged; the checksum it carries is not compared.
    if (body.startsWith("PMGNCSM")) {
        // The host acknowledged our last line: send the next waypoint.
        return m_handshake ? nextWaypointLine() : QByteArray();
    }
    QByteArray reply;
    const QByteArray ack
        = sentence("PMGNCSM," + QByteArray::number(checksum(body), 16).rightJustified(2, '0').toUpper());
    if (body.startsWith("PMGNWPL")) {
        ++m_uploadsSeen;
        if (!m_inTransfer) {
            m_inTransfer = true;
            // receive() did not count this line because the flag was off as it arrived, so its
            // size is put in here.
            m_transferBytes = rawLine.size();
        }
        if (m_config.silentOnUpload)
            return {};
        // Refused lines count too: with rejectEvery = 3 the third line is refused, and its resend,
        // the fourth, is stored if its checksum is right.
        const bool reject = !valid || (m_config.rejectEvery > 0 && m_uploadsSeen % m_config.rejectEvery == 0);
        // Flipping all eight bits gives a checksum that cannot match: 3A becomes C5.
        if (reject)
            return m_handshake
                ? sentence("PMGNCSM," + QByteArray::number(checksum(body) ^ 0xFF, 16).rightJustified(2, '0').toUpper())
                : QByteArray();
        m_stored.append(body);
        return m_handshake ? ack : QByteArray();
    }
    // A sentence is acknowledged when the handshake is on as it arrives: HANDON itself
    // is not, HANDOFF is.
    if (m_handshake)
        reply += ack;
    if (body == "PMGNCMD,HANDON") {
        m_handshake = true;
    } else if (body == "PMGNCMD,HANDOFF") {
        m_handshake = false;
    } else if (body == "PMGNCMD,VERSION") {
        const QByteArray ver = "PMGNVER," + m_config.productId + "," + m_config.version + "," + m_config.description;
        reply += sentence(ver, m_config.lowerCaseVersionChecksum);
    } else if (body == "PMGNCMD,WAYPOINT") {
        m_inTransfer = true;
        m_transferBytes = rawLine.size();
        m_nextWaypoint = 0;
        if (m_handshake) {
            reply += nextWaypointLine();
        } else {
            while (m_nextWaypoint >= 0)
                reply += nextWaypointLine();
        }
    }
    return reply;
}

} // namespace receiversim
