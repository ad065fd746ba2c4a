#pragma once

namespace mapcontrols::server {

/// Counts of what keeps a control library in use: live objects and factory locks.
void ObjectCreated();
void ObjectDestroyed();
void Lock(bool locked);

} // namespace mapcontrols::server
