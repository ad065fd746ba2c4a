#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

#include "media/common/MediaErrors.h"
#include "platform/media/capture/CaptureControl.h"

class QWidget;

namespace media {

/// The capture window without its widgets: the capture control, the devices and
/// compressors chosen on it, what they allow, and a recording started or stopped. A
/// recording that cannot start or breaks off, and a dialog the control refuses, go to the
/// error report.
class CaptureSession
{
public:
    CaptureSession(std::unique_ptr<platform::media::CaptureControl> control, ErrorReport report);

    platform::media::CaptureControl& control() { return *m_control; }

    /// The first video and audio devices, as the window opens.
    void chooseFirstDevices();
    QString videoDeviceName() const;
    QString audioDeviceName() const;
    bool canRecord(int mode) const;
    bool canSnapshot() const;
    bool recording() const;

    /// A compressor list's entries ("No Recompression" first) and the one chosen.
    QStringList videoCompressorEntries() const;
    QStringList audioCompressorEntries() const;
    int videoCompressorEntry() const;
    int audioCompressorEntry() const;
    /// The entry chosen in a list; whether the compressor's properties page exists.
    bool chooseVideoCompressor(int entry);
    bool chooseAudioCompressor(int entry);
    bool hasPage(int page) const;
    void showDialog(int dialog, QWidget* parent);

    /// Record/Stop: stops a running recording, else starts one of `mode` into `file` with
    /// the time limit (seconds as typed) when `limited`.
    void recordOrStop(int mode, bool limited, const QString& limitText, const QString& file);
    /// The recording broke off with the control's error `code`.
    void aborted(int code);
    QImage snapshot() const;

private:
    std::unique_ptr<platform::media::CaptureControl> m_control;
    ErrorReport m_report;
};

} // namespace media
