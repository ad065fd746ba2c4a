/*
 * Runs 3 x 3 filters chosen by code. SpatialFilter gets its weights from SpatialKernel, which
 * computes the compass gradients and looks the others up in a table; BinaryFilter picks an element
 * mask and takes minima or maxima over it. Both pass Neighbourhood a function that receives nine
 * pixels, row by row with the centre at index 4, and returns the new one with the centre's alpha.
 */
#include <algorithm>

#include "platform/imaging/operations/Operations.h"
#include "platform/imaging/operations/PixelWork.h"

namespace platform::imaging::operations {

using namespace detail;

namespace {

using Kernel = std::array<int, 9>;

// The eight places around the centre, clockwise from the top left.
constexpr int kRing[8] = {0, 1, 2, 5, 8, 7, 6, 3};

// A compass gradient: +1 on the side it faces, -1 opposite, turned by steps of 45 degrees.
Kernel compass(int steps)
{
    constexpr int north[8] = {1, 1, 1, 0, -1, -1, -1, 0};
    Kernel k{};
    // One place along the ring is 45 degrees: with steps 1 the +1s land on places 1, 2 and 5,
    // around the top right corner. The centre stays 0 and the weights cancel out, so flat areas
    // turn black.
    for (int i = 0; i < 8; ++i)
        k[size_t(kRing[(i + steps) % 8])] = north[i];
    return k;
}

struct NamedKernel
{
    int code;
    Kernel weights;
};

// clang-format off
const NamedKernel kKernels[] = {
    {Laplacian8, {-1, -1, -1, -1, 8, -1, -1, -1, -1}},
    {Laplacian4, {0, -1, 0, -1, 4, -1, 0, -1, 0}},
    {LaplacianDiagonal, {-1, 0, -1, 0, 4, 0, -1, 0, -1}},
    {LaplacianSharpen, {0, -1, 0, -1, 5, -1, 0, -1, 0}},
    {SobelHorizontal, {-1, -2, -1, 0, 0, 0, 1, 2, 1}},
    {SobelVertical, {-1, 0, 1, -2, 0, 2, -1, 0, 1}},
    {PrewittHorizontal, {-1, -1, -1, 0, 0, 0, 1, 1, 1}},
    {PrewittVertical, {-1, 0, 1, -1, 0, 1, -1, 0, 1}},
    {ShiftDiagonal, {-1, 0, 0, 0, 1, 0, 0, 0, 0}},
    {ShiftHorizontal, {0, 0, 0, -1, 1, 0, 0, 0, 0}},
    {ShiftVertical, {0, -1, 0, 0, 1, 0, 0, 0, 0}},
    {LineHorizontal, {-1, -1, -1, 2, 2, 2, -1, -1, -1}},
    {LineVertical, {-1, 2, -1, -1, 2, -1, -1, 2, -1}},
    {LineLeftDiagonal, {2, -1, -1, -1, 2, -1, -1, -1, 2}},
    {LineRightDiagonal, {-1, -1, 2, -1, 2, -1, 2, -1, -1}},
};

// Structuring elements: which of the nine places count.
const NamedKernel kElements[] = {
    {ErodeOmni, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {ErodeHorizontal, {0, 0, 0, 1, 1, 1, 0, 0, 0}},
    {ErodeVertical, {0, 1, 0, 0, 1, 0, 0, 1, 0}},
    {ErodeDiagonal, {1, 0, 1, 0, 1, 0, 1, 0, 1}},
};
// clang-format on

} // namespace

Kernel SpatialKernel(int code, bool* known)
{
    if (known)
        *known = true;
    // The gradient codes run from 0 to 7 in turning order, so the code itself is the number of
    // steps.
    if (code >= GradientNorth && code <= GradientNorthWest)
        return compass(code);
    for (const NamedKernel& k : kKernels)
        if (k.code == code)
            return k.weights;
    // The kernel returned below is all zeros and would blacken a picture; known is how a caller
    // tells it from a real one.
    if (known)
        *known = false;
    return {};
}

QImage SpatialFilter(const QImage& image, int code)
{
    bool known = false;
    const Kernel k = SpatialKernel(code, &known);
    if (!known)
        return {};
    return Neighbourhood(image, [&k](const QRgb* around) {
        int r = 0, g = 0, b = 0;
        for (size_t i = 0; i < 9; ++i) {
            r += k[i] * qRed(around[i]);
            g += k[i] * qGreen(around[i]);
            b += k[i] * qBlue(around[i]);
        }
        // Negative sums end at 0, so a gradient shows only edges that brighten its way:
        // SobelHorizontal with 50 above and 100 below gives 200, the reverse gives 0.
        return qRgba(ClampByte(r), ClampByte(g), ClampByte(b), qAlpha(around[4]));
    });
}

QImage BinaryFilter(const QImage& image, int code)
{
    const bool dilate = code >= DilateOmni && code <= DilateDiagonal;
    // Dilate codes repeat the erode order 4 higher and share its masks: 6, DilateVertical, finds
    // the ErodeVertical element.
    const int elementCode = dilate ? code - DilateOmni : code;
    const auto element = std::find_if(std::begin(kElements), std::end(kElements),
                                      [elementCode](const NamedKernel& e) { return e.code == elementCode; });
    if (element == std::end(kElements))
        return {};
    const Kernel use = element->weights;
    return Neighbourhood(image, [&use, dilate](const QRgb* around) {
        // Starting from the centre adds nothing to the element, since all four masks include it.
        int c[3] = {qRed(around[4]), qGreen(around[4]), qBlue(around[4])};
        for (size_t i = 0; i < 9; ++i) {
            if (!use[i])
                continue;
            const int v[3] = {qRed(around[i]), qGreen(around[i]), qBlue(around[i])};
            // Channels are compared separately, so the new colour can mix values from different
            // neighbours.
            for (int k = 0; k < 3; ++k)
                c[k] = dilate ? std::max(c[k], v[k]) : std::min(c[k], v[k]);
        }
        return qRgba(c[0], c[1], c[2], qAlpha(around[4]));
    });
}

} // namespace platform::imaging::operations
