#pragma once

#include "platform/jobs/Job.h"

class QWidget;

namespace mapcontrols {

/// How a blocking member's wait for its job ended.
enum class WaitEnd
{
    Done,            ///< the job finished and its result has been delivered
    CancelledByUser, ///< Esc within the scope, or the scope hidden or closed
    Abandoned        ///< cancelled otherwise (the application quitting, the runner cancelled)
};

/// Waits for a member's job where the member must block its host until the outcome is in
/// (a map drawing, a place-name search): in a local event loop, as a modal dialog waits, so
/// the host's windows repaint and answer meanwhile. Esc pressed on a widget within scope,
/// or scope hidden or closed, cancels the job; with no scope, the window active when the
/// wait starts is the scope (the window of its owner when it is a hidden one). Whatever
/// ends the wait, the job is no longer running when this returns. The caller holds input to
/// its own view and refuses re-entry.
WaitEnd WaitForMember(platform::jobs::JobRunner& runner, QWidget* scope);

} // namespace mapcontrols
