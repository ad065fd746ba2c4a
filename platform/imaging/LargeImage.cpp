#include "platform/imaging/LargeImage.h"

#include <sys/mman.h>

namespace platform::imaging {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
/// Below this an ordinary buffer is as quick, and a huge page could be mostly unused.
constexpr qsizetype kLargeBytes = qsizetype(8) << 20;

struct Mapping
{
    void* start;
    size_t length;
};

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

} // namespace

QImage NewLargeImage(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return {};
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = (qsizetype(size.width()) * depth + 31) / 32 * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    if (bytes < kLargeBytes)
        return QImage(size, format);
    // A huge page more than needed, so that the pixels can start on a huge page's boundary.
    const size_t length = size_t(bytes) + kHugePage;
    void* start = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return {};
    const auto aligned = (reinterpret_cast<quintptr>(start) + kHugePage - 1) & ~quintptr(kHugePage - 1);
    auto* pixels = reinterpret_cast<uchar*>(aligned);
    madvise(pixels, size_t(bytes), MADV_HUGEPAGE); // advice only: small pages still work
    return QImage(pixels, size.width(), size.height(), bytesPerLine, format, unmap, new Mapping{start, length});
}

} // namespace platform::imaging
