#pragma once

#include <cstddef>

namespace platform::imaging {

/// Keeps a read of a mapped file alive when the file is cut short under it: another program
/// that rewrites the photo in place (truncates, then writes) would otherwise end this one
/// with SIGBUS at the first touch of a page past the new end. A page of a guarded mapping
/// that faults so reads as zeros, which the readers take for damaged data. Other bus errors
/// go on to the handler that was there before.
///
/// Returns false when no more mappings can be guarded (the read goes on unguarded).
bool GuardMapping(const void* start, std::size_t length);
/// Before the mapping goes.
void UnguardMapping(const void* start);

} // namespace platform::imaging
