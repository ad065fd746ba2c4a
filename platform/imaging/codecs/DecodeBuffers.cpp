#include "platform/imaging/codecs/DecodeBuffers.h"

#include <QPixelFormat>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform::imaging {

struct DecodeBuffers::Store
{
    struct Block
    {
        void* data = nullptr;
        size_t size = 0;
    };

    explicit Store(int keep)
        : keep(size_t(std::max(keep, 0)))
    {
    }
    ~Store()
    {
        for (const Block& block : free)
            std::free(block.data);
    }

    /// The smallest kept block of at least size bytes, or new memory.
    Block take(size_t size)
    {
        {
            std::lock_guard lock(mutex);
            auto fits = free.end();
            for (auto it = free.begin(); it != free.end(); ++it)
                if (it->size >= size && (fits == free.end() || it->size < fits->size))
                    fits = it;
            if (fits != free.end()) {
                const Block block = *fits;
                free.erase(fits);
                return block;
            }
        }
        return {std::malloc(size), size};
    }

    /// Keeps the block for a next image; past keep blocks the smallest goes.
    void giveBack(Block block)
    {
        std::unique_lock lock(mutex);
        free.push_back(block);
        if (free.size() <= keep)
            return;
        const auto smallest = std::min_element(free.begin(), free.end(),
                                               [](const Block& a, const Block& b) { return a.size < b.size; });
        const Block dropped = *smallest;
        free.erase(smallest);
        lock.unlock();
        std::free(dropped.data);
    }

    std::mutex mutex;
    const size_t keep;
    std::vector<Block> free;
};

namespace {

/// What an image over a kept block carries to its clean-up: the block and the store it goes
/// back to (kept alive by the image even when the DecodeBuffers is gone).
struct Lease
{
    std::shared_ptr<DecodeBuffers::Store> store;
    DecodeBuffers::Store::Block block;
};

void returnBlock(void* info)
{
    auto* lease = static_cast<Lease*>(info);
    lease->store->giveBack(lease->block);
    delete lease;
}

} // namespace

DecodeBuffers::DecodeBuffers(int keep)
    : m_store(std::make_shared<Store>(keep))
{
}

DecodeBuffers::~DecodeBuffers() = default;

QImage DecodeBuffers::image(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0 || format == QImage::Format_Invalid)
        return {};
    // The scan line QImage itself would give the picture: 32-bit aligned.
    const qsizetype bytesPerLine = (qsizetype(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    const auto block = m_store->take(size_t(bytesPerLine) * size_t(height));
    if (!block.data)
        return {};
    auto* lease = new Lease{m_store, block};
    QImage image(static_cast<uchar*>(block.data), width, height, bytesPerLine, format, returnBlock, lease);
    if (image.isNull())
        returnBlock(lease); // QImage calls no clean-up for an image it did not make
    return image;
}

} // namespace platform::imaging
