#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::media {
class AvConvertControl;
}

/// How a conversion by the real convert control ended.
struct ConvertOutcome
{
    bool finished = false;
    int error = 0;
    QList<int> progress;
};

/// Runs the control's conversion to its end (a bounded wait), then stops the control.
ConvertOutcome runConversion(platform::media::AvConvertControl& control);

/// The temporary files a conversion left in `folder`.
QStringList convertLeftovers(const QString& folder);
