#pragma once

#include <QImage>
#include <memory>

namespace platform::imaging {

/// Memory a run of decodes hands on from one photo to the next: the pixels a decode writes
/// (the file bytes it reads come from the file's mapping). Fresh memory of a photo's size costs its first touch, page
/// by page, which on a virtual machine can take longer than the decode itself; photos of one camera come in the same
/// sizes, so the memory of the last one fits the next.
///
/// Safe to use from several threads at once. Images it gave out may outlive it: their memory
/// is freed when their last copy goes.
class DecodeBuffers
{
public:
    /// Keeps at most keep blocks of pixels that no image uses any more.
    explicit DecodeBuffers(int keep);
    ~DecodeBuffers();
    DecodeBuffers(const DecodeBuffers&) = delete;
    DecodeBuffers& operator=(const DecodeBuffers&) = delete;

    /// An image of the size and format with the scan lines QImage would give it, over a kept
    /// block that is large enough or else new memory; its contents are undefined. The block
    /// comes back here when the image's last copy goes, on whatever thread that happens.
    QImage image(int width, int height, QImage::Format format);

    struct Store;

private:
    std::shared_ptr<Store> m_store;
};

} // namespace platform::imaging
