#include "platform/imaging/codecs/Quality.h"

#include <algorithm>

namespace platform::imaging {

int JpegQualityFromKitFactor(int qualityFactor)
{
    // The kit's scale runs the other way round from libjpeg's and is longer: 2 is the
    // best, 255 the coarsest. A straight line from (2, 100) to (255, 1) keeps every step
    // of the kit's scale monotonic and puts the kit's usual factors (around 20 to 30) at
    // libjpeg's usual 88 to 93.
    const int factor = std::clamp(qualityFactor, 2, 255);
    return 100 - ((factor - 2) * 99 + 126) / 253;
}

int DeflateLevelFromKitFactor(int qualityFactor)
{
    if (qualityFactor >= 0 && qualityFactor <= 9)
        return qualityFactor;
    return 6;
}

} // namespace platform::imaging
