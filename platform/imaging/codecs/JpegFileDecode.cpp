#include "platform/imaging/codecs/JpegFileDecode.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <memory>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace platform::imaging {

namespace {

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings about damaged data leave a picture worth showing; the whole load reports them.
void ignoreMessage(j_common_ptr, int) { }

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

constexpr size_t kReadBuffer = 64 * 1024;
constexpr int kRowsPerRead = 16;

int scaled(int size, int eighths)
{
    return (size * eighths + 7) / 8;
}

// Everything libjpeg may jump out of; target lives in the caller's frame (kept out of line,
// so that what it holds is in memory when the jump comes back there).
[[gnu::noinline]] bool decode(jpeg_decompress_struct& info, const std::function<QSize(QSize)>& wanted, bool onlyReduced,
                              qint64 maxPixels, ScaledJpeg& target)
{
    jpeg_read_header(&info, TRUE);
    target.fileSize = QSize(int(info.image_width), int(info.image_height));
    if (!CheckPixelBudget(target.fileSize.width(), target.fileSize.height(), nullptr, maxPixels))
        return false;
    target.eighths = CoveringEighths(target.fileSize, wanted(target.fileSize));
    const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
    const bool colour = info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB;
    if ((onlyReduced && target.eighths == 8) || (!gray && !colour))
        return true;
    info.scale_num = unsigned(target.eighths);
    info.scale_denom = 8;
    info.dct_method = JDCT_ISLOW;
    // QImage's RGB32 is 0xffRRGGBB in native order: B, G, R, X in memory on little-endian.
    info.out_color_space = gray ? JCS_GRAYSCALE : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    target.image = QImage(int(info.output_width), int(info.output_height),
                          gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (target.image.isNull())
        return false;
    JSAMPROW rows[kRowsPerRead];
    while (info.output_scanline < info.output_height) {
        const int first = int(info.output_scanline);
        const int count = qMin(kRowsPerRead, int(info.output_height) - first);
        for (int i = 0; i < count; ++i)
            rows[i] = target.image.scanLine(first + i);
        jpeg_read_scanlines(&info, rows, JDIMENSION(count));
    }
    return true;
}

} // namespace

int CoveringEighths(QSize fileSize, QSize wanted)
{
    for (int eighths = 1; eighths < 8; ++eighths)
        if (scaled(fileSize.width(), eighths) >= wanted.width()
            && scaled(fileSize.height(), eighths) >= wanted.height())
            return eighths;
    return 8;
}

std::optional<ScaledJpeg> DecodeJpegFileToCover(const QString& path, const std::function<QSize(QSize)>& wanted,
                                                bool onlyReduced, qint64 maxPixels)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rbe"));
    if (!file)
        return std::nullopt;
    std::setvbuf(file.get(), nullptr, _IOFBF, kReadBuffer);
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpOut;
    errors.pub.emit_message = ignoreMessage;
    ScaledJpeg result;
    jpeg_create_decompress(&info);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_stdio_src(&info, file.get());
    const bool ok = decode(info, wanted, onlyReduced, maxPixels, result);
    // Destroying without finishing leaves the rest of the file (trailing markers) unread.
    jpeg_destroy_decompress(&info);
    if (!ok)
        return std::nullopt;
    return result;
}

} // namespace platform::imaging
