// Tile replies decode within the bounds for network pictures.
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "mapcontrols/tessel/TileSource.h"
#include "support/BombFixtures.h"

using mapcontrols::tessel::DecodeTile;

namespace {

TEST(TileDecode, GivesTheTileAsRgb)
{
    QImage tile(200, 200, QImage::Format_ARGB32);
    tile.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    const QImage decoded = DecodeTile(bytes);
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    EXPECT_EQ(decoded.size(), QSize(200, 200));
    EXPECT_EQ(decoded.pixel(10, 10), QColor(Qt::darkCyan).rgb());
}

TEST(TileDecode, RefusesRepliesThatClaimFarMoreThanTheyHold)
{
    EXPECT_TRUE(DecodeTile(fixtures::PngWithHugeTextChunk("zTXt")).isNull());
    EXPECT_TRUE(DecodeTile(fixtures::PngWithHugeTextChunk("tEXt")).isNull());
    // A header for 5000 x 5000 pixels over a few bytes of data: past what a tile may be.
    const QByteArray big = QByteArray("\x89PNG\r\n\x1A\n", 8)
        + fixtures::PngChunk("IHDR", QByteArray::fromHex("0000138800001388") + QByteArray("\x08\x02\0\0\0", 5))
        + fixtures::PngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + fixtures::PngChunk("IEND", {});
    EXPECT_TRUE(DecodeTile(big).isNull());
}

} // namespace
