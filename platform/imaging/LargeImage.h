#pragma once

#include <QImage>
#include <QSize>

namespace platform::imaging {

/// A new image of size and format, laid out as QImage lays out its own, whose pixels of many
/// megabytes live in memory the kernel may back with huge pages: written for the first time
/// it then takes a page fault every 2 MB rather than every 4 KB. Where a fault is dear (a
/// virtual machine) the faults of a fresh 48-MB buffer took five times the JPEG decode that
/// fills it. A small image, or memory the kernel backs with small pages after all, is no
/// worse off. Null when memory runs out.
QImage NewLargeImage(QSize size, QImage::Format format);

} // namespace platform::imaging
