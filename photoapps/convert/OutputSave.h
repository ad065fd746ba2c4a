#pragma once

#include <QString>

#include "photoapps/batch/WrittenOutputs.h"
#include "platform/imaging/Image.h"

namespace photoapps::convert {

/// How one output is saved: format, depth, quality, and an optional thumbnail stamp.
struct SaveRequest
{
    int formatCode = 0;
    int bitsPerPixel = 0;
    int quality = 0;
    bool replaceExisting = true; ///< "Overwrite Image"
    bool stamp = false;
    int stampWidth = 0;
    int stampHeight = 0;
    int stampBits = 24;
    /// The run's outputs so far, or none: a target among them is refused whatever
    /// replaceExisting says, and a target written is added.
    WrittenOutputs* written = nullptr;
};

/// Saves the image to target. Every save goes through a temporary file; without
/// replaceExisting the finished file is linked into place only when no file of that name
/// exists by then, so an existing file is never replaced, stamped save or not. A target the
/// run has written already (request.written) is refused either way.
bool SaveOutput(platform::imaging::Image& image, const QString& target, const SaveRequest& request, QString* error);

} // namespace photoapps::convert
