#pragma once

#include <QImage>
#include <QString>
#include <QVector>

typedef struct _GstSample GstSample;
typedef struct _GstMessage GstMessage;

namespace platform::media {

/// Starts GStreamer once per process; raises MediaError when it cannot.
void EnsureGstreamer();
/// A copy of a BGRx video sample's picture; null when the sample is no such picture.
QImage ImageOf(GstSample* sample);
/// The text of an error message (its debug detail goes to the log).
QString ErrorText(GstMessage* message);
/// The per-channel loudness (dB RMS) of a "level" element's message; empty for any other.
QVector<double> LevelsOf(GstMessage* message);

} // namespace platform::media
