#include "media/capture/CaptureSession.h"

#include "media/capture/CaptureWindowLogic.h"
#include "media/common/NumberText.h"
#include "platform/media/Guarded.h"

namespace media {

using namespace platform::media;

CaptureSession::CaptureSession(std::unique_ptr<CaptureControl> control, ErrorReport report)
    : m_control(std::move(control))
    , m_report(std::move(report))
{
}

void CaptureSession::ChooseFirstDevices()
{
    guarded("choosing the first devices", [this] {
        m_control->videoDevices().setSelection(0);
        m_control->audioDevices().setSelection(0);
        m_control->applySelections();
    });
}

QString CaptureSession::VideoDeviceName() const
{
    return SelectedDeviceName(m_control->videoDevices());
}

QString CaptureSession::AudioDeviceName() const
{
    return SelectedDeviceName(m_control->audioDevices());
}

bool CaptureSession::CanRecord(int mode) const
{
    return m_control->canCapture(mode);
}

bool CaptureSession::CanSnapshot() const
{
    return m_control->canCapture(kCaptureStill);
}

bool CaptureSession::Recording() const
{
    return m_control->state() == kCaptureRunning;
}

QStringList CaptureSession::VideoCompressorEntries() const
{
    return CompressorEntries(m_control->videoCompressors());
}

QStringList CaptureSession::AudioCompressorEntries() const
{
    return CompressorEntries(m_control->audioCompressors());
}

int CaptureSession::VideoCompressorEntry() const
{
    return m_control->videoCompressors().selection() + 1;
}

int CaptureSession::AudioCompressorEntry() const
{
    return m_control->audioCompressors().selection() + 1;
}

bool CaptureSession::ChooseVideoCompressor(int entry)
{
    m_control->videoCompressors().setSelection(entry - 1);
    return HasPage(kVideoCompressorPage);
}

bool CaptureSession::ChooseAudioCompressor(int entry)
{
    m_control->audioCompressors().setSelection(entry - 1);
    return HasPage(kAudioCompressorPage);
}

bool CaptureSession::HasPage(int page) const
{
    return m_control->capability(page) != 0;
}

void CaptureSession::ShowDialog(int dialog, QWidget* parent)
{
    ReportErrors(m_report, [&] { m_control->showDialog(dialog, parent); });
}

void CaptureSession::RecordOrStop(int mode, bool limited, const QString& limitText, const QString& file)
{
    if (Recording()) {
        guarded("stopping the recording", [this] { m_control->stop(); });
        return;
    }
    ReportErrors(
        m_report,
        [&] {
            const double seconds = double(ToInt16(limitText).value_or(0));
            m_control->setTimeLimit(limited ? seconds : 0);
            m_control->setCaptureFile(file);
            m_control->start(mode);
        },
        [](const MediaError& e) { return CaptureAbortedText(e.number()); });
}

void CaptureSession::Aborted(int code)
{
    if (m_report)
        m_report(CaptureAbortedText(code));
}

QImage CaptureSession::Snapshot() const
{
    return m_control->stillFrame();
}

} // namespace media
