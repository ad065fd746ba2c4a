/*
 * Plays a serial device on a pseudo-terminal: a thread reads what the host wrote, hands it to the
 * model under the mutex and writes the model's reply back. The constructor opens both ends before
 * it starts that thread, and the destructor joins the thread before it closes them. Bytes that
 * arrive while the line is not at the model's speed are read and dropped.
 */
#include "PtyReceiver.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace receiversim {

namespace {

using Clock = std::chrono::steady_clock;

speed_t speedOf(int baud)
{
    return baud == 4800 ? B4800 : baud == 9600 ? B9600 : B0;
}

} // namespace

PtyReceiver::PtyReceiver(std::shared_ptr<ReceiverModel> model, bool paced)
    : m_model(std::move(model))
    , m_paced(paced)
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // A failed setup leaves m_master at -1 and starts no thread, so ok() is false and the
    // destructor has nothing to join or close.
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    // Held open so that the master does not see a hang-up while the host has the port
    // closed between its tries; raw, so no byte is cooked or echoed.
    m_slaveKeepAlive = ::open(m_slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (m_slaveKeepAlive >= 0 && tcgetattr(m_slaveKeepAlive, &tio) == 0) {
        cfmakeraw(&tio);
        // speedOf never gives B1200, so the receiver stays deaf until the host sets the speed
        // itself.
        cfsetspeed(&tio, B1200);
        tcsetattr(m_slaveKeepAlive, TCSANOW, &tio);
    }
    m_thread = std::thread([this] { run(); });
}

PtyReceiver::~PtyReceiver()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_slaveKeepAlive >= 0)
        ::close(m_slaveKeepAlive);
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyReceiver::lineAtModelSpeed() const
{
    termios tio{};
    // On Linux the master reports the settings the host made on the slave.
    if (tcgetattr(m_master, &tio) != 0)
        return false;
    return cfgetispeed(&tio) == speedOf(m_model->baudRate());
}

void PtyReceiver::run()
{
    // At 4800 baud a byte takes 10^10 / 4800 = 2083333 ns.
    const auto byteTime = std::chrono::nanoseconds(10'000'000'000LL / m_model->baudRate());
    Clock::time_point heardUntil = Clock::now();
    Clock::time_point sentUntil = Clock::now();
    while (!m_stop) {
        pollfd p{m_master, POLLIN, 0};
        // The 20 ms bound lets an idle thread notice m_stop; without it the destructor's join
        // could wait forever.
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        char buffer[4096];
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got <= 0)
            continue;
        if (!lineAtModelSpeed())
            continue; // at another speed the bytes are noise to this receiver
        if (m_paced) {
            // The host's bytes take their time on the wire before the receiver has them.
            heardUntil = std::max(heardUntil, Clock::now()) + byteTime * got;
            std::this_thread::sleep_until(heardUntil);
        }
        QByteArray reply;
        {
            std::lock_guard lock(m_mutex);
            reply = m_model->receive(QByteArray(buffer, int(got)));
        }
        if (!m_paced) {
            for (qsizetype done = 0; done < reply.size() && !m_stop;) {
                const ssize_t put = ::write(m_master, reply.constData() + done, size_t(reply.size() - done));
                if (put > 0)
                    done += put;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            continue;
        }
        // Starting from now after a pause keeps idle time from being saved up and spent as a
        // burst.
        sentUntil = std::max(sentUntil, Clock::now());
        for (char c : reply) {
            if (m_stop)
                break;
            sentUntil += byteTime;
            std::this_thread::sleep_until(sentUntil);
            if (::write(m_master, &c, 1) != 1)
                break;
        }
    }
}

} // namespace receiversim
