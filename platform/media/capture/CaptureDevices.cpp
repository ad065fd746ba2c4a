/*
 * Takes a snapshot of the video and audio inputs when a CaptureDevices is constructed, and later
 * turns an entry into a GStreamer source element. Real entries hold the reference that the device
 * monitor handed over, and the destructor drops it. Test entries hold null, and that null is what
 * makes makeSource build a test element.
 */
#include "platform/media/capture/CaptureDevices.h"

#include <gst/gst.h>

#include "platform/media/common/Guarded.h"

namespace platform::media {

namespace {

// videotestsrc's pattern numbers of the test picture's input lines.
struct TestPattern
{
    const char* name;
    int pattern;
};
constexpr TestPattern kTestPatterns[] = {{"SMPTE Bars", 0}, {"Ball", 18}, {"Snow", 1}};

constexpr double kTestToneHz = 440.0;
constexpr double kTestToneVolume = 0.25;

QStringList testLines()
{
    QStringList lines;
    for (const TestPattern& p : kTestPatterns)
        lines << QLatin1String(p.name);
    return lines;
}

// Monitors of an output are not inputs a user records from.
bool isMonitor(GstDevice* device)
{
    // The structure is a copy that must be freed, and the class string lives inside it, so the
    // comparison comes first. A device without the property counts as an input.
    GstStructure* properties = gst_device_get_properties(device);
    bool monitor = false;
    if (properties) {
        const gchar* deviceClass = gst_structure_get_string(properties, "device.class");
        monitor = deviceClass && g_str_equal(deviceClass, "monitor");
        gst_structure_free(properties);
    }
    return monitor;
}

void listMonitored(const char* deviceClass, bool video, std::vector<CaptureDevice>& into)
{
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, deviceClass, nullptr);
    GList* found = gst_device_monitor_get_devices(monitor);
    for (GList* item = found; item; item = item->next) {
        auto* device = GST_DEVICE(item->data);
        if (isMonitor(device)) {
            gst_object_unref(device);
            continue;
        }
        gchar* name = gst_device_get_display_name(device);
        // The list's reference moves into the entry here, while a skipped monitor gives its own
        // back above; g_list_free then frees only the list cells.
        into.push_back({QString::fromUtf8(name), video, false, device, {}});
        g_free(name);
    }
    g_list_free(found);
    gst_object_unref(monitor);
}

} // namespace

bool TestDevicesSwitchedOn()
{
    return qEnvironmentVariable("LUMORA_MEDIA_TEST_DEVICES") == QLatin1String("1");
}

CaptureDevices::CaptureDevices(bool withTestDevices)
{
    if (gst_init_check(nullptr, nullptr, nullptr)) {
        listMonitored("Video/Source", true, m_video);
        listMonitored("Audio/Source", false, m_audio);
    }
    if (withTestDevices) {
        m_video.push_back({QStringLiteral("Test Video Source"), true, true, nullptr, testLines()});
        m_audio.push_back({QStringLiteral("Test Audio Source"), false, true, nullptr, {}});
    }
}

CaptureDevices::~CaptureDevices()
{
    // Copies of an entry share the pointer without a reference of their own, so they must not
    // outlive this object.
    for (auto* list : {&m_video, &m_audio})
        for (CaptureDevice& d : *list)
            if (d.device)
                gst_object_unref(d.device);
}

GstElement* CaptureDevices::makeSource(const CaptureDevice& device, int line)
{
    if (device.device)
        return gst_device_create_element(device.device, nullptr);
    GstElement* source = gst_element_factory_make(device.video ? "videotestsrc" : "audiotestsrc", nullptr);
    if (!source)
        return nullptr;
    // A live source paces its buffers by the clock as a camera does; otherwise it would run as
    // fast as the pipeline takes them.
    g_object_set(source, "is-live", TRUE, nullptr);
    if (device.video) {
        const int index = line >= 0 && line < int(std::size(kTestPatterns)) ? line : 0;
        g_object_set(source, "pattern", kTestPatterns[index].pattern, nullptr);
    } else {
        g_object_set(source, "freq", kTestToneHz, "volume", kTestToneVolume, nullptr);
    }
    return source;
}

} // namespace platform::media
