// The geometry and point operations against ImageMagick on the same lossless picture.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "PhotoappsFixtures.h"
#include "platform/imaging/operations/Operations.h"

namespace ops = platform::imaging::operations;

namespace {

TEST(Operations, ExactOperationsMatchImageMagick)
{
    QTemporaryDir dir;
    const QImage picture = TestPicture(61, 37);
    const QString source = dir.filePath(QStringLiteral("in.png"));
    ASSERT_TRUE(picture.save(source));
    const struct
    {
        QImage ours;
        QStringList magick;
    } cases[] = {
        {ops::Rotate(picture, 9000, true, qRgb(0, 0, 0)), {"-rotate", "90"}},
        {ops::Rotate(picture, 18000, true, qRgb(0, 0, 0)), {"-rotate", "180"}},
        {ops::Rotate(picture, 27000, true, qRgb(0, 0, 0)), {"-rotate", "270"}},
        {ops::Flip(picture), {"-flip"}},
        {ops::Mirror(picture), {"-flop"}},
        {ops::Invert(picture), {"-negate"}},
    };
    for (const auto& c : cases) {
        const QString ours = dir.filePath(QStringLiteral("ours.png")),
                      theirs = dir.filePath(QStringLiteral("theirs.png"));
        ASSERT_TRUE(c.ours.save(ours));
        RunTool(QStringLiteral("convert"), QStringList{source} + c.magick + QStringList{theirs});
        QString errors;
        RunTool(QStringLiteral("compare"),
                {QStringLiteral("-metric"), QStringLiteral("AE"), ours, theirs, QStringLiteral("null:")}, &errors);
        EXPECT_EQ(errors.trimmed(), QStringLiteral("0")) << c.magick.join(' ').toStdString();
    }
}

TEST(Operations, PointOperationsKeepTheirEndsAndUnits)
{
    const QImage picture = TestPicture(40, 30);
    EXPECT_EQ(ops::ChangeBrightness(picture, 0), picture.convertToFormat(picture.format()));
    EXPECT_EQ(qRed(ops::ChangeBrightness(picture, 1000).pixel(0, 0)), 255);
    EXPECT_EQ(qRed(ops::ChangeContrast(picture, -1000).pixel(39, 29)), 128);
    const QImage grey = ops::Grayscale(picture);
    EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
    const QRgb c = picture.pixel(20, 3);
    EXPECT_EQ(qGray(grey.pixel(20, 3)), (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) + 500) / 1000);
    EXPECT_EQ(ops::ChangeHue(picture, 36000).pixel(5, 5), picture.pixel(5, 5));
    const QImage grey2 = ops::ChangeSaturation(picture, -1000);
    EXPECT_EQ(qRed(grey2.pixel(30, 20)), qGreen(grey2.pixel(30, 20)));
    const QImage turned = ops::Rotate(picture, 4500, true, qRgb(255, 255, 255));
    EXPECT_NEAR(turned.width(), 50, 1); // 40 x 30 turned by 45 degrees
    EXPECT_NEAR(turned.height(), 50, 1);
    EXPECT_EQ(turned.pixel(0, 0), qRgb(255, 255, 255)) << "uncovered corners take the fill";
    EXPECT_EQ(ops::Resize(picture, 20, 15, ops::ResizeMethod::Bicubic).size(), QSize(20, 15));
    EXPECT_TRUE(ops::Resize(picture, 0, 15, ops::ResizeMethod::Nearest).isNull());
    const QImage flat(8, 8, QImage::Format_RGB32);
    QImage solid = flat;
    solid.fill(qRgb(10, 200, 30));
    EXPECT_EQ(ops::Resize(solid, 3, 5, ops::ResizeMethod::Bicubic).pixel(1, 2), qRgb(10, 200, 30));
}

} // namespace
