#pragma once

#include <cstdint>

struct AVIOContext;

namespace platform::media {

/// Whether an MPEG program stream read from `from` (the start of a pack or a packet) to its
/// end holds a pack, system header or packet whose stated length runs past the end of the
/// file. A walk that meets something it does not know judges nothing: false.
bool ProgramStreamCutShort(AVIOContext* io, int64_t from);

/// The size an ASF file's header states for the whole file; -1 when it states none (a
/// broadcast stream) or the header cannot be read.
int64_t AsfStatedSize(AVIOContext* io);

/// Where a Wave file's header states its sound data ends; -1 when it states no size (a
/// writer that could not fill it in) or the header cannot be read.
int64_t WaveStatedDataEnd(AVIOContext* io);

} // namespace platform::media
