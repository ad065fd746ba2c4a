/*
 * Drives a capture control on behalf of a window, without touching widgets. Device and compressor
 * choices go straight to the control and are read back from it, so no copy is kept here that could
 * get out of step. Starting a recording and opening a dialog pass through the error report, while
 * choosing the first devices and stopping are only guarded, so the user gets no message from them.
 */
#include "media/capture/CaptureSession.h"

#include "media/capture/CaptureWindowLogic.h"
#include "media/common/NumberText.h"
#include "platform/media/common/Guarded.h"

namespace media {

using namespace platform::media;

CaptureSession::CaptureSession(std::unique_ptr<CaptureControl> control, ErrorReport report)
    : m_control(std::move(control))
    , m_report(std::move(report))
{
}

void CaptureSession::chooseFirstDevices()
{
    // The two selections take effect together through applySelections(), so the control is set up
    // once and not once per device.
    Guarded("choosing the first devices", [this] {
        m_control->videoDevices().setSelection(0);
        m_control->audioDevices().setSelection(0);
        m_control->applySelections();
    });
}

QString CaptureSession::videoDeviceName() const
{
    return SelectedDeviceName(m_control->videoDevices());
}

QString CaptureSession::audioDeviceName() const
{
    return SelectedDeviceName(m_control->audioDevices());
}

bool CaptureSession::canRecord(int mode) const
{
    return m_control->canCapture(mode);
}

bool CaptureSession::canSnapshot() const
{
    return m_control->canCapture(kCaptureStill);
}

bool CaptureSession::recording() const
{
    return m_control->state() == kCaptureRunning;
}

QStringList CaptureSession::videoCompressorEntries() const
{
    return CompressorEntries(m_control->videoCompressors());
}

QStringList CaptureSession::audioCompressorEntries() const
{
    return CompressorEntries(m_control->audioCompressors());
}

int CaptureSession::videoCompressorEntry() const
{
    // Entry 0 of the list is "No Recompression", so entries run one ahead of the control's
    // indexes: selection -1 (none) gives entry 0, and selection 2 gives entry 3.
    return m_control->videoCompressors().selection() + 1;
}

int CaptureSession::audioCompressorEntry() const
{
    return m_control->audioCompressors().selection() + 1;
}

bool CaptureSession::chooseVideoCompressor(int entry)
{
    // The reverse shift: entry 0 becomes -1, which leaves no compressor selected. The page is
    // asked for afterwards, because the answer depends on the compressor just chosen.
    m_control->videoCompressors().setSelection(entry - 1);
    return hasPage(kVideoCompressorPage);
}

bool CaptureSession::chooseAudioCompressor(int entry)
{
    m_control->audioCompressors().setSelection(entry - 1);
    return hasPage(kAudioCompressorPage);
}

bool CaptureSession::hasPage(int page) const
{
    return m_control->capability(page) != 0;
}

void CaptureSession::showDialog(int dialog, QWidget* parent)
{
    ReportErrors(m_report, [&] { m_control->showDialog(dialog, parent); });
}

void CaptureSession::recordOrStop(int mode, bool limited, const QString& limitText, const QString& file)
{
    // The control's own state decides between stop and start, so a recording that ended by itself
    // is not stopped a second time.
    if (recording()) {
        Guarded("stopping the recording", [this] { m_control->stop(); });
        return;
    }
    ReportErrors(
        m_report,
        [&] {
            // Text that does not read as a 16-bit integer counts as 0, the same value that is set
            // when no limit is wanted. "90" with `limited` gives 90 seconds. The limit is set on
            // every start, so one from an earlier recording does not linger.
            const double seconds = double(ToInt16(limitText).value_or(0));
            m_control->setTimeLimit(limited ? seconds : 0);
            m_control->setCaptureFile(file);
            m_control->start(mode);
        },
        [](const MediaError& e) { return CaptureAbortedText(e.number()); });
}

void CaptureSession::aborted(int code)
{
    if (m_report)
        m_report(CaptureAbortedText(code));
}

QImage CaptureSession::snapshot() const
{
    return m_control->stillFrame();
}

} // namespace media
