#pragma once

namespace mapcontrols::server {

/// Counts of what keeps a control library in use: live objects and factory locks.
void objectCreated();
void objectDestroyed();
void lock(bool locked);

} // namespace mapcontrols::server
