// The module LumoraMagick that programs load for GraphicsMagick's formats writes what the
// writer linked into the tests writes.
#include <QImage>
#include <QLibrary>
#include <gtest/gtest.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/writers/LinkedMagick.h"

namespace {

using ModuleEncoder = void (*)(const QImage*, int, int, QString*, QByteArray*);

// Encodes one image through the loaded module and through the linked function, for five formats at
// two depths each, and expects identical bytes and messages.
TEST(MagickModule, WritesWhatTheLinkedWriterWrites)
{
    QLibrary module(QStringLiteral(LUMORA_PROGRAM_DIR "/LumoraMagick"));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    // The lookup goes by name alone, so nothing checks the signature: ModuleEncoder must match the
    // exported function exactly.
    const auto encode = reinterpret_cast<ModuleEncoder>(module.resolve("lumora_encode_with_magick"));
    ASSERT_NE(encode, nullptr);
    // The largest channel values are 39 * 6 = 234, 29 * 8 = 232 and 68 * 3 = 204, so no gradient
    // wraps past 255.
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, (x + y) * 3));
    namespace format = platform::imaging::format;
    for (const int code : {format::Pcx, format::Tga, format::SunRaster, format::Pict, format::Os2Bmp}) {
        for (const int bits : {8, 24}) {
            SCOPED_TRACE(testing::Message() << "format " << code << ", " << bits << " bits");
            QString moduleError, linkedError;
            QByteArray fromModule;
            encode(&image, code, bits, &moduleError, &fromModule);
            const QByteArray linked = platform::imaging::writers::EncodeWithMagickHere(image, code, bits, &linkedError);
            // Without this, two writers that both failed would compare as equal.
            ASSERT_FALSE(linked.isEmpty()) << linkedError.toStdString();
            EXPECT_EQ(fromModule, linked);
            EXPECT_EQ(moduleError, linkedError);
        }
    }
}

} // namespace
