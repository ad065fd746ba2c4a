#pragma once

#include <QString>

#include "photoapps/batch/BatchLoop.h"

namespace photoapps {

/// What a run that left photos unwritten says at its end: how many, which, and why;
/// empty when every photo was written.
QString FailedPhotosText(const BatchReport& report);

} // namespace photoapps
