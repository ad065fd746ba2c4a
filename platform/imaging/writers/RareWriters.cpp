/*
 * Chooses an encoder by format code, collects the whole file in memory and only then writes it to
 * disk. The encoders signal failure by returning no bytes, which becomes an error message here.
 */
#include "platform/imaging/writers/RareWriters.h"

#include "platform/imaging/DiskFull.h"
#include "platform/imaging/ErrorText.h"
#include "platform/imaging/FormatCodes.h"
#include <QFile>

namespace platform::imaging::writers {

// The codes listed here that have no case of their own in EncodeRareFormat go to GraphicsMagick
// there, so a new code with its own encoder needs an entry in both switches.
bool IsRareFormat(int formatCode)
{
    switch (formatCode) {
    case format::Pcx:
    case format::Tga:
    case format::Os2Bmp:
    case format::Wmf:
    case format::Eps:
    case format::MacPaint:
    case format::Msp:
    case format::Wpg:
    case format::SunRaster:
    case format::Pict:
    case format::Psd:
        return true;
    default:
        return false;
    }
}

bool EncodeRareFormat(const QImage& image, const QString& path, int formatCode, int bitsPerPixel, QString* error)
{
    // Only the GraphicsMagick branch fills this in; for the other encoders the general message
    // below is used.
    QString why;
    QByteArray bytes;
    switch (formatCode) {
    case format::MacPaint:
        bytes = EncodeMacPaint(image);
        break;
    case format::Msp:
        bytes = EncodeMsp(image);
        break;
    case format::Wpg:
        bytes = EncodeWpg(image);
        break;
    case format::Wmf:
        bytes = EncodeWmf(image, bitsPerPixel);
        break;
    case format::Psd:
        bytes = EncodePsd(image, bitsPerPixel);
        break;
    default:
        bytes = EncodeWithMagick(image, formatCode, bitsPerPixel, &why);
        break;
    }
    // Checked before the file is opened, because Truncate would otherwise empty an existing file
    // for a picture that cannot be encoded.
    if (bytes.isEmpty())
        return Failed(
            error, why.isEmpty() ? QStringLiteral("the picture cannot be written in format %1").arg(formatCode) : why);
    QFile file(path);
    // A write that takes fewer bytes than given counts as a failure as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return FailedWrite(error, QStringLiteral("cannot write %1").arg(path), path, file.errorString());
    return true;
}

} // namespace platform::imaging::writers
