#pragma once

#include <QString>
#include <QStringList>
#include <vector>

typedef struct _GstElement GstElement;
typedef struct _GstDevice GstDevice;

namespace platform::media {

/// One capture device as the capture control lists it: a camera or sound input found by
/// GStreamer's device monitor, or a test device.
struct CaptureDevice
{
    QString name;
    bool video = true;
    bool test = false;
    GstDevice* device = nullptr; ///< owned reference; null for a test device
    QStringList lines;           ///< input lines (a test picture's patterns)
};

/// The devices present now, video and audio, with the test devices after the real ones
/// when `withTestDevices`. Owns the device references.
class CaptureDevices
{
public:
    explicit CaptureDevices(bool withTestDevices);
    ~CaptureDevices();
    CaptureDevices(const CaptureDevices&) = delete;
    CaptureDevices& operator=(const CaptureDevices&) = delete;

    const std::vector<CaptureDevice>& video() const { return m_video; }
    const std::vector<CaptureDevice>& audio() const { return m_audio; }

    /// A new source element for the device (floating reference); `line` picks the input
    /// line where the device has several. Null when the device is gone.
    static GstElement* makeSource(const CaptureDevice& device, int line);

private:
    std::vector<CaptureDevice> m_video;
    std::vector<CaptureDevice> m_audio;
};

/// The environment switch that adds the test devices: LUMORA_MEDIA_TEST_DEVICES=1.
bool TestDevicesSwitchedOn();

} // namespace platform::media
