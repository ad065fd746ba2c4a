#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::scanner {

/// One frame as a SANE backend describes it, in SANE's own terms.
struct SaneFrame
{
    enum Kind
    {
        Gray,
        Rgb,
        Red,
        Green,
        Blue
    };
    Kind kind = Gray;
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    int lines = 0; ///< the lines the data holds (a backend may not know them in advance)
    int depth = 8; ///< bits per sample: 1, 8 or 16
};

/// The largest page we take from a scanner, in pixels: far beyond any flatbed, small enough
/// that a broken backend cannot make us allocate without bound.
inline constexpr qint64 kMaxScanPixels = qint64(1) << 28;

/// Puts a frame's samples into the page: a Gray or Rgb frame makes the page, a Red, Green
/// or Blue frame fills that channel of it (making it on the first of them). False with
/// *error when the data is shorter than the frame says or the sizes do not fit together.
bool AddSaneFrame(QImage& page, const SaneFrame& frame, const QByteArray& data, QString* error);

} // namespace platform::scanner
