/*
 * Runs the termios port against real pseudo-terminals and the fake port against a fake clock. In
 * the terminal tests the port opens the slave side while the test reads and writes the master, so
 * bytes cross the kernel's line discipline as on a real line. Port numbers reach a device through
 * the settings store: ComPortMap turns the number into a path, and the opener opens that path. The
 * fake port needs no device, since a callback answers what is written to it and timeouts only move
 * its clock.
 */
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/serial/ComPortMap.h"
#include "platform/serial/FakeSerialPort.h"
#include "platform/serial/TermiosSerialPort.h"
#include "platform/settings/SettingsStore.h"

using namespace platform::serial;

namespace {

// A pseudo-terminal pair; the test holds the master side.
struct Pty
{
    Pty()
    {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        // The slave can be opened only after grantpt and unlockpt have succeeded. If a step fails,
        // slave stays empty, which a test can check before it opens the port.
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            slave = QString::fromLocal8Bit(ptsname(master));
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
    }
    int master = -1;
    QString slave;
};

TEST(ComPortMap, DefaultsAndMappedPorts)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("ports.ini"));
    store.set(ComPortMap::kSection, "COM2", "/dev/ttyUSB0");
    const ComPortMap map(store);
    struct Case
    {
        int port;
        const char* path;
    };
    // An unmapped port n falls back to ttyS(n-1), so 8 gives /dev/ttyS7, while the stored entry
    // for COM2 replaces its default. 0 and 9 lie outside the range and give an empty path.
    for (const Case c :
         {Case{1, "/dev/ttyS0"}, Case{2, "/dev/ttyUSB0"}, Case{8, "/dev/ttyS7"}, Case{0, ""}, Case{9, ""}})
        EXPECT_EQ(map.devicePath(c.port), QString(c.path)) << c.port;
}

TEST(TermiosSerialPort, RawEightBitsAtTheAskedSpeed)
{
    Pty pty;
    ASSERT_FALSE(pty.slave.isEmpty());
    auto port = TermiosSerialPort::open(pty.slave, 4800);
    ASSERT_TRUE(port);
    termios tio{};
    // Both sides of the pair share one set of terminal attributes on Linux, so the master shows
    // what open() set on the slave.
    ASSERT_EQ(tcgetattr(pty.master, &tio), 0);
    EXPECT_EQ(cfgetispeed(&tio), speed_t(B4800));
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    // With ICANON set, input would wait for a line end, and with ECHO set, bytes from the master
    // would be sent back to it. IXON, checked next, would swallow the stop and start characters,
    // which are among the 256 values sent below.
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), tcflag_t(0));
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), tcflag_t(0));

    // Bytes with every value pass both ways unchanged.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    ASSERT_TRUE(port->write(reinterpret_cast<const quint8*>(all.constData()), int(all.size())));
    QByteArray heard;
    // A read may return only part of the 256 bytes, so the pieces are gathered until the count is
    // reached.
    for (int tries = 0; tries < 100 && heard.size() < all.size(); ++tries) {
        char buf[512];
        const ssize_t n = ::read(pty.master, buf, sizeof buf);
        if (n > 0)
            heard.append(buf, int(n));
    }
    EXPECT_EQ(heard, all);
    ASSERT_EQ(::write(pty.master, all.constData(), size_t(all.size())), all.size());
    ASSERT_TRUE(port->waitForBytes(256, 2000));
    EXPECT_EQ(port->bytesWaiting(), 256);
    quint8 back[300];
    EXPECT_EQ(port->read(back, 300), 256);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(back), 256), all);
    // The queue is empty now, and read() gives 0 at once instead of blocking for more.
    EXPECT_EQ(port->read(back, 300), 0);
    EXPECT_FALSE(port->waitForBytes(1, 50));
}

TEST(TermiosSerialPort, WaitsForBytesThatArriveInParts)
{
    Pty pty;
    auto port = TermiosSerialPort::open(pty.slave, 9600);
    ASSERT_TRUE(port);
    ASSERT_EQ(::write(pty.master, "a", 1), 1);
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        (void)::write(pty.master, "b", 1);
    });
    // EXPECT rather than ASSERT, so that a failure still reaches join(); leaving the test with the
    // thread joinable would end the process.
    EXPECT_TRUE(port->waitForBytes(2, 2000));
    later.join();
    EXPECT_EQ(port->bytesWaiting(), 2);
    // The wait counts bytes already queued and takes none of them, so both are still there for the
    // read below.
    EXPECT_FALSE(port->waitForBytes(3, 100)) << "two queued are not three";
    quint8 got[3] = {};
    EXPECT_EQ(port->read(got, 3), 2);
    EXPECT_EQ(got[0], 'a');
    EXPECT_EQ(got[1], 'b');
}

TEST(TermiosSerialPort, MissingBusyAndNonTerminalPortsDoNotOpen)
{
    Pty pty;
    auto first = TermiosSerialPort::open(pty.slave, 9600);
    ASSERT_TRUE(first);
    EXPECT_FALSE(TermiosSerialPort::open(pty.slave, 9600)) << "busy";
    first.reset();
    // The port opened here is a temporary that closes at the end of the statement, so the unknown
    // speed below is refused for its own sake and not because the device is busy.
    EXPECT_TRUE(TermiosSerialPort::open(pty.slave, 9600)) << "free again";

    QTemporaryDir dir;
    QFile plain(dir.filePath("file"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(TermiosSerialPort::open(plain.fileName(), 9600)) << "not a terminal";
    EXPECT_FALSE(TermiosSerialPort::open(dir.filePath("missing"), 9600)) << "missing";
    EXPECT_FALSE(TermiosSerialPort::open(pty.slave, 1234)) << "unknown speed";
}

TEST(TermiosPortOpener, OpensComPortsThroughTheMap)
{
    Pty pty;
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("ports.ini"));
    store.set(ComPortMap::kSection, "COM3", pty.slave);
    store.set(ComPortMap::kSection, "COM4", dir.filePath("nothing"));
    TermiosPortOpener opener(store);
    EXPECT_TRUE(opener.open(3, 9600));
    EXPECT_FALSE(opener.open(4, 9600));
}

TEST(FakeSerialPort, AnswersThroughItsReceiverAndAdvancesTheClock)
{
    FakeClock clock;
    FakeSerialPort port(clock, [](const QByteArray& written, FakeSerialPort& p) { p.queue(written.toUpper()); });
    const quint8 hello[] = {'h', 'i'};
    ASSERT_TRUE(port.write(hello, 2));
    EXPECT_TRUE(port.waitForBytes(2, 2100));
    // The two answer bytes were queued during write(), so the wait succeeded without spending any
    // time.
    EXPECT_EQ(clock.nowMs, 0);
    // Three bytes are asked for and two are queued, so the whole timeout passes on the fake clock:
    // 0 + 2100 = 2100.
    EXPECT_FALSE(port.waitForBytes(3, 2100));
    EXPECT_EQ(clock.nowMs, 2100);
    quint8 got[2];
    EXPECT_EQ(port.read(got, 2), 2);
    EXPECT_EQ(got[0], 'H');
    port.setBroken(true);
    // A broken port reports -1, apart from the 0 of an empty queue, and even a wait for no bytes
    // fails.
    EXPECT_EQ(port.bytesWaiting(), -1);
    EXPECT_FALSE(port.waitForBytes(0, 100));
}

} // namespace
