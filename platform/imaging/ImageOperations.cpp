/*
 * Applies brightness, contrast and size changes to a held Image by computing a new QImage and
 * handing it back through setPixels(). Only Resize() records a reason for failing; an empty image
 * just gives false.
 */
#include "platform/imaging/ImageOperations.h"

#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/operations/Operations.h"

namespace platform::imaging {

namespace {

bool replacePixels(Image& image, const QImage& changed)
{
    if (image.isNull() || changed.isNull())
        return false;
    // Passing the current depth keeps it; 0 would derive it from the new QImage.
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
    if (image.isNull())
        return false;
    // Checked before the operation, so an oversized request is refused before its pixels are
    // allocated.
    if (QString error; !CheckPixelBudget(width, height, &error))
        return image.fail(error);
    const QImage resized
        = operations::Resize(image.pixels(), width, height, operations::ResizeMethodFromCode(resizeType));
    if (resized.isNull())
        return image.fail(QStringLiteral("not enough memory for a %1 x %2 image").arg(width).arg(height));
    image.setPixels(resized, image.bitsPerPixel());
    return true;
}

} // namespace platform::imaging
