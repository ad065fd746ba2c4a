#pragma once

#include <QByteArray>
#include <memory>

#include "mapcontrols/markwell/ControlState.h"
#include "mapcontrols/markwell/LinkRunner.h"

namespace platform::serial {
class SerialPort;
class SerialPortOpener;
} // namespace platform::serial

namespace mapcontrols::markwell {

namespace garmin {
struct Detection;
}
namespace magellan {
struct Detection;
}
struct UploadResult;

/// The transfer as a state machine: one step per 100 ms timer tick, each step doing a
/// bounded piece of work (a port try, a detection, a whole upload or download, or a
/// pause tick). Ports are tried COM1 first, Garmin at 9600 baud then Magellan at 4800;
/// the outcome is reported, then the machine pauses 2.8 s and goes idle.
///
/// The steps that wait on the receiver (a detection, a transfer) run on linkRunner when
/// there is one: the tick only starts them, the ticks meanwhile do nothing, and the
/// step's outcome is applied on the owner's thread as its work ends. Without one they run
/// inside the tick (tests on fake ports and a fake clock).
class TransferMachine
{
public:
    TransferMachine(ControlState& state, platform::serial::SerialPortOpener& opener, TransferEvents& events,
                    int byteTimeoutMs, LinkRunner* linkRunner = nullptr);
    ~TransferMachine();
    TransferMachine(const TransferMachine&) = delete;
    TransferMachine& operator=(const TransferMachine&) = delete;

    /// Starts a transfer. During one it does nothing until the outcome is reported; from
    /// then on (the closing pause included) the next transfer starts at the next tick.
    void go();
    /// One timer tick. Does nothing while any machine of the process is inside a step
    /// (a progress pause runs the host's queue, and other controls' timers with it).
    void step();
    /// Stops for good: the owner is going away. The port is closed at once, or, when a
    /// step is in progress, as that step stops at its next progress pause (or, on the
    /// link runner, its next byte wait) without reporting.
    void cancel();

    bool running() const { return m_running; }
    int state() const { return m_state; }
    bool portOpen() const { return m_port != nullptr; }
    /// True while this machine is inside a step, or its work on the line runs.
    bool stepping() const { return m_stepping || m_onLink; }

private:
    void performState();
    void openPort(int baudRate, int nextOnSuccess);
    void detectGarmin();
    void detectMagellan();
    void transfer();
    /// Runs a step's work on the port: inside this tick, or on the link runner.
    void runOnLink(LinkWork work);
    void linkDone(std::unique_ptr<platform::serial::SerialPort> port, const LinkOutcome& outcome);
    void garminDetected(const garmin::Detection& found);
    void magellanDetected(const magellan::Detection& found);
    /// The outcome of a transfer; downloaded is the list that came in (nullptr uploading).
    void transferred(const UploadResult& result, WaypointList* downloaded);
    void closePort();
    void setStatus(const QByteArray& text);
    void reportDirect(const QByteArray& text);
    /// The count event of the mode: one per transfer.
    void reportCount(int count);
    bool progressReport();
    void showProgress();
    bool uploading() const { return m_control.mode != 0; }

    ControlState& m_control;
    platform::serial::SerialPortOpener& m_opener;
    TransferEvents& m_events;
    int m_byteTimeoutMs;
    LinkRunner* m_linkRunner;
    std::unique_ptr<platform::serial::SerialPort> m_port;
    bool m_running = false;
    bool m_stepping = false;
    bool m_onLink = false; // a step's work runs on the link runner, which holds the port
    bool m_cancelled = false;
    bool m_outcomeReported = false;
    bool m_restartPending = false;
    int m_state = 0;
    int m_portIndex = 0;
    QByteArray m_statusText;
};

} // namespace mapcontrols::markwell
