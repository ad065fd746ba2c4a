// The makers the module LumoraMediaGst exports; see GstControls.h.
#include "platform/media/capture/GstCaptureControl.h"
#include "platform/media/common/GstControls.h"
#include "platform/media/play/GstPlayControl.h"

// C linkage keeps the name unmangled, so it must equal kCreatePlayControl letter for letter.
extern "C" Q_DECL_EXPORT platform::media::PlayControl* lumora_create_gst_play_control()
{
    return new platform::media::GstPlayControl();
}

// Must equal kCreateCaptureControl; the control is made with default Options and belongs to the
// caller.
extern "C" Q_DECL_EXPORT platform::media::CaptureControl* lumora_create_gst_capture_control()
{
    return new platform::media::GstCaptureControl();
}
