/*
 * Compresses an image to JPEG in memory with libjpeg, optionally embedding a comment. Library
 * errors come back by a long jump to one cleanup point, which returns nothing.
 */
#include "mapcontrols/tessel/JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace mapcontrols::tessel {
namespace {

struct ErrorTrap
{
    // Must stay the first member: the error handler gets only a pointer to it and casts that to
    // the whole ErrorTrap.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    // Kept here, in memory whose address is taken, so that they survive the long jump.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

[[noreturn]] void onJpegError(j_common_ptr cinfo)
{
    auto* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
    // libjpeg requires this handler not to return; its standard one would end the process.
    std::longjmp(trap->jump, 1);
}

void quiet(j_common_ptr, int) { }

} // namespace

std::optional<QByteArray> EncodeJpeg(const QImage& picture, int quality, const QByteArray& comment)
{
    if (picture.isNull())
        return std::nullopt;
    // 32 bits per pixel, blue-green-red-unused in memory: the encoder reads it as is.
    const QImage rows = picture.convertToFormat(QImage::Format_RGB32);

    // Zeroed so that the cleanup can destroy it even if creation itself fails.
    jpeg_compress_struct cinfo{};
    ErrorTrap trap{};
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = onJpegError;
    trap.manager.emit_message = quiet;

    // Set before the first call that can fail, and after rows exists, so the jump skips no
    // destructor of it.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(trap.buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&cinfo);
    // The library allocates the buffer and replaces it as the data grows; it is ours to free.
    jpeg_mem_dest(&cinfo, &trap.buffer, &trap.size);
    cinfo.image_width = static_cast<JDIMENSION>(rows.width());
    cinfo.image_height = static_cast<JDIMENSION>(rows.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    // This call resets the sampling factors, so they are set after it. With 2x2 against 1x1, a 640
    // x 480 picture stores 320 x 240 colour samples.
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // The comment marker has to go between starting the compression and the first scanline.
    if (!comment.isEmpty())
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.constData()),
                          static_cast<unsigned int>(comment.size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Writes out the remaining data; the buffer and size are final only after this.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QByteArray jpeg(reinterpret_cast<const char*>(trap.buffer), static_cast<qsizetype>(trap.size));
    std::free(trap.buffer);
    return jpeg;
}

} // namespace mapcontrols::tessel
