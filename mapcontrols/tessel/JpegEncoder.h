#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace mapcontrols::tessel {

/// Baseline JPEG of a picture: YCbCr, luminance sampled 2 x 2 against each chroma channel,
/// the given quality, and one comment segment holding `comment` byte for byte.
std::optional<QByteArray> EncodeJpeg(const QImage& picture, int quality, const QByteArray& comment);

} // namespace mapcontrols::tessel
