#include "platform/imaging/codecs/JpegCodec.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <turbojpeg.h>
#include <vector>

// jpeglib.h needs size_t and FILE declared first; jerror.h names libjpeg's messages.
#include <jpeglib.h>

#include <jerror.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/LargeImage.h"
#include "platform/imaging/codecs/DecodeBuffers.h"

namespace platform::imaging {

namespace {

struct Handle
{
    explicit Handle(tjhandle h)
        : h(h)
    {
    }
    ~Handle()
    {
        if (h)
            tjDestroy(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    tjhandle h;
};

// One decompressor and one compressor a thread, kept: a listing decodes thousands of photos
// on a few workers, and each new handle is a round of allocations.
Handle& threadDecompressorHandle()
{
    thread_local Handle handle(tjInitDecompress());
    return handle;
}

tjhandle threadDecompressor()
{
    return threadDecompressorHandle().h;
}

// A header read that fails leaves libjpeg's decompressor part way through the markers
// (TurboJPEG does not reset it), and the thread's next file read through it fails on
// markers of the one before: after a failed decode the thread's next one gets a new
// decompressor.
void renewThreadDecompressor()
{
    Handle& handle = threadDecompressorHandle();
    if (handle.h)
        tjDestroy(handle.h);
    handle.h = tjInitDecompress();
}

tjhandle threadCompressor()
{
    thread_local Handle handle(tjInitCompress());
    return handle.h;
}

// QImage::Format_RGB32 in memory: one 32-bit word 0xffRRGGBB a pixel.
constexpr int kRgb32Pixels = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;

QImage cmykToRgb(const QImage& cmyk, int width, int height)
{
    // Adobe writes CMYK JPEGs inverted; that is what nearly all of them are.
    QImage rgb(width, height, QImage::Format_RGB888);
    if (rgb.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        const uchar* in = cmyk.constScanLine(y);
        uchar* out = rgb.scanLine(y);
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            const int k = in[3];
            out[0] = uchar(in[0] * k / 255);
            out[1] = uchar(in[1] * k / 255);
            out[2] = uchar(in[2] * k / 255);
        }
    }
    return rgb;
}

// libjpeg warns about a few things that leave every pixel in place: an unknown JFIF
// revision or Adobe transform code. Every other warning (premature end of data, corrupt
// data, a bad Huffman code, a broken progression) means part of the picture is made up.
bool isHarmlessWarning(const QString& warning)
{
    return warning.startsWith(QLatin1String("Warning: unknown JFIF revision"))
        || warning.startsWith(QLatin1String("Unknown Adobe color transform"));
}

// libjpeg's own texts of its warnings, each as a pattern with its numbers left open.
const std::vector<QRegularExpression>& warningTexts()
{
    static const std::vector<QRegularExpression> texts = [] {
        jpeg_error_mgr messages{};
        jpeg_std_error(&messages);
        std::vector<QRegularExpression> patterns;
        for (const int code : {JWRN_ADOBE_XFORM, JWRN_ARITH_BAD_CODE, JWRN_BOGUS_PROGRESSION, JWRN_EXTRANEOUS_DATA,
                               JWRN_HIT_MARKER, JWRN_HUFF_BAD_CODE, JWRN_JFIF_MAJOR, JWRN_JPEG_EOF, JWRN_MUST_RESYNC,
                               JWRN_NOT_SEQUENTIAL, JWRN_TOO_MUCH_DATA, JWRN_BOGUS_ICC}) {
            static const QRegularExpression field(QStringLiteral("%[0-9]*l?[a-z]"));
            QStringList pieces = QString::fromLatin1(messages.jpeg_message_table[code]).split(field);
            for (QString& piece : pieces)
                piece = QRegularExpression::escape(piece);
            patterns.emplace_back(QLatin1Char('^') + pieces.join(QStringLiteral(".*")) + QLatin1Char('$'));
        }
        return patterns;
    }();
    return texts;
}

// TurboJPEG calls a decode that warned "warning" even when a fatal error ended it later in
// the same call, with the rows after that point never written. Its message tells them apart:
// libjpeg writes out the first warning and every fatal error, so the text it leaves is a
// warning's only when no fatal error came.
bool endedOnWarning(tjhandle handle, const QString& message)
{
    if (tjGetErrorCode(handle) != TJERR_WARNING)
        return false;
    for (const QRegularExpression& warning : warningTexts())
        if (warning.match(message).hasMatch())
            return true;
    return false;
}

} // namespace

QImage DecodeJpeg(const QByteArray& jpeg, QSize minSize, QString* error, qint64 maxPixels, QString* damage,
                  JpegPixels pixels, DecodeBuffers* buffers)
{
    if (damage)
        damage->clear();
    const tjhandle handle = threadDecompressor();
    if (!handle)
        return {};
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.constData());
    if (tjDecompressHeader3(handle, data, (unsigned long)jpeg.size(), &width, &height, &subsampling, &colorspace) != 0
        || width <= 0 || height <= 0) {
        if (error)
            *error = QString::fromLocal8Bit(tjGetErrorStr2(handle));
        renewThreadDecompressor();
        return {};
    }
    int scaledWidth = width, scaledHeight = height;
    if (minSize.isValid()) {
        int count = 0;
        const tjscalingfactor* factors = tjGetScalingFactors(&count);
        // Factors come largest first; keep the smallest that still covers the wanted size.
        for (int i = 0; i < count; ++i) {
            const int w = TJSCALED(width, factors[i]);
            const int h = TJSCALED(height, factors[i]);
            if (factors[i].num > factors[i].denom)
                continue;
            if (w >= minSize.width() && h >= minSize.height() && qint64(w) * h < qint64(scaledWidth) * scaledHeight) {
                scaledWidth = w;
                scaledHeight = h;
            }
        }
    }
    const bool gray = colorspace == TJCS_GRAY;
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    const bool display = pixels == JpegPixels::Display;
    const bool padded = pixels == JpegPixels::Padded;
    const int pixelFormat = gray ? TJPF_GRAY
        : cmyk                   ? TJPF_CMYK
        : display                ? kRgb32Pixels
        : padded                 ? TJPF_RGBX
                                 : TJPF_RGB;
    // A header may claim anything up to 65535 x 65535: checked before anything is allocated.
    if (qint64(scaledWidth) * scaledHeight > maxPixels) {
        if (error)
            *error = QStringLiteral("the image is %1 x %2 pixels; decoded at %3 x %4 it passes the limit of %5 pixels")
                         .arg(width)
                         .arg(height)
                         .arg(scaledWidth)
                         .arg(scaledHeight)
                         .arg(maxPixels);
        return {};
    }
    const QImage::Format format = gray ? QImage::Format_Grayscale8
        : cmyk                         ? QImage::Format_RGBX8888
        : display                      ? QImage::Format_RGB32
        : padded                       ? QImage::Format_RGBX8888
                                       : QImage::Format_RGB888;
    QImage out = buffers ? buffers->image(scaledWidth, scaledHeight, format)
                         : NewLargeImage(QSize(scaledWidth, scaledHeight), format);
    if (out.isNull()) {
        if (error)
            *error = QStringLiteral("not enough memory for a %1 x %2 image").arg(width).arg(height);
        return {};
    }
    // Damaged data still gives what could be decoded; only a hard failure is an error.
    const int status = tjDecompress2(handle, data, (unsigned long)jpeg.size(), out.bits(), scaledWidth,
                                     int(out.bytesPerLine()), scaledHeight, pixelFormat, TJFLAG_FASTDCT);
    const QString message = status != 0 ? QString::fromLocal8Bit(tjGetErrorStr2(handle)) : QString();
    if (status != 0 && !endedOnWarning(handle, message)) {
        if (error)
            *error = message;
        renewThreadDecompressor();
        return {};
    }
    if (status != 0 && damage && !isHarmlessWarning(message))
        *damage = message;
    if (!cmyk)
        return out;
    const QImage rgb = cmykToRgb(out, scaledWidth, scaledHeight);
    return display ? rgb.convertToFormat(QImage::Format_RGB32)
        : padded   ? rgb.convertToFormat(QImage::Format_RGBX8888)
                   : rgb;
}

ChromaSampling SamplingForFormatCode(int formatCode)
{
    switch (formatCode) {
    case format::Jfif411:
    case format::ExifJpeg411:
        return ChromaSampling::Quarter;
    case format::Jfif422:
    case format::ExifJpeg422:
        return ChromaSampling::HalfAcross;
    default:
        return ChromaSampling::Full;
    }
}

ChromaSampling SamplingOfHeader(const JpegHeader& header)
{
    if (header.components < 3)
        return ChromaSampling::Gray;
    const int factor = header.lumaHorizontal * header.lumaVertical;
    return factor >= 4 ? ChromaSampling::Quarter : factor >= 2 ? ChromaSampling::HalfAcross : ChromaSampling::Full;
}

QByteArray EncodeJpeg(const QImage& image, int quality, ChromaSampling sampling, QString* error)
{
    const tjhandle handle = threadCompressor();
    if (!handle || image.isNull())
        return {};
    const bool gray = sampling == ChromaSampling::Gray;
    const bool rgb32 = !gray && image.format() == QImage::Format_RGB32;
    const QImage source
        = rgb32 ? image : image.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    const int subsampling = gray                 ? TJSAMP_GRAY
        : sampling == ChromaSampling::Quarter    ? TJSAMP_420
        : sampling == ChromaSampling::HalfAcross ? TJSAMP_422
                                                 : TJSAMP_444;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int status
        = tjCompress2(handle, source.constBits(), source.width(), int(source.bytesPerLine()), source.height(),
                      gray        ? TJPF_GRAY
                          : rgb32 ? kRgb32Pixels
                                  : TJPF_RGB,
                      &buffer, &size, subsampling, quality, 0);
    QByteArray bytes;
    if (status == 0)
        bytes = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    else if (error)
        *error = QString::fromLocal8Bit(tjGetErrorStr2(handle));
    tjFree(buffer);
    return bytes;
}

} // namespace platform::imaging
