#pragma once

// Shared steps of the operations: budgeted allocation, a 32-bit working copy and row
// work spread over the cores. Internal to operations/.

#include <QImage>
#include <algorithm>
#include <thread>
#include <vector>

#include "platform/imaging/PixelBudget.h"

namespace platform::imaging::operations::detail {

/// A new image of size, or null when it is over the pixel limit or memory ran out.
inline QImage NewImage(QSize size, QImage::Format format)
{
    if (!CheckPixelBudget(size.width(), size.height()))
        return {};
    return QImage(size, format);
}

/// The image as 32-bit pixels (ARGB32 when it has alpha, else RGB32), a copy of its own.
inline QImage WorkCopy(const QImage& image)
{
    if (image.isNull() || !CheckPixelBudget(image.width(), image.height()))
        return {};
    QImage work = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    work.detach();
    return work;
}

/// A working result back in the original's grey format where it came from one.
inline QImage BackTo(QImage::Format original, const QImage& work)
{
    if (work.isNull())
        return {};
    return original == QImage::Format_Grayscale8 ? work.convertToFormat(QImage::Format_Grayscale8) : work;
}

inline QRgb* Row(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

inline const QRgb* Row(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

inline int ClampByte(int value)
{
    return std::clamp(value, 0, 255);
}

/// Runs work(firstRow, endRow) over bands of rows on every core; each band writes only its
/// own rows, so the result is the same however the bands fall.
template <typename Work> void ForRowBands(int rows, Work work)
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int bands = std::clamp(rows / 64, 1, cores);
    if (bands == 1) {
        work(0, rows);
        return;
    }
    std::vector<std::thread> threads;
    const int step = (rows + bands - 1) / bands;
    for (int first = 0; first < rows; first += step)
        threads.emplace_back(work, first, std::min(rows, first + step));
    for (std::thread& t : threads)
        t.join();
}

/// A new image from the 3 x 3 neighbourhood of every pixel (edge pixels repeated beyond the
/// border): pixel(neighbours) gets the nine pixels row by row, the centre at [4].
template <typename Pixel> QImage Neighbourhood(const QImage& image, Pixel pixel)
{
    const QImage source = WorkCopy(image);
    QImage result = source.isNull() ? QImage() : NewImage(source.size(), source.format());
    if (result.isNull())
        return {};
    const int w = source.width(), h = source.height();
    ForRowBands(h, [&](int first, int end) {
        QRgb around[9];
        for (int y = first; y < end; ++y) {
            const QRgb* rows[3]
                = {Row(source, std::max(y - 1, 0)), Row(source, y), Row(source, std::min(y + 1, h - 1))};
            QRgb* out = Row(result, y);
            for (int x = 0; x < w; ++x) {
                const int left = std::max(x - 1, 0), right = std::min(x + 1, w - 1);
                for (int r = 0; r < 3; ++r) {
                    around[r * 3] = rows[r][left];
                    around[r * 3 + 1] = rows[r][x];
                    around[r * 3 + 2] = rows[r][right];
                }
                out[x] = pixel(around);
            }
        }
    });
    return BackTo(image.format(), result);
}

} // namespace platform::imaging::operations::detail
