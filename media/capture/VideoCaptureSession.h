#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

#include "media/common/MediaErrors.h"
#include "platform/media/capture/CaptureControl.h"

class QWidget;

namespace platform {
class SettingsStore;
}

namespace media {

/// The capture-only window without its widgets: its capture control, the calls into it
/// and the window's place kept in "VideoCapture". A recording that cannot start or stop
/// goes to the error report; the other calls are logged when they fail.
class VideoCaptureSession
{
public:
    VideoCaptureSession(std::unique_ptr<platform::media::CaptureControl> control, ErrorReport report);

    platform::media::CaptureControl& control() { return *m_control; }

    /// Records video, with sound when the device gives it.
    void record();
    void stop();
    /// The window closes: a running recording is finished.
    void finish();
    /// Preview (0) or overlay (1).
    void setDisplay(int option);
    void showDialog(int dialog, QWidget* parent);
    /// A capture file chosen by the user (empty: none); the file the control then keeps.
    QString chooseCaptureFile(const QString& chosen);
    QImage snapshot() const;

    /// The window's stored place in pixels (positions in twips), kept on a screen of
    /// `screen` pixels when that is known; defaults where nothing is stored.
    static QRect storedPlace(const platform::SettingsStore& store, QSize screen);
    static void storePlace(platform::SettingsStore& store, const QRect& place);

private:
    std::unique_ptr<platform::media::CaptureControl> m_control;
    ErrorReport m_report;
};

} // namespace media
