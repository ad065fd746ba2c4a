#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/imaging/PixelBudget.h"

namespace platform::imaging {

/// What the parts of one network image other than its picture data may take up (PNG
/// chunks besides image data); past it the image is refused.
inline constexpr qint64 kNetworkSideChunkBudget = qint64(1) << 20;

/// Decodes a picture that came from the network (a census picture, a map tile, a picture a
/// page names): PNG, JPEG or GIF by content, nothing else. Its size is checked against
/// maxPixels (never more than kMaxImagePixels) and a PNG's chunks against the bytes that
/// came and kNetworkSideChunkBudget before anything is allocated, so a reply of a few
/// hundred bytes that claims gigabytes is refused at once; text chunks are never inflated.
/// Null with a message for anything else.
QImage DecodeNetworkImage(const QByteArray& bytes, QString* error = nullptr, qint64 maxPixels = kMaxImagePixels);

} // namespace platform::imaging
