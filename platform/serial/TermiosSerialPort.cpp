/*
 * Drives a real serial line through POSIX termios calls on a non-blocking descriptor. open()
 * claims the device, sets it to raw 8N1 and clears its queues before handing it out; from then on
 * the object owns the descriptor and closes it when destroyed. Since reads and writes return at
 * once, the waiting is done with poll(), in write() for room in the output queue and in
 * waitForBytes() for input, each with a bound.
 */
#include "platform/serial/TermiosSerialPort.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/serial/Logging.h"

namespace platform::serial {

namespace {

speed_t speedFor(int baudRate)
{
    switch (baudRate) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    // B0 is no usable rate in termios (it means hang up), so it can mark an unsupported one.
    default:
        return B0;
    }
}

bool configure(int fd, speed_t speed)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    // CSIZE is a mask over the size bits and must be cleared before CS8 is set.
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem status lines, so a cable without carrier detect works; CREAD turns
    // the receiver on.
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ISTRIP | IGNBRK | BRKINT | PARMRK);
    // With both at 0 a read returns at once with whatever is queued, even nothing.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    tio.c_cc[VSTART] = 0x11;
    tio.c_cc[VSTOP] = 0x13;
    if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)
        return false;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

std::unique_ptr<TermiosSerialPort> TermiosSerialPort::open(const QString& devicePath, int baudRate)
{
    const speed_t speed = speedFor(baudRate);
    // Cleared so that a refusal made before any system call does not log a stale reason.
    errno = 0;
    auto refused = [&](const char* why) {
        qCDebug(lcSerial) << "cannot open" << devicePath << "at" << baudRate << "baud:" << why
                          << (errno ? std::strerror(errno) : "");
        return nullptr;
    };
    if (devicePath.isEmpty() || speed == B0)
        return refused("no device or no such rate");
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the line from
    // becoming the process's controlling terminal.
    const int fd = ::open(devicePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refused("open");
    // Takes ownership at once, so the refusals below close the descriptor on return, after the
    // reason has been logged from errno.
    std::unique_ptr<TermiosSerialPort> port(new TermiosSerialPort(fd));
    if (!isatty(fd))
        return refused("not a terminal");
    // flock keeps out programs that also lock the device, TIOCEXCL makes later opens by ordinary
    // users fail.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0)
        return refused("in use");
    if (!configure(fd, speed))
        return refused("line settings");
    // Lines without modem controls (USB adapters without them, pseudo-terminals) refuse
    // this; the receiver does not need the lines, so that is not a failure.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIC, &lines);
    // Comes after the settings, so bytes received at the old rate are dropped and the first read
    // starts clean.
    tcflush(fd, TCIOFLUSH);
    return port;
}

TermiosSerialPort::~TermiosSerialPort()
{
    if (m_fd >= 0) {
        // Exclusive mode belongs to the terminal, so it is lifted while the descriptor is still
        // open; closing releases the flock lock.
        ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
    }
}

int TermiosSerialPort::bytesWaiting()
{
    int count = 0;
    if (ioctl(m_fd, FIONREAD, &count) != 0)
        return -1;
    return count;
}

int TermiosSerialPort::read(quint8* buffer, int maxBytes)
{
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, size_t(maxBytes));
        if (got >= 0)
            return int(got);
        if (errno == EINTR)
            continue;
        // EAGAIN means an empty queue, which callers see as 0 bytes rather than a failure.
        return errno == EAGAIN ? 0 : -1;
    }
}

bool TermiosSerialPort::write(const quint8* data, int size)
{
    int done = 0;
    // Counts over the whole call and is not reset by progress: the third poll without room, of up
    // to one second each, gives up. Part of the data may have been sent by then.
    int stalls = 0;
    while (done < size) {
        const ssize_t put = ::write(m_fd, data + done, size_t(size - done));
        if (put > 0) {
            done += int(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && errno != EAGAIN)
            return false;
        // The output queue is full: wait for room, but never for ever.
        pollfd p{m_fd, POLLOUT, 0};
        if (::poll(&p, 1, 1000) <= 0 && ++stalls >= 3)
            return false;
    }
    return true;
}

bool TermiosSerialPort::waitForBytes(int count, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    // A fixed deadline on the steady clock, so neither repeated wake-ups nor changes of the system
    // time stretch the wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The queue is checked before the time, so bytes already there succeed even with a
        // time-out of 0.
        const int waiting = bytesWaiting();
        if (waiting < 0)
            return false;
        if (waiting >= count)
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        // A signal is no failure: the loop goes round and works out the remaining time anew.
        if (ready < 0 && errno != EINTR)
            return false;
        // The line stays readable while fewer bytes than asked for are queued, and a
        // hung-up line stays readable with nothing to read: pause instead of spinning.
        if (ready > 0 && bytesWaiting() < count) {
            const bool hungUp = p.revents & (POLLHUP | POLLERR | POLLNVAL);
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // With 4 of 10 bytes queued, poll() would return at once each time, so this sleeps 1
            // ms, or 10 ms on a hung-up line, and no longer than the time left.
            if (rest > 0)
                ::usleep(useconds_t(std::min<long long>(rest, hungUp ? 10 : 1) * 1000));
        }
    }
}

std::unique_ptr<SerialPort> TermiosPortOpener::open(int portNumber, int baudRate)
{
    // A number outside 1..8 maps to an empty path, which open() refuses with nullptr.
    return TermiosSerialPort::open(m_map.devicePath(portNumber), baudRate);
}

} // namespace platform::serial
