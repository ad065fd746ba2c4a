#pragma once

#include <QByteArray>

/// JPEGs whose head (the marker segments before the scan) is mostly filler, as an editor
/// or a scanner that piles up application data leaves it: the keyword text is a few bytes
/// among tens of megabytes of segments no reader here needs.
namespace fixtures {

/// One marker segment of payload bytes (at most 65,533), filled with a repeated byte after
/// the given signature (e.g. "ICC_PROFILE\0", so that a reader takes it for its own).
QByteArray JpegSegment(uchar marker, int payload, const QByteArray& signature = {});

/// Where the filler goes.
enum class PadPlace
{
    AfterStart,   ///< right after the start-of-image marker, before every segment of the photo
    AfterMetadata ///< after the application segments that lead the photo (its EXIF block)
};

/// jpeg with full-size filler segments of the marker (and signature) added at place, until
/// about bytes more; empty when jpeg has no start-of-image marker.
QByteArray PadJpegHead(const QByteArray& jpeg, qint64 bytes, uchar marker, PadPlace place,
                       const QByteArray& signature = {});

} // namespace fixtures
