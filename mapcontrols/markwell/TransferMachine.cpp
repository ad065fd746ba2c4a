#include "mapcontrols/markwell/TransferMachine.h"

#include "mapcontrols/common/CNumbers.h"
#include "mapcontrols/markwell/GarminLink.h"
#include "mapcontrols/markwell/LinkIo.h"
#include "mapcontrols/markwell/MagellanLink.h"
#include "platform/serial/SerialPort.h"

namespace mapcontrols::markwell {

namespace {

// Set while any machine of the process is inside a step: a progress pause dispatches
// the timers of every control, and none may start a nested step.
bool gStepInProgress = false;

constexpr int kGarminBaud = 9600;
constexpr int kMagellanBaud = 4800;
constexpr int kLastPortIndex = 7;
constexpr int kStatusMax = 511;
constexpr int kProgressTextMax = 23;

enum State
{
    kTryPort = 0,
    kDetectGarmin = 1,
    kDetectMagellan = 2,
    kFoundPause = 10,
    kStartTransfer = 20,
    kTransfer = 21,
    kOpenFailedPause = 90,
    kNextPort = 100,
    kFailed = 101,
    kOutcomePause = 102,
    kIdle = 130,
};

class StepGuard
{
public:
    explicit StepGuard(bool& own)
        : m_own(own)
    {
        gStepInProgress = m_own = true;
    }
    ~StepGuard() { gStepInProgress = m_own = false; }

private:
    bool& m_own;
};

} // namespace

TransferMachine::TransferMachine(ControlState& state, platform::serial::SerialPortOpener& opener,
                                 TransferEvents& events, int byteTimeoutMs)
    : m_control(state)
    , m_opener(opener)
    , m_events(events)
    , m_byteTimeoutMs(byteTimeoutMs)
{
}

TransferMachine::~TransferMachine() = default;

void TransferMachine::go()
{
    if (m_cancelled)
        return;
    // A Go once the outcome is out (from its handler, or in the closing pause) would
    // otherwise be lost with no event at all: it starts afresh at the next tick. A Go
    // before then is answered by the outcome of the transfer under way.
    if (m_running) {
        m_restartPending = m_outcomeReported;
        return;
    }
    m_running = true;
    m_outcomeReported = false;
    // A Go in the tick after the previous transfer went idle finds the machine still at
    // its last state; start from the first so that this Go gets its own outcome.
    if (m_state != kTryPort) {
        closePort();
        m_state = kTryPort;
        m_portIndex = 0;
    }
}

void TransferMachine::cancel()
{
    m_cancelled = true;
    // Let the port go now: a tick in progress may keep the machine itself alive a
    // while longer, and another control may want the port meanwhile.
    if (!m_stepping)
        closePort();
}

void TransferMachine::step()
{
    if (gStepInProgress || m_cancelled)
        return;
    StepGuard guard(m_stepping);
    if (!m_running || m_restartPending) {
        closePort();
        m_state = kTryPort;
        m_portIndex = 0;
        m_outcomeReported = m_restartPending = false;
        if (!m_running)
            return;
    }
    performState();
    if (m_cancelled)
        closePort();
}

void TransferMachine::performState()
{
    const int state = m_state;
    if ((state >= 10 && state <= 19) || (state >= 90 && state <= 99) || (state >= 102 && state <= 129)) {
        ++m_state;
        return;
    }
    switch (state) {
    case kTryPort:
        if (!(m_control.portMask & (1u << m_portIndex)))
            m_state = kNextPort;
        else
            openPort(kGarminBaud, kDetectGarmin);
        break;
    case kDetectGarmin:
        detectGarmin();
        break;
    case kDetectMagellan:
        closePort();
        openPort(kMagellanBaud, kDetectMagellan);
        if (m_port)
            detectMagellan();
        break;
    case kStartTransfer:
        setStatus(uploading() ? "Writing waypoints" : "Reading waypoints");
        m_state = kTransfer;
        break;
    case kTransfer:
        transfer();
        break;
    case kNextPort:
        closePort();
        if (m_portIndex >= kLastPortIndex) {
            reportDirect("No GPS Found");
            m_state = kFailed;
        } else {
            ++m_portIndex;
            m_state = kTryPort;
        }
        break;
    case kFailed:
        reportCount(-1);
        m_state = kOutcomePause;
        break;
    case kIdle:
        m_running = false;
        break;
    default:
        break;
    }
}

void TransferMachine::openPort(int baudRate, int nextOnSuccess)
{
    const int portNumber = m_portIndex + 1;
    m_port = m_opener.open(portNumber, baudRate);
    if (!m_port) {
        setStatus(cnum::Format("Could not open COM%d", portNumber));
        m_state = kOpenFailedPause;
        return;
    }
    if (nextOnSuccess == kDetectGarmin)
        setStatus(cnum::Format("Searching COM%d...", portNumber));
    m_state = nextOnSuccess;
}

void TransferMachine::detectGarmin()
{
    if (!m_port) {
        m_state = kNextPort;
        return;
    }
    LinkIo io(*m_port, m_byteTimeoutMs);
    const garmin::Detection found = garmin::DetectGarmin(io);
    if (found.receiverFormat)
        m_control.receiverFormat = *found.receiverFormat;
    if (!found.deviceName.isEmpty())
        m_control.deviceName = found.deviceName;
    if (found.result == 0) {
        m_state = kDetectMagellan;
    } else if (found.result == 2) {
        reportDirect(m_control.deviceName);
        m_state = kFoundPause;
    } else {
        reportDirect("This Garmin GPS is not yet supported");
        m_state = kFailed;
    }
}

void TransferMachine::detectMagellan()
{
    LinkIo io(*m_port, m_byteTimeoutMs);
    const magellan::Detection found = magellan::DetectMagellan(io);
    if (!found.found) {
        m_state = kNextPort;
        return;
    }
    m_control.receiverFormat = magellan::kReceiverFormat;
    m_control.deviceName = found.deviceName;
    reportDirect(m_control.deviceName);
    m_state = kFoundPause;
}

void TransferMachine::transfer()
{
    if (!m_port) {
        m_state = kFailed;
        return;
    }
    LinkIo io(*m_port, m_byteTimeoutMs);
    TransferContext context{io, m_control.list, m_control.receiverFormat, [this] { return progressReport(); }};
    const bool magellan = m_control.receiverFormat == magellan::kReceiverFormat;
    if (uploading()) {
        const UploadResult r = magellan ? magellan::UploadWaypoints(context) : garmin::UploadWaypoints(context);
        if (r.error == kTransferCancelled || m_cancelled)
            return;
        if (r.error != 0) {
            setStatus(cnum::Format("Error writing waypoints (%d)", r.error));
            m_state = kFailed;
            return;
        }
        setStatus(cnum::Format("Done (%d written)", r.written));
        reportCount(r.written);
    } else {
        const int error = magellan ? magellan::DownloadWaypoints(context) : garmin::DownloadWaypoints(context);
        if (error == kTransferCancelled || m_cancelled)
            return;
        if (error != 0) {
            setStatus(cnum::Format("Error Reading waypoints (%d)", error));
            m_state = kFailed;
            return;
        }
        setStatus(cnum::Format("Done (%d found)", m_control.list.count()));
        m_control.waypointIndex = 0;
        reportCount(m_control.list.count());
    }
    m_state = kOutcomePause;
}

bool TransferMachine::progressReport()
{
    m_statusText.append('.');
    if (m_statusText.size() > kProgressTextMax)
        m_statusText = uploading() ? "Writing waypoints" : "Reading waypoints";
    m_events.waypointStatus(m_statusText);
    return m_events.progressPause() && !m_cancelled;
}

void TransferMachine::reportCount(int count)
{
    m_outcomeReported = true;
    if (uploading())
        m_events.waypointsUploaded(count);
    else
        m_events.waypointsDownloaded(count);
}

void TransferMachine::closePort()
{
    m_port.reset();
}

void TransferMachine::setStatus(const QByteArray& text)
{
    m_statusText = text.left(kStatusMax);
    m_events.waypointStatus(m_statusText);
}

void TransferMachine::reportDirect(const QByteArray& text)
{
    m_events.waypointStatus(text.left(kStatusMax));
}

} // namespace mapcontrols::markwell
