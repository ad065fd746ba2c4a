#include "platform/imaging/ImageOperations.h"

#include "platform/imaging/operations/Operations.h"

namespace platform::imaging {

namespace {

bool replacePixels(Image& image, const QImage& changed)
{
    if (image.isNull() || changed.isNull())
        return false;
    image.setPixels(changed, image.bitsPerPixel());
    return true;
}

} // namespace

bool ChangeBrightness(Image& image, int amount)
{
    return replacePixels(image, operations::ChangeBrightness(image.pixels(), amount));
}

bool ChangeContrast(Image& image, int amount)
{
    return replacePixels(image, operations::ChangeContrast(image.pixels(), amount));
}

bool Resize(Image& image, int width, int height, int resizeType)
{
    return replacePixels(
        image, operations::Resize(image.pixels(), width, height, operations::ResizeMethodFromCode(resizeType)));
}

} // namespace platform::imaging
