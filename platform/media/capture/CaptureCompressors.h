#pragma once

#include <vector>

#include "platform/media/common/Compressors.h"

namespace platform::media {

/// The compressors a recording can use: GStreamer encoders whose output the AVI muxer
/// takes, those present on this system, in the order the lists show them.
const std::vector<Compressor>& CaptureVideoCompressorTable();
const std::vector<Compressor>& CaptureAudioCompressorTable();

} // namespace platform::media
