#pragma once

#include <QByteArray>

class QIODevice;

namespace platform::imaging {

/// A JPEG's head: its bytes from the start up to and including the first start-of-scan
/// marker (0xFF 0xDA), read from the start of the device as far as the marker segments
/// lead and no further. Everything after it (the scans and whatever follows the image) is
/// image data that a metadata-only change leaves as it is. Empty when the file is no JPEG
/// or its segments break off or end before a scan.
QByteArray ReadJpegHead(QIODevice& file);

} // namespace platform::imaging
