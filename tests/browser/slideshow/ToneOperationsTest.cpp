/*
 * Checks gamma and saturation changes on tiny in-memory images, where single pixels can be
 * compared with computed values or with each other. Both operations return a new image, so the
 * source remains available as the reference.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "platform/imaging/ToneOperations.h"

using namespace platform::imaging;

namespace {

TEST(ToneOperations, GammaBrightensMidTonesAndKeepsEnds)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(64, 128, 192));
    image.setPixel(2, 0, qRgb(255, 255, 255));
    const QImage brighter = GammaCorrect(image, 200);
    // Black and white are 0 and 1 on the curve's scale, and any positive power leaves those
    // unchanged.
    EXPECT_EQ(brighter.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(brighter.pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(qGreen(brighter.pixel(1, 0)), 181); // 255 * (128 / 255) ^ 0.5
    EXPECT_EQ(GammaCorrect(image, 100).pixel(1, 0), image.pixel(1, 0));
    EXPECT_TRUE(GammaCorrect(QImage(), 150).isNull());
}

TEST(ToneOperations, SaturationScalesTowardsGreyOrFullColour)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(200, 100, 100));
    const QRgb grey = ChangeSaturation(image, -1000).pixel(0, 0);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
    const QRgb vivid = ChangeSaturation(image, 400).pixel(0, 0);
    // The source has a red to green gap of 100, so more saturation must widen it.
    EXPECT_GT(qRed(vivid) - qGreen(vivid), 100);
    EXPECT_EQ(ChangeSaturation(image, 0).pixel(0, 0), image.pixel(0, 0));
}

} // namespace
