#pragma once

#include <QByteArray>
#include <QString>

/// Photos that were cut short, as a copy that stopped part-way or a card pulled too soon
/// leaves them: what a decoder fills in must never be taken for the photo.
namespace fixtures {

/// The bytes of a camera-sized (4000 x 3000, 12 MP) JPEG encoded by Qt's own writer.
QByteArray CameraSizedJpeg();

/// That JPEG cut after 60 % of its bytes, written to path; returns path (empty when it
/// cannot be written). The header is whole, so the picture's size reads as usual.
QString WriteTruncatedCameraJpeg(const QString& path);

} // namespace fixtures
