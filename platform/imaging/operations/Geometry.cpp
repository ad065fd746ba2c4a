/*
 * Turns, mirrors and resizes images. Exact turns and mirrorings go to QImage, other angles to a
 * QPainter that draws the picture about the canvas centre. Resize checks the size, then lets
 * QImage scale or calls bicubic, which gets the weights for each axis from tapsFor and makes two
 * passes: resampleLine changes the width into an intermediate image, and resampleRows builds each
 * final row from that. The weighted sums stay integers until clampByte turns them back into bytes.
 */
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/imaging/operations/Operations.h"
#include "platform/imaging/operations/PixelWork.h"

namespace platform::imaging::operations {

namespace {

/// The kernel's weights for one output position, in 1/16384ths.
struct Taps
{
    // Source index the first weight belongs to; the others follow one by one.
    int first = 0;
    std::vector<int> weights;
};

// Gives 1 at distance 0 and 0 at other whole distances, so an unscaled pixel keeps its value.
// Halfway between two pixels the near ones weigh 0.5625 each and the outer ones -0.0625, together
// 1.
double catmullRom(double x)
{
    x = std::abs(x);
    if (x < 1.0)
        return 1.5 * x * x * x - 2.5 * x * x + 1.0;
    if (x < 2.0)
        return -0.5 * x * x * x + 2.5 * x * x - 4.0 * x + 2.0;
    return 0.0;
}

// When shrinking, the kernel is widened by the scale so that every source pixel counts.
std::vector<Taps> tapsFor(int source, int target)
{
    const double scale = double(source) / target;
    const double stretch = std::max(1.0, scale);
    const double support = 2.0 * stretch;
    std::vector<Taps> all(static_cast<size_t>(target));
    for (int i = 0; i < target; ++i) {
        // Matches pixel centres, not corners: shrinking 4 to 2, target 0 is centred on source 0.5,
        // between the first two pixels.
        const double centre = (i + 0.5) * scale - 0.5;
        const int first = std::max(0, int(std::floor(centre - support)) + 1);
        const int last = std::min(source - 1, int(std::floor(centre + support)));
        std::vector<double> raw;
        double sum = 0.0;
        for (int s = first; s <= last; ++s) {
            raw.push_back(catmullRom((s - centre) / stretch));
            sum += raw.back();
        }
        Taps& taps = all[size_t(i)];
        taps.first = first;
        // Positions beyond the image were left out, so dividing by the sum brings the remaining
        // weights back to a total of 1 and the borders keep their brightness.
        for (double w : raw)
            taps.weights.push_back(int(std::lround(w / (sum == 0.0 ? 1.0 : sum) * 16384.0)));
    }
    return all;
}

inline uchar clampByte(int value)
{
    // 8192 is half a unit and rounds to nearest. The kernel's negative weights can push a sum
    // below 0 or above 255, hence the clamp.
    return uchar(std::clamp((value + 8192) >> 14, 0, 255));
}

// One pass of the separable kernel: rows (horizontal) or columns (vertical) of 4-byte pixels.
void resampleLine(const uchar* in, int inStep, uchar* out, int outStep, const std::vector<Taps>& taps)
{
    for (size_t i = 0; i < taps.size(); ++i) {
        int acc[4] = {0, 0, 0, 0};
        const uchar* p = in + qsizetype(taps[i].first) * inStep;
        for (int w : taps[i].weights) {
            for (int c = 0; c < 4; ++c)
                acc[c] += p[c] * w;
            p += inStep;
        }
        uchar* q = out + qsizetype(i) * outStep;
        for (int c = 0; c < 4; ++c)
            q[c] = clampByte(acc[c]);
    }
}

// The vertical pass for one result row: the taps' source rows weighed and summed.
void resampleRows(const QImage& across, const Taps& taps, std::vector<int>& sums, uchar* out)
{
    const size_t count = sums.size();
    // The caller reuses sums from row to row, so the last row's totals must go first.
    std::fill(sums.begin(), sums.end(), 0);
    int* acc = sums.data();
    for (size_t t = 0; t < taps.weights.size(); ++t) {
        const uchar* row = across.constScanLine(taps.first + int(t));
        const int w = taps.weights[t];
        for (size_t j = 0; j < count; ++j)
            acc[j] += row[j] * w;
    }
    for (size_t j = 0; j < count; ++j)
        out[j] = clampByte(acc[j]);
}

QImage bicubic(const QImage& image, int width, int height)
{
    // Premultiplied colours count by their opacity, so the hidden colours of transparent pixels do
    // not bleed into visible ones.
    const QImage source
        = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QImage across = detail::NewImage(QSize(width, source.height()), source.format());
    QImage result = detail::NewImage(QSize(width, height), source.format());
    if (across.isNull() || result.isNull())
        return {};
    const auto horizontal = tapsFor(source.width(), width);
    detail::ForRowBands(source.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y)
            resampleLine(source.constScanLine(y), 4, across.scanLine(y), 4, horizontal);
    });
    // The vertical taps reach into rows of across from other bands, so the horizontal pass has to
    // be complete by now.
    const auto vertical = tapsFor(source.height(), height);
    // Whole rows at a time, so that every tap reads one source row straight through.
    detail::ForRowBands(height, [&](int first, int end) {
        std::vector<int> sums(size_t(width) * 4);
        for (int y = first; y < end; ++y)
            resampleRows(across, vertical[size_t(y)], sums, result.scanLine(y));
    });
    return result;
}

} // namespace

