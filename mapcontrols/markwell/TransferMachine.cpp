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
        , m_outer(gStepInProgress)
    {
        gStepInProgress = m_own = true;
    }
    ~StepGuard()
    {
        m_own = false;
        gStepInProgress = m_outer;
    }

private:
    bool& m_own;
    // A step's outcome may be applied while another machine's step is in progress (its
    // host ran a loop in an event handler): that one's mark stays.
    bool m_outer;
};

} // namespace

TransferMachine::TransferMachine(ControlState& state, platform::serial::SerialPortOpener& opener,
                                 TransferEvents& events, int byteTimeoutMs, LinkRunner* linkRunner)
    : m_control(state)
    , m_opener(opener)
    , m_events(events)
    , m_byteTimeoutMs(byteTimeoutMs)
    , m_linkRunner(linkRunner)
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
    // A step on the link runner closes the port as it stops.
    if (m_linkRunner)
        m_linkRunner->cancel();
    // Let the port go now: a tick in progress may keep the machine itself alive a
    // while longer, and another control may want the port meanwhile.
    if (!m_stepping)
        closePort();
}

void TransferMachine::step()
{
    if (gStepInProgress || m_cancelled || m_onLink)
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
    runOnLink([](LinkAccess& link) -> LinkOutcome {
        return [found = garmin::DetectGarmin(link.io)](TransferMachine& machine) { machine.garminDetected(found); };
    });
}

void TransferMachine::garminDetected(const garmin::Detection& found)
{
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
    runOnLink([](LinkAccess& link) -> LinkOutcome {
        return
            [found = magellan::DetectMagellan(link.io)](TransferMachine& machine) { machine.magellanDetected(found); };
    });
}

void TransferMachine::magellanDetected(const magellan::Detection& found)
{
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
    // The work gets its own copy of the list: the host may read the control meanwhile.
    runOnLink([list = m_control.list, format = m_control.receiverFormat,
               upload = uploading()](LinkAccess& link) mutable -> LinkOutcome {
        TransferContext context{link.io, list, format, link.progress};
        const bool magellan = format == magellan::kReceiverFormat;
        UploadResult result;
        if (upload)
            result = magellan ? magellan::UploadWaypoints(context) : garmin::UploadWaypoints(context);
        else
            result.error = magellan ? magellan::DownloadWaypoints(context) : garmin::DownloadWaypoints(context);
        return [result, upload, list = std::move(list)](TransferMachine& machine) mutable {
            machine.transferred(result, upload ? nullptr : &list);
        };
    });
}

void TransferMachine::transferred(const UploadResult& result, WaypointList* downloaded)
{
    // What arrived stays, whatever ended the download.
    if (downloaded)
        m_control.list = std::move(*downloaded);
    if (result.error == kTransferCancelled || m_cancelled)
        return;
    if (!downloaded) {
        if (result.error != 0) {
            setStatus(cnum::Format("Error writing waypoints (%d)", result.error));
            m_state = kFailed;
            return;
        }
        setStatus(cnum::Format("Done (%d written)", result.written));
        reportCount(result.written);
    } else {
        if (result.error != 0) {
            setStatus(cnum::Format("Error Reading waypoints (%d)", result.error));
            m_state = kFailed;
            return;
        }
        setStatus(cnum::Format("Done (%d found)", m_control.list.count()));
        m_control.waypointIndex = 0;
        reportCount(m_control.list.count());
    }
    m_state = kOutcomePause;
}

void TransferMachine::runOnLink(LinkWork work)
{
    if (!m_linkRunner) {
        LinkIo io(*m_port, m_byteTimeoutMs);
        LinkAccess link{io, [this] { return progressReport(); }};
        work(link)(*this);
        return;
    }
    m_onLink = true;
    m_linkRunner->start(
        std::move(m_port), m_byteTimeoutMs, std::move(work), [this] { showProgress(); },
        [this](std::unique_ptr<platform::serial::SerialPort> port, const LinkOutcome& outcome) {
            linkDone(std::move(port), outcome);
        });
}

// The end of a step's work on the link runner: the rest of the step, as inside a tick.
void TransferMachine::linkDone(std::unique_ptr<platform::serial::SerialPort> port, const LinkOutcome& outcome)
{
    m_onLink = false;
    m_port = std::move(port);
    StepGuard guard(m_stepping);
    outcome(*this);
    if (m_cancelled)
        closePort();
}

bool TransferMachine::progressReport()
{
    showProgress();
    return m_events.progressPause() && !m_cancelled;
}

void TransferMachine::showProgress()
{
    m_statusText.append('.');
    if (m_statusText.size() > kProgressTextMax)
        m_statusText = uploading() ? "Writing waypoints" : "Reading waypoints";
    m_events.waypointStatus(m_statusText);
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
