#pragma once

#include <QString>
#include <memory>

#include "platform/media/capture/CaptureControl.h"
#include "platform/media/play/PlayControl.h"

namespace platform::media {

/// The play and capture controls on GStreamer, made by the module LumoraMediaGst in the
/// program folder, which is loaded at the first call (GStreamer's libraries with it) rather
/// than at the program's start. Null, with the reason in *error, when the module cannot be
/// loaded.
std::unique_ptr<PlayControl> CreateGstPlayControl(QString* error);
std::unique_ptr<CaptureControl> CreateGstCaptureControl(QString* error);

/// The names the module exports its makers under.
inline constexpr char kCreatePlayControl[] = "lumora_create_gst_play_control";
inline constexpr char kCreateCaptureControl[] = "lumora_create_gst_capture_control";

} // namespace platform::media