ResizeMethod ResizeMethodFromCode(int code)
{
    switch (code) {
    case 0:
    case 1:
        return ResizeMethod::Nearest;
    case 2:
        return ResizeMethod::Resample;
    default:
        return ResizeMethod::Bicubic;
    }
}

QImage Rotate(const QImage& image, int hundredthsOfDegree, bool growCanvas, QRgb fill)
{
    if (image.isNull())
        return {};
    // % keeps the sign of a negative angle; adding a full turn maps -9000 to 27000.
    const int angle = ((hundredthsOfDegree % 36000) + 36000) % 36000;
    if (angle == 0)
        return image;
    if (angle == 18000)
        return image.mirrored(true, true);
    // Without growCanvas a quarter turn goes to the painter below, as the canvas must keep its
    // size.
    if ((angle == 9000 || angle == 27000) && growCanvas)
        return image.transformed(QTransform().rotate(angle / 100));
    const QTransform turn = QTransform().rotate(angle / 100.0);
    // toAlignedRect rounds outwards so that no corner is cut: a 100 pixel square at 45 degrees
    // spans -70.7 to 70.7 and gets 142 pixels.
    const QSize size = growCanvas ? turn.mapRect(QRectF(image.rect())).toAlignedRect().size() : image.size();
    QImage canvas = detail::NewImage(size, image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (canvas.isNull())
        return {};
    canvas.fill(fill);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The steps reach the picture in reverse order: it is placed with its centre on the origin,
    // turned there, then moved to the middle of the canvas.
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.setTransform(turn, true);
    painter.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    return canvas;
}

QImage Flip(const QImage& image)
{
    return image.mirrored(false, true);
}

QImage Mirror(const QImage& image)
{
    return image.mirrored(true, false);
}

QImage Resize(const QImage& image, int width, int height, ResizeMethod method)
{
    // Sizes below 1 must stop here, since tapsFor divides by the target size.
    if (image.isNull() || width < 1 || height < 1 || !CheckPixelBudget(width, height))
        return {};
    switch (method) {
    case ResizeMethod::Nearest:
        return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    case ResizeMethod::Resample:
        return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    case ResizeMethod::Bicubic:
        break;
    }
    return bicubic(image, width, height);
}

} // namespace platform::imaging::operations
